#pragma once

// What the window benchmarks share: process measurements and a closer for the
// modal boxes a measured run may open.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// The texts a benchmark types into the window: principal, rate, repayment and
// the first bonus with its month.
struct Loan {
    const char* Principal;
    const char* Rate;
    const char* Repayment;
    const char* FirstBonus;
    const char* FirstMonth;
};

// A field of /proc/self/status in kB ("VmHWM:" is the peak resident memory);
// -1 when it is missing.
inline long KilobytesOf(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::atol(line.c_str() + std::char_traits<char>::length(field));
        }
    }
    return -1;
}

// The CPU time of this process so far.
inline double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Messages such as the table-limit box are modal; close each as soon as it opens.
inline void CloseBoxesAsTheyOpen() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            box->done(0);
        }
    });
    timer->start(1);
}

} // namespace bench
