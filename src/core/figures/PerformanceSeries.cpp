#include "core/figures/PerformanceSeries.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "core/model/Clock.h"
#include "core/model/Kx7Doc.h"
#include "core/model/LocalTime.h"
#include "core/model/OptionSuffix.h"
#include "core/model/Purchase.h"
#include "core/model/SymbolMap.h"
#include "core/settings/Settings.h"

namespace {

using Closes = std::map<PriceDay, float>;

bool Finite(double value) {
    return std::isfinite(value);
}

// Held shares as the lots count them: what is left below the threshold is nothing.
double HeldOf(double unsold) {
    return unsold < kShareThreshold ? 0.0 : unsold;
}

// One recorded split as it bears on the days before it.
struct SplitStep {
    PriceDay day = 0;
    double factor = 1;            // new shares for one old share
    bool closesAdjusted = false;  // the history's closes before it are in its terms already
};

// Across a split, closes as traded jump by about its ratio and adjusted ones do not. With
// no close on one side there is nothing to go by, and closes as the program records them
// from quotes are as traded.
bool ClosesAdjusted(const Closes* closes, PriceDay day, double factor) {
    if (closes == nullptr) {
        return false;
    }
    const auto after = closes->lower_bound(day);
    if (after == closes->end() || after == closes->begin()) {
        return false;
    }
    const double jump = std::log(static_cast<double>(std::prev(after)->second) /
                                 static_cast<double>(after->second));
    return std::abs(jump) < std::abs(jump - std::log(factor));
}

// A symbol's price per share in the terms of its records (the last split's), day by day.
class PriceCursor {
public:
    PriceCursor(const Closes* closes, std::vector<SplitStep> splits)
        : m_closes(closes), m_splits(std::move(splits)) {}

    // Days only go forward.
    void MoveTo(PriceDay day) {
        if (m_closes == nullptr) {
            return;
        }
        if (!m_started) {
            m_started = true;
            m_next = m_closes->upper_bound(day);
            if (m_next != m_closes->begin()) {
                Take(std::prev(m_next));
            }
            return;
        }
        auto taken = m_closes->end();
        while (m_next != m_closes->end() && m_next->first <= day) {
            taken = m_next++;
        }
        if (taken != m_closes->end()) {
            Take(taken);
        }
    }

    // The price of a purchase or sale, which stands in for closes until the first one.
    void NoteTrade(double price) {
        if (Finite(price) && price > 0.0) {
            m_tradePrice = price;
        }
    }

    double Price() const { return m_hasClose ? m_closePrice : m_tradePrice; }

    PriceAge Age(PriceDay day) const {
        if (!m_hasClose) {
            return kNoClose;
        }
        return static_cast<PriceAge>(std::min<PriceDay>(day - m_closeDay, kOldestCountedAge));
    }

    // How many of the records' shares one share held on `day` has become.
    double RecordedPerHeld(PriceDay day) const { return FactorAfter(day, false); }

private:
    void Take(Closes::const_iterator close) {
        m_hasClose = true;
        m_closeDay = close->first;
        m_closePrice = static_cast<double>(close->second) / FactorAfter(close->first, true);
    }

    // The splits after `day`, all of them or those the closes are not adjusted for.
    double FactorAfter(PriceDay day, bool unadjustedOnly) const {
        double factor = 1.0;
        for (const SplitStep& split : m_splits) {
            if (split.day > day && !(unadjustedOnly && split.closesAdjusted)) {
                factor *= split.factor;
            }
        }
        return factor;
    }

    const Closes* m_closes;
    std::vector<SplitStep> m_splits;
    bool m_started = false;
    Closes::const_iterator m_next;
    bool m_hasClose = false;
    PriceDay m_closeDay = 0;
    double m_closePrice = 0;
    double m_tradePrice = 0;
};

// The moment each day is valued at: its last second, and today the present one, so that
// today's vesting is the main view's.
class DayMoments {
public:
    DayMoments(PriceDay first, PriceDay last, std::int64_t now) : m_first(first), m_now(now) {
        m_ends.reserve(static_cast<std::size_t>(last - first) + 1);
        for (PriceDay day = first; day <= last; ++day) {
            const std::chrono::year_month_day next{
                std::chrono::sys_days{std::chrono::days{day + 1}}};
            m_ends.push_back(LocalTimeOf(static_cast<int>(next.year()),
                                         static_cast<int>(static_cast<unsigned>(next.month())),
                                         static_cast<int>(static_cast<unsigned>(next.day()))) -
                             1);
        }
    }

    std::int64_t At(PriceDay day) const {
        return std::min(m_ends[static_cast<std::size_t>(day - m_first)], m_now);
    }

private:
    PriceDay m_first;
    std::int64_t m_now;
    std::vector<std::int64_t> m_ends;
};

struct VestStep {
    PriceDay day = 0;
    float vested = 0;
};

// The days from `first` to `last` on which a grant's vested count changes. The count only
// grows with time, so a stretch that begins and ends alike holds no change: each change is
// found by striding out and then halving the gap, a few vesting queries for a grant that
// vests every month instead of one a day. Vesting keeps a pace, so the first strides look
// just before and at the distance of the last change.
std::vector<VestStep> VestSteps(const CPurchase& grant, PriceDay first, PriceDay last,
                                const DayMoments& moments) {
    const auto vestedOn = [&](PriceDay day) {
        return VestedShares(grant.vestingSchedule, grant.shares, grant.date, moments.At(day));
    };
    std::vector<VestStep> steps{{first, vestedOn(first)}};
    PriceDay at = first;
    PriceDay pace = 1;
    while (at < last) {
        const float vested = steps.back().vested;
        PriceDay same = at;
        PriceDay changed = at;
        for (PriceDay stride = pace > 1 ? pace - 1 : 1;;
             stride = stride == pace - 1 ? pace : stride * 2) {
            const PriceDay probe = last - at > stride ? at + stride : last;
            if (vestedOn(probe) != vested) {
                changed = probe;
                break;
            }
            same = probe;
            if (probe == last) {
                break;
            }
        }
        if (changed == at) {
            break;
        }
        while (changed - same > 1) {
            const PriceDay middle = same + (changed - same) / 2;
            (vestedOn(middle) != vested ? changed : same) = middle;
        }
        steps.push_back({changed, vestedOn(changed)});
        pace = changed - at;
        at = changed;
    }
    return steps;
}

struct Grant {
    const CPurchase* lot = nullptr;
    double unsold = 0;            // options granted less those exercised or expired, so far
    std::vector<VestStep> steps;  // made when first needed
    std::size_t step = 0;

    // Vested and not exercised or expired, as CPurchase::ExercisableShares counts them.
    double Exercisable(PriceDay day, PriceDay last, const DayMoments& moments) {
        if (steps.empty()) {
            steps = VestSteps(*lot, day, last, moments);
        }
        while (step + 1 < steps.size() && steps[step + 1].day <= day) {
            ++step;
        }
        const double held = HeldOf(unsold);
        const double exercisable =
            static_cast<double>(steps[step].vested) - (static_cast<double>(lot->shares) - held);
        return std::clamp(exercisable, 0.0, held);
    }

    // The next day on which more options vest.
    PriceDay NextVesting() const {
        return step + 1 < steps.size() ? steps[step + 1].day : std::numeric_limits<PriceDay>::max();
    }
};

// A grant as its holding values it: its exercisable count changes only when options vest
// or are exercised, so it is kept here, beside the strike, and counted again only then.
struct GrantSlot {
    std::uint32_t grant = 0;
    PriceDay recount = 0;  // the day its exercisable count is next due
    double strike = 0;
    double exercisable = 0;
};

// Sums over a holding's grants up to one strike.
struct GrantSums {
    double options = 0;  // exercisable
    double cost = 0;     // their strikes
};

struct Holding {
    Holding(std::string symbol, std::uint32_t cursor) : prices(cursor) {
        track.symbol = std::move(symbol);
    }

    std::uint32_t prices;  // the symbol's cursor, which its grants listed apart share
    double shares = 0;     // held in ordinary lots, in the records' terms
    // A lifetime holds thousands of grants, each valued on thousands of days, and their
    // counts change on few of them. Kept by strike with the sums up to each, a day's value
    // of the grants in the money is the price times their options less their cost.
    std::vector<GrantSlot> grants;
    std::vector<GrantSums> sumsBelow;                         // [i]: of the grants before the i-th
    PriceDay recount = std::numeric_limits<PriceDay>::max();  // the first slot's due day
    bool changed = false;  // a grant came, or options were exercised, since the last count
    ValueTrack track;
};

enum class EventKind : std::uint8_t { kPurchase, kSale, kGrant, kExercise, kDividend };

// One record, replayed on its day.
struct Event {
    PriceDay day = 0;
    EventKind kind = EventKind::kPurchase;
    std::uint32_t holding = 0;
    std::uint32_t index = 0;  // of the lot, grant or dividend
    double shares = 0;
    double price = 0;
    double commission = 0;
    bool expiry = false;  // options that expired: no price, no money
};

DayFlow& FlowOn(ValueTrack& track, PriceDay day) {
    if (track.flows.empty() || track.flows.back().day != day) {
        track.flows.push_back(DayFlow{.day = day});
    }
    return track.flows.back();
}

class SeriesBuilder {
public:
    SeriesBuilder(const CKx7Doc& doc, const PriceHistory& history)
        : m_doc(doc), m_history(history), m_ungroup(doc.AppSettings().ungroupOptions) {
        GatherSplits();
        GatherRecords();
        std::stable_sort(m_events.begin(), m_events.end(),
                         [](const Event& a, const Event& b) { return a.day < b.day; });
    }

    PerformanceSeries Build(PriceDay from, PriceDay to) {
        PerformanceSeries series;
        series.skippedRecords = m_skipped;
        if (to < from) {
            series.problem = "The period ends before it starts.";
            return series;
        }
        const std::int64_t now = Clock::Now();
        const PriceDay firstRecord = m_events.empty() ? kLastPriceDay : m_events.front().day;
        series.first = std::max(from, firstRecord);
        series.last = std::min(to, PriceDayAt(now));
        if (series.last < series.first) {
            series.last = series.first - 1;
            return series;
        }
        if (series.last - series.first >= kMaxSeriesDays) {
            series.problem = "The period spans more than a hundred years.";
            series.last = series.first - 1;
            return series;
        }
        Replay(series, DayMoments(series.first - 1, series.last, now));
        Finish(series);
        return series;
    }

private:
    void GatherSplits() {
        for (const SplitEntry& split : m_doc.Splits()) {
            if (split.newShares <= 0 || split.oldShares <= 0) {
                continue;
            }
            const double factor =
                static_cast<double>(split.newShares) / static_cast<double>(split.oldShares);
            const PriceDay day = PriceDayAt(split.date);
            m_splits[split.symbol].push_back(
                {day, factor, ClosesAdjusted(m_history.Closes(split.symbol), day, factor)});
        }
    }

    void GatherRecords() {
        const auto& lots = m_doc.Purchases();
        for (const auto& lot : lots) {
            if (!Finite(lot->shares) || !Finite(lot->price) || !Finite(lot->commission)) {
                m_skipped += 1 + lot->sales.size();
                continue;
            }
            const bool grant = lot->IsGrant();
            const std::uint32_t holding = HoldingOf(lot->symbol, grant && m_ungroup);
            std::uint32_t index = 0;
            if (grant) {
                index = static_cast<std::uint32_t>(m_grants.size());
                m_grants.emplace_back().lot = lot.get();
            } else {
                index = static_cast<std::uint32_t>(m_lotsUnsold.size());
                m_lotsUnsold.push_back(0.0);
            }
            m_events.push_back({.day = PriceDayAt(lot->date),
                                .kind = grant ? EventKind::kGrant : EventKind::kPurchase,
                                .holding = holding,
                                .index = index,
                                .shares = lot->shares,
                                .price = lot->price,
                                .commission = lot->commission});
            for (const CSale& sale : lot->sales) {
                if (!Finite(sale.shares) || !Finite(sale.price) || !Finite(sale.commission)) {
                    ++m_skipped;
                    continue;
                }
                m_events.push_back({.day = PriceDayAt(sale.date),
                                    .kind = grant ? EventKind::kExercise : EventKind::kSale,
                                    .holding = holding,
                                    .index = index,
                                    .shares = sale.shares,
                                    .price = sale.price,
                                    .commission = sale.commission,
                                    .expiry = sale.IsExpiry()});
            }
        }
        const auto& dividends = m_doc.Dividends();
        for (std::size_t i = 0; i < dividends.size(); ++i) {
            const CDividend& dividend = *dividends[i];
            if (!Finite(dividend.amount)) {
                ++m_skipped;
                continue;
            }
            m_events.push_back({.day = PriceDayAt(dividend.date),
                                .kind = EventKind::kDividend,
                                .holding = HoldingOf(dividend.symbol, false),
                                .index = static_cast<std::uint32_t>(i),
                                .shares = dividend.amount,
                                .price = 0,
                                .commission = 0});
        }
    }

    std::uint32_t HoldingOf(const std::string& symbol, bool grantsApart) {
        const auto [found, added] = m_symbols.try_emplace(symbol);
        SymbolIndex& indices = found->second;
        if (added) {
            indices.cursor = static_cast<std::uint32_t>(m_cursors.size());
            const auto splits = m_splits.find(symbol);
            m_cursors.emplace_back(m_history.Closes(symbol), splits != m_splits.end()
                                                                 ? splits->second
                                                                 : std::vector<SplitStep>{});
        }
        std::uint32_t& index = indices.holdings[grantsApart ? 1 : 0];
        if (index == kNoHolding) {
            index = static_cast<std::uint32_t>(m_holdings.size());
            m_holdings.emplace_back(grantsApart ? WithOptionSuffix(symbol) : symbol,
                                    indices.cursor);
        }
        return index;
    }

    PriceCursor& PricesOf(const Holding& holding) { return m_cursors[holding.prices]; }

    void Replay(PerformanceSeries& series, const DayMoments& moments) {
        const PriceDay opening = series.first - 1;
        const std::size_t days = series.Days();
        for (Holding& holding : m_holdings) {
            holding.track.values.reserve(days);
            holding.track.priceAges.reserve(days);
        }
        series.total.values.reserve(days);
        series.total.priceAges.reserve(days);
        series.invested.reserve(days);

        std::size_t next = 0;
        for (; next < m_events.size() && m_events[next].day < opening; ++next) {
            Apply(m_events[next], nullptr);
        }
        for (PriceDay day = opening; day <= series.last; ++day) {
            const bool inSpan = day >= series.first;
            for (; next < m_events.size() && m_events[next].day == day; ++next) {
                Apply(m_events[next], inSpan ? &series : nullptr);
            }
            double total = 0;
            PriceAge oldest = 0;
            for (Holding& holding : m_holdings) {
                PriceAge age = 0;
                const double value = ValueOf(holding, day, series.last, moments, age);
                total += value;
                oldest = std::max(oldest, age);
                if (inSpan) {
                    holding.track.values.push_back(value);
                    holding.track.priceAges.push_back(age);
                } else {
                    holding.track.opening = value;
                }
            }
            if (inSpan) {
                series.total.values.push_back(total);
                series.total.priceAges.push_back(oldest);
                series.invested.push_back(m_invested);
            } else {
                series.total.opening = total;
            }
        }
    }

    // `series` is null for a day before the span: its money only counts in the capital.
    void Apply(const Event& event, PerformanceSeries* series) {
        Holding& holding = m_holdings[event.holding];
        double paidIn = 0;
        double proceeds = 0;
        double dividends = 0;
        switch (event.kind) {
            case EventKind::kPurchase:
                ChangeLot(holding, event.index, event.shares);
                PricesOf(holding).NoteTrade(event.price);
                paidIn = event.shares * event.price + event.commission;
                break;
            case EventKind::kSale:
                ChangeLot(holding, event.index, -event.shares);
                if (!event.expiry) {
                    PricesOf(holding).NoteTrade(event.price);
                    proceeds = event.shares * event.price;
                }
                proceeds -= event.commission;
                break;
            case EventKind::kGrant: {
                m_grants[event.index].unsold += event.shares;
                auto& grants = holding.grants;
                const auto place = std::upper_bound(
                    grants.begin(), grants.end(), event.price,
                    [](double strike, const GrantSlot& slot) { return strike < slot.strike; });
                grants.insert(place, {.grant = event.index,
                                      .recount = event.day,
                                      .strike = event.price,
                                      .exercisable = 0});
                holding.changed = true;
                break;
            }
            case EventKind::kExercise: {
                Grant& grant = m_grants[event.index];
                grant.unsold -= event.shares;
                holding.changed = true;
                if (!event.expiry) {
                    PricesOf(holding).NoteTrade(event.price);
                    proceeds = (event.price - grant.lot->price) * event.shares;
                }
                proceeds -= event.commission;
                break;
            }
            case EventKind::kDividend:
                if (series != nullptr) {
                    dividends = DividendValue(holding, event, *series);
                }
                break;
        }
        m_invested += paidIn - proceeds;
        if (series == nullptr || (paidIn == 0 && proceeds == 0 && dividends == 0)) {
            return;
        }
        for (ValueTrack* track : {&holding.track, &series->total}) {
            DayFlow& flow = FlowOn(*track, event.day);
            flow.paidIn += paidIn;
            flow.proceeds += proceeds;
            flow.dividends += dividends;
        }
    }

    void ChangeLot(Holding& holding, std::uint32_t lot, double shares) {
        double& unsold = m_lotsUnsold[lot];
        const double before = HeldOf(unsold);
        unsold += shares;
        holding.shares += HeldOf(unsold) - before;
    }

    double DividendValue(Holding& holding, const Event& event, PerformanceSeries& series) {
        const CDividend& dividend = *m_doc.Dividends()[event.index];
        double value = event.shares;
        if (!dividend.IsCash()) {
            PriceCursor& prices = PricesOf(holding);
            prices.MoveTo(event.day);
            value *= prices.Price() * prices.RecordedPerHeld(event.day);
        }
        series.dividends.push_back({.day = event.day,
                                    .symbol = dividend.symbol,
                                    .cash = dividend.IsCash(),
                                    .amount = dividend.amount,
                                    .value = value});
        return value;
    }

    // `age` is left at 0 for a holding that holds nothing.
    double ValueOf(Holding& holding, PriceDay day, PriceDay last, const DayMoments& moments,
                   PriceAge& age) {
        if (holding.changed || day >= holding.recount) {
            CountGrants(holding, day, last, moments);
        }
        const auto& grants = holding.grants;
        // Sums of held lots are each 0 or above the threshold, give or take rounding.
        const bool sharesHeld = holding.shares >= kShareThreshold / 2;
        if (!sharesHeld && grants.empty()) {
            return 0.0;
        }
        PriceCursor& prices = PricesOf(holding);
        prices.MoveTo(day);
        age = prices.Age(day);
        const double price = prices.Price();
        double value = sharesHeld ? holding.shares * price : 0.0;
        if (!grants.empty()) {
            const auto inTheMoney = std::partition_point(
                grants.begin(), grants.end(),
                [price](const GrantSlot& slot) { return slot.strike < price; });
            const GrantSums& sums =
                holding
                    .sumsBelow[static_cast<std::size_t>(std::distance(grants.begin(), inTheMoney))];
            value += price * sums.options - sums.cost;
        }
        return value;
    }

    void CountGrants(Holding& holding, PriceDay day, PriceDay last, const DayMoments& moments) {
        auto& grants = holding.grants;
        if (holding.changed) {
            holding.changed = false;
            std::erase_if(grants, [&](const GrantSlot& slot) {
                return HeldOf(m_grants[slot.grant].unsold) == 0.0;
            });
            for (GrantSlot& slot : grants) {
                slot.recount = std::min(slot.recount, day);
            }
        }
        holding.recount = std::numeric_limits<PriceDay>::max();
        holding.sumsBelow.resize(grants.size() + 1);
        for (std::size_t i = 0; i < grants.size(); ++i) {
            GrantSlot& slot = grants[i];
            if (day >= slot.recount) {
                Grant& grant = m_grants[slot.grant];
                slot.exercisable = grant.Exercisable(day, last, moments);
                slot.recount = grant.NextVesting();
            }
            holding.recount = std::min(holding.recount, slot.recount);
            const GrantSums& below = holding.sumsBelow[i];
            holding.sumsBelow[i + 1] = {below.options + slot.exercisable,
                                        below.cost + slot.exercisable * slot.strike};
        }
    }

    void Finish(PerformanceSeries& series) {
        std::vector<ValueTrack> holdings;
        for (Holding& holding : m_holdings) {
            ValueTrack& track = holding.track;
            const bool valued = std::any_of(track.values.begin(), track.values.end(),
                                            [](double value) { return value != 0.0; });
            if (valued || track.opening != 0.0 || !track.flows.empty()) {
                holdings.push_back(std::move(track));
            }
        }
        std::stable_sort(
            holdings.begin(), holdings.end(),
            [](const ValueTrack& a, const ValueTrack& b) { return a.symbol < b.symbol; });
        series.holdings = std::move(holdings);
    }

    const CKx7Doc& m_doc;
    const PriceHistory& m_history;
    bool m_ungroup;
    SymbolMap<std::vector<SplitStep>> m_splits;
    // A symbol's prices, and the holdings of its ordinary lots and of its grants listed apart.
    static constexpr std::uint32_t kNoHolding = std::numeric_limits<std::uint32_t>::max();
    struct SymbolIndex {
        std::uint32_t cursor = 0;
        std::array<std::uint32_t, 2> holdings{kNoHolding, kNoHolding};
    };
    SymbolMap<SymbolIndex> m_symbols;
    std::vector<PriceCursor> m_cursors;
    std::vector<Holding> m_holdings;
    std::vector<double> m_lotsUnsold;
    std::vector<Grant> m_grants;
    std::vector<Event> m_events;
    std::size_t m_skipped = 0;
    double m_invested = 0;
};

}  // namespace

PerformanceSeries BuildPerformanceSeries(const CKx7Doc& doc, const PriceHistory& history,
                                         PriceDay from, PriceDay to) {
    return SeriesBuilder(doc, history).Build(from, to);
}
