#include "core/figures/Returns.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) void ZeroUpperHalves() {
    _mm256_zeroupper();
}
#endif

// Glibc's string functions for processors with AVX-512 (memmove and its kin) leave the upper
// halves of the vector registers in use. Every call of exp from code built for plain SSE2
// then pays for a change of register state: the money-weighted returns of a lifetime's
// portfolio took 500 ms instead of 20 on such a processor. Clearing the halves once before
// a search is enough, since exp leaves them clear.
void ClearUpperVectorHalves() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx")) {
        ZeroUpperHalves();
    }
#endif
}

constexpr double kDaysPerYear = 365.0;
// The search for a money-weighted rate stays within this log growth over the flows' span
// either way, so that no discounted amount can overflow.
constexpr double kMostLogGrowth = 200.0;
// The first step of the search, in log growth; each next one doubles it.
constexpr double kFirstStep = 0.05;
constexpr int kMostIterations = 200;
constexpr double kLogGrowthTolerance = 1e-13;
// Less than this at stake at a day's start is nothing: a day's growth from it would be
// rounding and nothing else.
constexpr double kNothingAtStake = 1e-6;

bool SignsDiffer(double a, double b) {
    return (a < 0.0) != (b < 0.0);
}

// The sum of the flows discounted at a log growth `u` over their whole span, the amounts
// scaled to the largest and the times to the span, which keeps every term finite.
class DiscountedSum {
public:
    DiscountedSum(std::span<const CashFlow> flows, double span, double largest) {
        std::vector<CashFlow> scaled;
        scaled.reserve(flows.size());
        for (const CashFlow& flow : flows) {
            scaled.push_back({flow.years / span, flow.amount / largest});
        }
        std::stable_sort(scaled.begin(), scaled.end(),
                         [](const CashFlow& a, const CashFlow& b) { return a.years < b.years; });
        // Flows at the same moment are one term.
        for (const CashFlow& flow : scaled) {
            if (!m_terms.empty() && m_terms.back().years == flow.years) {
                m_terms.back().amount += flow.amount;
            } else {
                m_terms.push_back(flow);
            }
        }
    }

    double operator()(double u) const {
        double sum = 0.0;
        for (const CashFlow& term : m_terms) {
            sum += term.amount * std::exp(-u * term.years);
        }
        return sum;
    }

private:
    std::vector<CashFlow> m_terms;
};

// Brent's method: a root of `f` between `a` and `b`, where f(a) and f(b) differ in sign.
// Inverse quadratic interpolation where it behaves, bisection where it does not, so it
// converges as fast as the one and as surely as the other.
template <typename Function>
double BrentRoot(const Function& f, double a, double b, double fa, double fb) {
    double c = b;
    double fc = fb;
    double d = b - a;
    double e = d;
    for (int iteration = 0; iteration < kMostIterations; ++iteration) {
        if (!SignsDiffer(fb, fc)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tolerance =
            2.0 * std::numeric_limits<double>::epsilon() * std::abs(b) + kLogGrowthTolerance / 2;
        const double half = (c - b) / 2;
        if (std::abs(half) <= tolerance || fb == 0.0) {
            return b;
        }
        if (std::abs(e) >= tolerance && std::abs(fa) > std::abs(fb)) {
            const double s = fb / fa;
            double p = 0.0;
            double q = 0.0;
            if (a == c) {
                p = 2.0 * half * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * half * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) {
                q = -q;
            } else {
                p = -p;
            }
            if (2.0 * p < std::min(3.0 * half * q - std::abs(tolerance * q), std::abs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = half;
                e = d;
            }
        } else {
            d = half;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::abs(d) > tolerance ? d : (half > 0.0 ? tolerance : -tolerance);
        fb = f(b);
    }
    return b;
}

// The log growth over the span at which `sum` is 0, the one nearest to no growth: the
// search steps out from 0 both ways, doubling its stride, until the sign changes.
std::optional<double> LogGrowthRoot(const DiscountedSum& sum) {
    ClearUpperVectorHalves();
    const double atZero = sum(0.0);
    if (atZero == 0.0) {
        return 0.0;
    }
    double up = 0.0;
    double sumUp = atZero;
    double down = 0.0;
    double sumDown = atZero;
    for (double step = kFirstStep;; step *= 2.0) {
        const double reach = std::min(step, kMostLogGrowth);
        const double nextUp = sum(reach);
        if (SignsDiffer(sumUp, nextUp) || nextUp == 0.0) {
            return BrentRoot(sum, up, reach, sumUp, nextUp);
        }
        up = reach;
        sumUp = nextUp;
        const double nextDown = sum(-reach);
        if (SignsDiffer(sumDown, nextDown) || nextDown == 0.0) {
            return BrentRoot(sum, -reach, down, nextDown, sumDown);
        }
        down = -reach;
        sumDown = nextDown;
        if (reach >= kMostLogGrowth) {
            return std::nullopt;
        }
    }
}

}  // namespace

std::optional<double> Xirr(std::span<const CashFlow> flows) {
    double span = 0.0;
    double largest = 0.0;
    bool paidIn = false;
    bool received = false;
    for (const CashFlow& flow : flows) {
        if (!std::isfinite(flow.years) || !std::isfinite(flow.amount) || flow.years < 0.0) {
            return std::nullopt;
        }
        span = std::max(span, flow.years);
        largest = std::max(largest, std::abs(flow.amount));
        paidIn = paidIn || flow.amount < 0.0;
        received = received || flow.amount > 0.0;
    }
    if (!paidIn || !received || span <= 0.0) {
        return std::nullopt;
    }
    const std::optional<double> logGrowth = LogGrowthRoot(DiscountedSum(flows, span, largest));
    if (!logGrowth) {
        return std::nullopt;
    }
    const double rate = std::expm1(*logGrowth / span);
    return std::isfinite(rate) ? std::optional<double>(rate) : std::nullopt;
}

std::vector<CashFlow> TrackCashFlows(const ValueTrack& track, PriceDay first) {
    std::vector<CashFlow> flows;
    flows.reserve(2 * track.flows.size() + 2);
    if (track.opening != 0.0) {
        flows.push_back({0.0, -track.opening});
    }
    for (const DayFlow& flow : track.flows) {
        const double start = static_cast<double>(flow.day - first);
        if (flow.paidIn != 0.0) {
            flows.push_back({start / kDaysPerYear, -flow.paidIn});
        }
        const double out = flow.proceeds + flow.dividends;
        if (out != 0.0) {
            flows.push_back({(start + 1.0) / kDaysPerYear, out});
        }
    }
    if (!track.values.empty() && track.values.back() != 0.0) {
        flows.push_back(
            {static_cast<double>(track.values.size()) / kDaysPerYear, track.values.back()});
    }
    return flows;
}

std::optional<double> TimeWeightedReturn(const ValueTrack& track, PriceDay first) {
    double growth = 1.0;
    bool measured = false;
    double before = track.opening;
    auto flow = track.flows.begin();
    for (std::size_t i = 0; i < track.values.size(); ++i) {
        const PriceDay day = first + static_cast<PriceDay>(i);
        double paidIn = 0.0;
        double out = 0.0;
        for (; flow != track.flows.end() && flow->day <= day; ++flow) {
            if (flow->day == day) {
                paidIn += flow->paidIn;
                out += flow->proceeds + flow->dividends;
            }
        }
        const double start = before + paidIn;
        const double end = track.values[i] + out;
        before = track.values[i];
        if (start < kNothingAtStake) {
            continue;
        }
        if (end < 0.0) {
            return std::nullopt;
        }
        growth *= end / start;
        measured = true;
    }
    if (!measured || !std::isfinite(growth)) {
        return std::nullopt;
    }
    return growth - 1.0;
}

std::optional<double> Annualized(std::optional<double> rate, std::size_t days) {
    if (!rate || days == 0 || *rate < -1.0) {
        return std::nullopt;
    }
    const double annual = std::pow(1.0 + *rate, kDaysPerYear / static_cast<double>(days)) - 1.0;
    return std::isfinite(annual) ? std::optional<double>(annual) : std::nullopt;
}

PeriodReturns ComputeReturns(const ValueTrack& track, PriceDay first) {
    const std::optional<double> timeWeighted = TimeWeightedReturn(track, first);
    return {.moneyWeighted = Xirr(TrackCashFlows(track, first)),
            .timeWeighted = timeWeighted,
            .timeWeightedAnnual = Annualized(timeWeighted, track.values.size())};
}
