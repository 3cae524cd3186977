/*
 * Tests that the password window pre-fills its masked box with state.EnteredPassword and writes
 * back to it only on OK. What it keeps is cut to four characters, with trailing blanks dropped.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "support/ui_fixture.h"
#include "ui/link/frm_pass_word.h"

namespace krv::ui {
namespace {

TEST(FrmPassWord, OkKeepsTheTypedPasswordAndCancelKeepsTheOldOne) {
    test::UiContext ui;
    std::string& entered = ui.context->state.EnteredPassword;
    entered = "ab";
    {
        FrmPassWord window(*ui.context);
        window.show();
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
        EXPECT_EQ(box->text(), QStringLiteral("ab"));
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        box->clear();
        QTest::keyClicks(box, QStringLiteral("Xy1"));
        window.findChild<QPushButton*>(QStringLiteral("CommandCancel"))->click();
    }
    // Cancel discarded the typed "Xy1" and left "ab" in place.
    EXPECT_EQ(entered, "ab");

    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"Pw12", "Pw12"},
        {"long password", "long"}, // four characters at most
        {"ab  ", "ab"},            // trailing blanks are not part of it
        {"", ""},
    };
    for (const auto& c : cases) {
        FrmPassWord window(*ui.context);
        window.show();
        auto* box = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
        box->clear();
        QTest::keyClicks(box, QLatin1String(c.typed));
        // A key event carrying a CJK character follows each typed value. The empty case still
        // keeps "", so that character never reaches the kept password.
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString::fromUtf8("密"),
                            Qt::NoModifier);
        window.findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
        EXPECT_EQ(entered, c.kept) << c.typed;
    }
}

} // namespace
} // namespace krv::ui
