/*
 * Drives the habits window and the channel-command confirmation window through their real widgets,
 * then checks both the Habits held in the context and the habit file on disk. Each test builds its
 * own UiContext, so habits start at their defaults and the habit file starts absent. FrmHabits is
 * either built directly, or it is answered by a callback registered with test::WhenShown before a
 * call that opens the window itself: RunHabitsAction, ConfirmChannelCommand or the main window's
 * Ctrl+H. The clicks go to children found by object name, such as Check1_0 to Check1_4, CommandOK
 * and CommandCancel, so the tests depend on those names.
 */
#include "core/lang/message_ids.h"
#include "core/shell/settings_files.h"
#include "support/ui_fixture.h"
#include "ui/shell/frm_habits.h"
#include "ui/shell/frm_main.h"
#include "ui/ui_test_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace krv::ui {
namespace {

using Bytes = std::vector<unsigned char>;

// Reads the whole file as raw bytes. If the file cannot be opened, the stream yields nothing and
// the result is an empty vector.
Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Finds a check box by object name. Returns null when no child has that name.
QCheckBox* Check(QWidget& window, const char* name) {
    return window.findChild<QCheckBox*>(QLatin1String(name));
}

// Clicks the named push button with the left mouse button, as a user would, so the button's
// clicked handling runs.
void ClickButton(QWidget& window, const char* name) {
    QTest::mouseClick(window.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
}

TEST(FrmHabits, OkStoresTheBoxesAndWritesHabitIniAtOnce) {
    test::UiContext ui;
    AppContext& context = *ui.context;
    // Starts from a known mix of values so the loop below proves the window shows the stored
    // habits rather than defaults.
    context.state.habits = Habits{false, true, false, false, false};
    const auto file = context.state.folders.HabitFile();

    FrmHabits window(context);
    window.show();
    EXPECT_EQ(window.windowTitle(), QString::fromStdString(context.Text(msg::HabitsTitle)));
    EXPECT_EQ(Check(window, "Check1_4")->text(),
              QString::fromStdString(context.Text(msg::HabitUseOffsetFrequency)));
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("CommandOK"))->text(),
              QString::fromStdString(context.Text(msg::ConfirmYes)));
    // Mirrors the values set above, one per box, in the order Check1_0 to Check1_4.
    const bool shown[] = {false, true, false, false, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Check(window, ("Check1_" + std::to_string(i)).c_str())->isChecked(), shown[i]);
    }
    // on, off, on, off, on
    for (const char* name : {"Check1_0", "Check1_1", "Check1_2", "Check1_4"}) {
        // Clicking at (4, 4) hits the box's indicator near its top-left corner. Each click toggles
        // one box, so false, true, false, false, false becomes true, false, true, false, true, and
        // Check1_3 is left alone.
        QTest::mouseClick(Check(window, name), Qt::LeftButton, {}, QPoint(4, 4));
    }
    ClickButton(window, "CommandOK");
    // OK both stores the boxes and hides the window.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(context.state.habits, (Habits{true, false, true, false, true}));
    // The exact bytes on disk are compared, then read back through LoadHabits, so both the file
    // format and the round trip are pinned.
    EXPECT_EQ(FileBytes(file), (Bytes{0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF}));
    EXPECT_EQ(LoadHabits(file), context.state.habits);
}

TEST(FrmHabits, CancelChangesNothing) {
    test::UiContext ui;
    AppContext& context = *ui.context;
    FrmHabits window(context);
    window.show();
    // The click changes a box, so Cancel has something to throw away. Default habits and an absent
    // file show that neither memory nor disk was touched.
    QTest::mouseClick(Check(window, "Check1_3"), Qt::LeftButton, {}, QPoint(4, 4));
    ClickButton(window, "CommandCancel");
    EXPECT_EQ(context.state.habits, Habits{});
    EXPECT_FALSE(std::filesystem::exists(context.state.folders.HabitFile()));
}

TEST(FrmHabits, TheActionReportsOnlyAChangedTransmitMode) {
    test::UiContext ui;
    AppContext& context = *ui.context;
    // Every case opens the window afresh on the same context, so each case's change carries into
    // the next.
    const struct {
        const char* box;
        bool changed;
    } cases[] = {{"Check1_4", true}, {"Check1_0", false}, {"Check1_4", true}};
    for (const auto& c : cases) {
        // Registered before RunHabitsAction, which shows the window itself.
        test::WhenShown<FrmHabits>([&](FrmHabits* window) {
            QTest::mouseClick(Check(*window, c.box), Qt::LeftButton, {}, QPoint(4, 4));
            ClickButton(*window, "CommandOK");
        });
        EXPECT_EQ(RunHabitsAction(context, nullptr), c.changed) << c.box;
    }
    // After two toggles of Check1_4 the offset frequency is off again, while the single Check1_0
    // click has left PastePromptOff on.
    EXPECT_FALSE(context.state.habits.UseOffsetFrequency);
    EXPECT_TRUE(context.state.habits.PastePromptOff);
}

TEST(FrmHabits, CtrlHInTheMainWindowOpensThemAndReportsANewTransmitMode) {
    test::UiContext ui;
    frmMain main(*ui.context);
    main.show();
    // The Ctrl+H shortcut reaches frmMain only once it is the active window, hence the wait.
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // Records each transmitModeChanged emission together with its bool argument.
    QSignalSpy modes(&main, &frmMain::transmitModeChanged);
    test::WhenShown<FrmHabits>([](FrmHabits* window) {
        QTest::mouseClick(Check(*window, "Check1_4"), Qt::LeftButton, {}, QPoint(4, 4));
        ClickButton(*window, "CommandOK");
    });
    QTest::keyClick(&main, Qt::Key_H, Qt::ControlModifier);
    // The signal can come after keyClick returns, so the test polls until exactly one has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return modes.count() == 1; }));
    EXPECT_TRUE(modes.at(0).at(0).toBool());
    EXPECT_TRUE(ui.context->state.habits.UseOffsetFrequency);
}

// The four ways the confirm window can end: either button, or no answer at all, given by the
// title-bar close box or by Escape.
enum class Close { Yes, No, CloseBox, Escape };

TEST(FrmMsgConfirm, AnAnswerSetsTheHabitAndClosingWithoutOneCancels) {
    // goesOn is what ConfirmChannelCommand must return. It is false only for CloseBox and Escape,
    // and then the habits stay at their defaults even when the do-not-ask box was ticked.
    const struct {
        ConfirmMode mode;
        Close how;
        bool doNotAskAgain;
        bool goesOn;
        Habits after;
    } cases[] = {
        {ConfirmMode::Paste, Close::Yes, false, true, {false, true, false, false, false}},
        // No with "do not ask again": later pastes overwrite without asking.
        {ConfirmMode::Paste, Close::No, true, true, {true, false, false, false, false}},
        {ConfirmMode::Delete, Close::Yes, true, true, {false, false, true, true, false}},
        {ConfirmMode::Delete, Close::No, false, true, {}},
        {ConfirmMode::Delete, Close::CloseBox, true, false, {}},
        {ConfirmMode::Paste, Close::Escape, true, false, {}},
    };
    // A fresh UiContext per case keeps each case's habits and habit file apart.
    for (const auto& c : cases) {
        test::UiContext ui;
        AppContext& context = *ui.context;
        // The label must show the question that matches the command's mode.
        const int question =
            c.mode == ConfirmMode::Paste ? msg::ConfirmPasteQuestion : msg::ConfirmDeleteQuestion;
        QString shownQuestion;
        test::WhenShown<FrmMsgConfirm>([&](FrmMsgConfirm* window) {
            shownQuestion = window->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            // The do-not-ask-again box is ticked before the window ends, so its state is read at
            // the moment the answer is given.
            if (c.doNotAskAgain) {
                QTest::mouseClick(Check(*window, "Check1"), Qt::LeftButton, {}, QPoint(4, 4));
            }
            switch (c.how) {
            case Close::Yes:
                ClickButton(*window, "CommandOK");
                break;
            case Close::No:
                ClickButton(*window, "CommandCancel");
                break;
            case Close::CloseBox:
                window->close();
                break;
            case Close::Escape:
                QTest::keyClick(window, Qt::Key_Escape);
                break;
            }
        });
        EXPECT_EQ(ConfirmChannelCommand(context, c.mode, nullptr), c.goesOn);
        EXPECT_EQ(shownQuestion, QString::fromStdString(context.Text(question)));
        EXPECT_EQ(context.state.habits, c.after);
        const auto file = context.state.folders.HabitFile();
        // A file is written for every answer, even Delete/No whose habits stay default, and for no
        // unanswered close.
        EXPECT_EQ(std::filesystem::exists(file), c.goesOn) << "only an answer is saved";
        if (c.goesOn) {
            EXPECT_EQ(LoadHabits(file), c.after);
        }
    }
}

TEST(FrmMsgConfirm, ACommandWhosePromptIsOffGoesOnWithoutAWindow) {
    test::UiContext ui;
    // With the delete prompt off, no WhenShown callback is set, yet the call still returns true
    // and leaves the habits as they were given.
    ui.context->state.habits.DeletePromptOff = true;
    EXPECT_TRUE(ConfirmChannelCommand(*ui.context, ConfirmMode::Delete, nullptr));
    EXPECT_EQ(ui.context->state.habits, (Habits{false, false, true, false, false}));
}

} // namespace
} // namespace krv::ui
