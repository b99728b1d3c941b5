#pragma once

#include <cstdint>
#include <optional>

// A split as the portfolio records it: newShares for every oldShares.
struct SplitRatio {
    std::int32_t newShares = 0;
    std::int32_t oldShares = 0;
};

// The simplest ratio of up to 1000 old shares within 0.01% of `newPerOld`: files write
// 1 for 3 as 0.333333 and 3 for 2 as 1.5. None when no such ratio exists or it would
// give more than a million new shares.
std::optional<SplitRatio> SimplestSplitRatio(double newPerOld);
