/*
 * Pins the calling thread to at most two cores, reads the process's memory figures from the
 * kernel, and reduces timing samples to summaries. Samples are reduced in two stages: Summarise
 * turns one run into a Spread, then MedianOfRounds or JoinRounds takes one field from each Spread.
 * Nothing is kept between calls except the environment variable and CPU affinity that UseTwoCores
 * sets.
 */
#include "bench/Measure.hpp"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace bench {

void UseTwoCores() {
    setenv("LP_NUM_THREADS", "2", 0);
    cpu_set_t available;
    CPU_ZERO(&available);
    if (sched_getaffinity(0, sizeof(available), &available) != 0) return;
    cpu_set_t two;
    CPU_ZERO(&two);
    int picked = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && picked < 2; ++cpu)
        if (CPU_ISSET(cpu, &available)) {
            CPU_SET(cpu, &two);
            ++picked;
        }
    // Pid 0 means the calling thread, and threads it starts later inherit the mask, so this must
    // run before the renderer creates its workers.
    sched_setaffinity(0, sizeof(two), &two);
}

long ProcStatusKb(const char* key) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    char line[256];
    long value = -1;
    const size_t length = std::strlen(key);
    while (std::fgets(line, sizeof(line), file))
        if (std::strncmp(line, key, length) == 0 && line[length] == ':') {
            value = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    std::fclose(file);
    return value;
}

Spread Summarise(std::vector<double> ms) {
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    const size_t n = ms.size();
    // Nearest rank as a zero-based index: 30 samples give ceil(28.5) - 1 = 28.
    const size_t p95 = std::min(n - 1, size_t(std::ceil(0.95 * double(n))) - 1);
    return {ms[n / 2], ms[p95]};
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the two middle values: 1, 2, 3, 4 gives 2.5, where Summarise takes 3.
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::vector<Size> ParseSizes(const std::string& list) {
    std::vector<Size> sizes;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        int w = 0, h = 0;
        if (std::sscanf(item.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0) sizes.push_back({w, h});
    }
    return sizes;
}

std::string JoinRounds(const std::vector<Spread>& rounds, bool p95) {
    std::string out;
    for (size_t i = 0; i < rounds.size(); ++i) {
        char text[32];
        std::snprintf(text, sizeof(text), "%.2f", p95 ? rounds[i].p95 : rounds[i].median);
        out += (i ? "," : "") + std::string(text);
    }
    return out;
}

// No rounds gives 0.0, through Median.
double MedianOfRounds(const std::vector<Spread>& rounds, bool p95) {
    std::vector<double> values;
    for (const Spread& s : rounds) values.push_back(p95 ? s.p95 : s.median);
    return Median(values);
}

}  // namespace bench
