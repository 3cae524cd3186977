#pragma once
// What the window benchmarks measure with: wall time and this thread's CPU
// time, in milliseconds, and the median of the samples. Offscreen, all the
// work of building and painting a window happens in this thread, so its CPU
// time is the work itself; the wall time also holds whatever else the
// shared machine ran meanwhile.

#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

namespace krv::bench {

class Stopwatch {
  public:
    Stopwatch() : cpuStart_(CpuNow()) { wall_.start(); }
    // Wall time, then CPU time, since the stopwatch was made.
    std::pair<double, double> Read() const {
        return {static_cast<double>(wall_.nsecsElapsed()) / 1e6, CpuNow() - cpuStart_};
    }

  private:
    static double CpuNow() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }
    QElapsedTimer wall_;
    double cpuStart_;
};

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace krv::bench
