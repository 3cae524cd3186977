/*
 * Tests for the main window, each built on a test::UiContext. They check that its title follows
 * the language file and that its size is written to and read back from an INI settings store. They
 * also check that closing with unsaved changes goes through a message box. The closing test
 * replaces isDirty, saveDocument and closePort with counting lambdas. AnswerNextBox must be armed
 * before each close(), so that its timer is already waiting when the modal box starts its own
 * event loop.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/lang/message_ids.h"
#include "support/ui_fixture.h"
#include "ui/shell/frm_main.h"

namespace krv::ui {
namespace {

// Answers the next message box that opens with the given button.
void AnswerNextBox(QMessageBox::StandardButton button) {
    // A zero-delay timer fires on the next event loop pass, which is the one the modal box runs.
    // If no visible box is found yet, the lambda re-arms itself and looks again on the following
    // pass.
    QTimer::singleShot(0, [button] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                box->button(button)->click();
                return;
            }
        }
        AnswerNextBox(button); // not shown yet
    });
}

TEST(FrmMain, TitleComesFromTheLanguageFile) {
    test::UiContext ui;
    frmMain window(*ui.context);
    EXPECT_EQ(window.windowTitle().toStdString(), ui.context->Text(msg::AppTitle));
    EXPECT_FALSE(window.windowTitle().isEmpty());
    // Switching languages takes both steps, SyncLanguage on the context and Change_Language on the
    // window, before the title is compared again.
    ui.context->state.LanguageFile = "chinese.ini";
    ui.context->SyncLanguage();
    window.Change_Language();
    EXPECT_EQ(window.windowTitle().toStdString(), ui.context->Text(msg::AppTitle));
}

TEST(FrmMain, PlacementIsKeptInTwipsUnlessMinimised) {
    test::UiContext ui;
    {
        frmMain window(*ui.context);
        window.setGeometry(40, 50, 600, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.close();
    }
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KRV26T"),
                    QString::fromStdString(ui.context->Text(msg::AppTitle)));
    // The 600 by 400 pixel geometry is stored as 9000 by 6000, fifteen units per pixel.
    EXPECT_EQ(store.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("9000"));
    EXPECT_EQ(store.value(QStringLiteral("Settings/MainHeight")).toString(), QStringLiteral("6000"));
    {
        frmMain again(*ui.context);
        // A new window takes its size from the stored values, converting 9000 back to 600 pixels.
        EXPECT_EQ(again.size(), QSize(600, 400));
        again.show();
        again.showMinimized();
        again.close();
    }
    // Closing while minimised leaves the stored width at 9000 rather than saving the minimised
    // size.
    EXPECT_EQ(store.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("9000"));
}

TEST(FrmMain, ClosingWithChangesAsksAndCancelKeepsRunning) {
    test::UiContext ui;
    frmMain window(*ui.context);
    int saves = 0;
    int portCloses = 0;
    window.isDirty = [] { return true; };
    window.saveDocument = [&] {
        ++saves;
        return true;
    };
    window.closePort = [&] { ++portCloses; };
    window.show();

    AnswerNextBox(QMessageBox::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(portCloses, 0);

    AnswerNextBox(QMessageBox::No);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(portCloses, 1);
    // Answering No skips the save but still closes the port once and writes the settings file.
    EXPECT_TRUE(std::filesystem::exists(ui.context->state.folders.SettingFile()));

    window.show();
    AnswerNextBox(QMessageBox::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(saves, 1);
}

} // namespace
} // namespace krv::ui
