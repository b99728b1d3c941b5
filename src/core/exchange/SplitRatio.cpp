/*
 * Turns a decimal count of new shares per old share into a whole-number ratio. It tries each
 * old-share count in turn and keeps the first one whose rounded new-share count comes close
 * enough.
 */
#include "core/exchange/SplitRatio.h"

#include <cmath>

namespace {

constexpr int kMaxOldShares = 1000;
constexpr double kMaxNewShares = 1e6;
constexpr double kRatioTolerance = 1e-4;

}  // namespace

std::optional<SplitRatio> SimplestSplitRatio(double newPerOld) {
    if (!std::isfinite(newPerOld)) {
        return std::nullopt;
    }
    for (int oldShares = 1; oldShares <= kMaxOldShares; ++oldShares) {
        const double newShares = std::round(newPerOld * oldShares);
        if (newShares < 1 || newShares > kMaxNewShares) {
            continue;
        }
        // The tolerance scales with newShares. For 0.333333, one old share rounds to 0 and is
        // skipped, and two old shares miss by 0.33. Three old shares give 0.999999, which is
        // within 1e-4 of 1, so the ratio is 1 for 3.
        if (std::abs(newShares - newPerOld * oldShares) <= kRatioTolerance * newShares) {
            return SplitRatio{.newShares = static_cast<std::int32_t>(newShares),
                              .oldShares = oldShares};
        }
    }
    return std::nullopt;
}
