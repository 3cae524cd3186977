#pragma once
// The probes' common finish line: the window's first exposure has been
// painted (what a person sees), and then the event loop has gone idle. It
// prints "ready <peak KiB>" and the moments each probe marked on the way, and
// ends the process at once, without any exit work, so only start-up is
// measured.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>

namespace krv::bench {

// Milliseconds on the monotonic clock, which the benchmark reads as it
// starts the probe.
inline double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The moments of start-up a probe passes: "main" (its first line),
// "application" (QApplication made), "shown" (the main window built and
// shown), "exposed" and "ready".
inline std::string& Marks() {
    static std::string marks;
    return marks;
}
inline void Mark(const char* moment) {
    char text[64];
    std::snprintf(text, sizeof text, " %s=%.3f", moment, Now());
    Marks() += text;
}

class ReadyWhenPainted : public QObject {
  public:
    explicit ReadyWhenPainted(QWidget& window) : QObject(&window) {
        Mark("shown");
        window.winId();
        if (window.windowHandle()->isExposed()) {
            Finish(); // exposed already: its paint is done or queued
        } else {
            window.windowHandle()->installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // The exposure is painted and flushed while this event is handled;
            // a zero timer fires once that and everything it queued is done.
            watched->removeEventFilter(this);
            Finish();
        }
        return false;
    }

  private:
    static void Finish() {
        Mark("exposed");
        QTimer::singleShot(0, [] {
            Mark("ready");
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("ready %ld%s\n", usage.ru_maxrss, Marks().c_str());
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
};

} // namespace krv::bench
