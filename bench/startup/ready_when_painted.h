#pragma once
// The probes' common finish line: the window's first exposure has been
// painted (what a person sees), and then the event loop has gone idle. It
// prints "ready <peak KiB>" and ends the process at once, without any exit
// work, so only start-up is measured.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace krv::bench {

class ReadyWhenPainted : public QObject {
  public:
    explicit ReadyWhenPainted(QWidget& window) : QObject(&window) {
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
        QTimer::singleShot(0, [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("ready %ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
};

} // namespace krv::bench
