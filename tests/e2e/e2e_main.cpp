// The end-to-end tests run the serial link on the event loop of a
// QCoreApplication, as the desktop program and the tool do.

#include <QCoreApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    std::setlocale(LC_ALL, "C"); // Qt took the machine's locale; the tests do not depend on it
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
