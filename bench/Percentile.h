#pragma once
// The p-th fraction (0..1) of a sample, by rank: 0.5 the median, 0.99 the 99th percentile, 1 the largest;
// 0 for an empty sample.
#include <algorithm>
#include <vector>

inline double Percentile(std::vector<double> sample, double p) {
    if (sample.empty()) return 0;
    std::sort(sample.begin(), sample.end());
    return sample[std::min(sample.size() - 1, static_cast<size_t>(static_cast<double>(sample.size()) * p))];
}
