#pragma once
// The pitch of synthesised samples, measured as an ear would hear its fundamental.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The fundamental of samples [begin, end) at `rate` samples per second, in Hz, searched between
// minHz and maxHz: the shortest shift at which the signal nearly matches itself (normalised
// autocorrelation within 10 % of its best), refined between samples. 0 when nothing repeats.
inline double MeasurePitchHz(const std::vector<int16_t>& samples, size_t begin, size_t end, int rate,
                             double minHz = 100.0, double maxHz = 5000.0) {
    end = std::min(end, samples.size());
    const int minLag = std::max(2, int(rate / maxHz));
    const int maxLag = int(rate / minHz);
    if (begin >= end || int(end - begin) <= 2 * maxLag) return 0.0;
    auto correlation = [&](int lag) {
        double sum = 0.0, a = 0.0, b = 0.0;
        for (size_t i = begin; i + size_t(lag) < end; ++i) {
            double x = samples[i], y = samples[i + size_t(lag)];
            sum += x * y;
            a += x * x;
            b += y * y;
        }
        return a > 0.0 && b > 0.0 ? sum / std::sqrt(a * b) : 0.0;
    };
    std::vector<double> r(size_t(maxLag + 2), 0.0);
    double best = 0.0;
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        r[size_t(lag)] = correlation(lag);
        if (lag >= minLag && lag <= maxLag) best = std::max(best, r[size_t(lag)]);
    }
    if (best < 0.5) return 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        const double here = r[size_t(lag)], before = r[size_t(lag - 1)], after = r[size_t(lag + 1)];
        if (here < 0.9 * best || here < before || here < after) continue;
        const double bend = before - 2.0 * here + after;
        const double shift = bend < 0.0 ? 0.5 * (before - after) / bend : 0.0;
        return rate / (lag + shift);
    }
    return 0.0;
}
