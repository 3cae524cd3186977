// A bare QMainWindow, measured exactly as the program is: the floor that
// Qt itself sets for showing a window. With the argument "text" the window
// shows one line in its status bar, which is what loading the fonts costs
// any window that shows text.

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include "ready_when_painted.h"

int main(int argc, char* argv[]) {
    krv::bench::Mark("main");
    QApplication application(argc, argv);
    krv::bench::Mark("application");
    QMainWindow window;
    window.resize(833, 633);
    if (argc > 1) {
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    }
    window.show();
    new krv::bench::ReadyWhenPainted(window);
    return QApplication::exec();
}
