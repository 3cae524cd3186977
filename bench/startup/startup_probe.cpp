// The real desktop program, started from a program folder given on the
// command line; it prints "ready" once its main window is shown and the
// event loop has gone idle, then its peak memory, and ends.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

#include "app/desktop_program.h"

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe PROGRAM_DIR\n");
        return 1;
    }
    QApplication application(argc, argv);
    return krv::app::RunDesktopProgram(argv[1], [](QMainWindow& window) {
        // A zero timer fires once everything queued by showing the window
        // (layout, expose, paint) has been handled.
        QTimer::singleShot(0, &window, [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("ready %ld\n", usage.ru_maxrss);
            std::fflush(stdout);
            std::_Exit(0); // without the save-on-exit steps: only start-up is measured
        });
    });
}
