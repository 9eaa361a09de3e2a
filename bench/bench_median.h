#pragma once
// The median of a benchmark's runs (0 for none): the figure every benchmark
// prints, so that a run disturbed by the machine does not move it.

#include <algorithm>
#include <vector>

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
