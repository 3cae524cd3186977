// The real desktop program, started from a program folder given on the
// command line; it prints "ready" once its main window has been painted and
// the event loop has gone idle, then its peak memory, and ends.

#include <QApplication>
#include <QMainWindow>
#include <cstdio>

#include "app/desktop_program.h"
#include "ready_when_painted.h"

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe PROGRAM_DIR\n");
        return 1;
    }
    krv::bench::Mark("main");
    QApplication application(argc, argv);
    krv::bench::Mark("application");
    return krv::app::RunDesktopProgram(
        argv[1], [](QMainWindow& window) { new krv::bench::ReadyWhenPainted(window); });
}
