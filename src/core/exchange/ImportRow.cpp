/*
 * Translates each import action to the name the preview shows and a saved mapping stores, and back
 * again. Both directions scan one table of pairs in its order. Names are matched without regard to
 * case through SameIgnoringCase, so "share dividend" finds kShareDividend, and the first matching
 * pair wins.
 */
#include "core/exchange/ImportRow.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/model/PlainText.h"

namespace {

// One pair per action. An action left out of this table gets an empty name from ImportActionName,
// and no name leads ImportActionNamed to it.
constexpr std::array kActionNames = {
    std::pair{ImportAction::kBuy, std::string_view("Buy")},
    std::pair{ImportAction::kGrant, std::string_view("Grant")},
    std::pair{ImportAction::kSell, std::string_view("Sell")},
    std::pair{ImportAction::kExpire, std::string_view("Expire")},
    std::pair{ImportAction::kCashDividend, std::string_view("Dividend")},
    std::pair{ImportAction::kShareDividend, std::string_view("Share Dividend")},
    std::pair{ImportAction::kReinvestDividend, std::string_view("Reinvested Dividend")},
    std::pair{ImportAction::kSplit, std::string_view("Split")},
    std::pair{ImportAction::kSymbolChange, std::string_view("Symbol Change")},
};

}  // namespace

std::string_view ImportActionName(ImportAction action) {
    const auto found = std::find_if(kActionNames.begin(), kActionNames.end(),
                                    [action](const auto& known) { return known.first == action; });
    return found == kActionNames.end() ? std::string_view() : found->second;
}

std::optional<ImportAction> ImportActionNamed(std::string_view name) {
    const auto found =
        std::find_if(kActionNames.begin(), kActionNames.end(),
                     [name](const auto& known) { return SameIgnoringCase(known.second, name); });
    return found == kActionNames.end() ? std::nullopt : std::optional(found->first);
}
