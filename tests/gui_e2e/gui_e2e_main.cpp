// The desktop program's windows against the simulated radio: offscreen, on
// the event loop of a QApplication, independent of the machine's locale.

#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    std::setlocale(LC_ALL, "C"); // Qt took the machine's locale; the tests do not depend on it
    return RUN_ALL_TESTS();
}
