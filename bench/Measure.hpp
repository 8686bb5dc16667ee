#pragma once
// How the benchmarks measure: wall time, two cores of the software renderer, resident memory,
// and the median and 95th percentile of a run's samples.
#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The software renderer runs one thread per core: hold it to two, as on a small CI machine
// (LP_NUM_THREADS=2 unless set, and the first two cores this process may use).
void UseTwoCores();

// A value in kB from /proc/self/status ("VmRSS", "VmHWM"); -1 when it cannot be read.
long ProcStatusKb(const char* key);

// Median and 95th percentile of `ms` (empty: zeros).
struct Spread {
    double median = 0.0, p95 = 0.0;
};
Spread Summarise(std::vector<double> ms);
double Median(std::vector<double> values);
// The median (or, with `p95`, the 95th percentile) of every round, as "1.23,4.56,...".
std::string JoinRounds(const std::vector<Spread>& rounds, bool p95);
// The median over the rounds of each round's median (or 95th percentile).
double MedianOfRounds(const std::vector<Spread>& rounds, bool p95);

// A window size in pixels.
struct Size {
    int width, height;
};
// The sizes of a "540x960,1080x1920" list; malformed or empty items are left out.
std::vector<Size> ParseSizes(const std::string& list);

}  // namespace bench
