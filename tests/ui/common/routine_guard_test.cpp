#include "ui/common/routine_guard.h"
#include "ui/ui_test_helpers.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace krv::ui {
namespace {

// What escapes a routine ends at its boundary: the box names the routine and,
// when the exception has a text, says what went wrong; the program goes on.
TEST(RoutineGuard, AnEscapingExceptionIsShownUnderTheRoutinesLabel) {
    const struct {
        const char* name;
        std::function<void()> body;
        QString reason; // "" when no box opens or the exception has no text
        bool box;
    } cases[] = {
        {"a routine that ends well", [] {}, {}, false},
        {"a standard exception", [] { throw std::runtime_error("disk full"); },
         QStringLiteral("disk full"), true},
        {"an exception without text", [] { throw 42; }, {}, true},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.setObjectName(QStringLiteral("frmMain"));
        QStringList shown; // the box's text and the text below it
        std::optional<test::BoxAnswers> none;
        if (c.box) {
            test::WhenShown<QMessageBox>([&shown](QMessageBox* box) {
                shown << box->objectName() << box->text() << box->informativeText();
                box->button(QMessageBox::Ok)->click();
            });
        } else {
            none.emplace(); // a box nobody expected fails the test
        }
        bool after = false;
        EXPECT_NO_THROW(RunRoutine(&window, QStringLiteral("mnuFileOpen_Click"), [&] {
            c.body();
            after = true;
        })) << c.name;
        EXPECT_EQ(after, !c.box) << c.name;
        const QStringList expected =
            c.box ? QStringList{QStringLiteral("RoutineErrorBox"),
                                QStringLiteral("frmMain_mnuFileOpen_Click"), c.reason}
                  : QStringList{};
        EXPECT_EQ(shown, expected) << c.name;
    }
}

} // namespace
} // namespace krv::ui
