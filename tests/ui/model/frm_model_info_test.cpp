/*
 * Tests the dialog that picks the radio model and band, FrmModelInfo, on its own and as opened
 * from the main window's menu. ModelFixture hands the dialog a ModelChangeActions whose two
 * callbacks only log their calls, so a test can read which steps a confirmed change triggered and
 * in what order. The first test checks that confirming with no change asks nothing and calls
 * nothing. The second checks that a changed band is confirmed before anything happens, and that
 * only an Ok closes the other windows and starts a new document. The third follows the same change
 * from the main window's menu through to the new codeplug.
 */
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "core/lang/message_ids.h"
#include "support/ui_fixture.h"
#include "ui/model/frm_model_info.h"
#include "ui/shell/frm_main.h"
#include "ui/ui_test_helpers.h"

namespace krv::ui {
namespace {

using test::BoxAnswers;

struct ModelFixture {
    ModelFixture() {
        // Each callback appends a label, so f.calls keeps the order in which the dialog ran them.
        actions.closeOtherWindows = [this] { calls.push_back("close"); };
        actions.startNewDocument = [this] {
            // The band text is read when the call happens, so "new:400 - 480 MHz" in a log proves
            // the band was switched before the new document was started.
            calls.push_back("new:" + ui.context->state.Band.BandText);
        };
    }
    test::UiContext ui;
    ModelChangeActions actions;
    std::vector<std::string> calls;
};

TEST(FrmModelInfo, ConfirmingWithoutAChangeClosesWithoutAQuestion) {
    ModelFixture f;
    // A copy is taken so the end of the test can prove that the working record did not change at
    // all.
    const CodeplugRecord before = f.ui.context->codeplug.Working;
    FrmModelInfo window(*f.ui.context, f.actions);
    window.show();
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(),
              QStringLiteral("KRV26T"));
    auto* bands = window.findChild<QComboBox*>(QStringLiteral("Combo2"));
    EXPECT_EQ(bands->count(), 2);
    // The fixture opens on the fixed-plan band, and only two bands are offered.
    EXPECT_EQ(bands->currentText(), QStringLiteral("476 - 477.995 MHz"));

    // Enter in a list moves on instead of confirming.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* models = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
    models->setFocus();
    // Return in the model list moves focus to the band list, and Return there leaves the dialog
    // open; the next lines check both.
    QTest::keyClick(models, Qt::Key_Return);
    EXPECT_TRUE(bands->hasFocus());
    QTest::keyClick(bands, Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());

    // No answers are queued, because this click is expected to raise no question.
    BoxAnswers none;
    window.findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(f.calls.empty());
    EXPECT_EQ(f.ui.context->codeplug.Working, before);
}

TEST(FrmModelInfo, AChangedBandIsConfirmedBeforeANewCodeplugStarts) {
    ModelFixture f;
    // Each case gives the answer to the question, the calls that answer should cause, and the band
    // text the context must hold afterwards.
    const struct {
        QMessageBox::StandardButton answer;
        std::vector<std::string> calls;
        std::string_view band;
    } cases[] = {
        {QMessageBox::Cancel, {}, kFixedPlanBandText},
        {QMessageBox::Ok, {"close", "new:400 - 480 MHz"}, kWideBandText},
    };
    // Every case builds a fresh dialog on the same context, and Cancel runs first, so the band is
    // still the original when index 0 is chosen in each case.
    for (const auto& c : cases) {
        f.calls.clear();
        FrmModelInfo window(*f.ui.context, f.actions);
        window.show();
        // Index 0 is the other band, the wide one, so this always counts as a change.
        window.findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(0);
        BoxAnswers answers({c.answer});
        window.findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
        // Exactly one question is asked, with its text and title taken from the message ids.
        EXPECT_EQ(answers.texts,
                  QStringList{QString::fromStdString(f.ui.context->Text(msg::ConfirmModelChange))});
        EXPECT_EQ(answers.titles,
                  QStringList{QString::fromStdString(f.ui.context->Text(msg::ModelChangeTitle))});
        EXPECT_FALSE(window.isVisible()); // closed either way
        EXPECT_EQ(f.calls, c.calls);
        // The band text, the codeplug's model band and the radio info band must all agree through
        // BandIndexOf.
        EXPECT_EQ(f.ui.context->state.Band.BandText, c.band);
        EXPECT_EQ(f.ui.context->codeplug.Working.Model.Band, BandIndexOf(c.band));
        EXPECT_EQ(f.ui.context->radioInfo.InfoBand, BandIndexOf(c.band));
    }
    // After the Ok case the band's upper edge is 480 MHz, counted in kUnitsPerMHz units.
    EXPECT_EQ(f.ui.context->state.Band.High, 480 * kUnitsPerMHz);
}

TEST(FrmModelInfo, FromTheMainWindowAChangeMakesANewCodeplugOfTheNewBand) {
    test::UiContext ui;
    frmMain window(*ui.context);
    window.show();
    // Marking preset 0 as used lets the end of the test show that the record was replaced: a new
    // codeplug has it empty again.
    ui.context->codeplug.Working.FmPresets[0].Empty = 0;
    // An editor window is opened first so there is something for the change to close.
    window.OpenOrFocus(QStringLiteral("FrmRadio"));
    // The dialog is modal, so its clicks are queued here and run once it shows: pick band 0, then
    // confirm.
    test::WhenShown<FrmModelInfo>([](FrmModelInfo* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(0);
        dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    });
    BoxAnswers answers({QMessageBox::Ok});
    window.findChild<QAction*>(QStringLiteral("mnuModelInfo"))->trigger();
    // The new document starts from the NewDocTimer timer, so the checks wait until that timer has
    // stopped.
    auto* timer = window.findChild<QTimer*>(QStringLiteral("NewDocTimer"));
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }));

    // The editors closed; the new codeplug shows in the channel grid, and the
    // key window opens again as on start-up.
    QStringList open;
    for (QWidget* child : window.ChildWindows()) {
        open << child->objectName();
    }
    open.sort();
    EXPECT_EQ(open, (QStringList{QStringLiteral("FrmKey"), QStringLiteral("frmCommChInfo")}));
    const CodeplugRecord& record = ui.context->codeplug.Working;
    EXPECT_EQ(record.Model.Band, 0);
    EXPECT_EQ(record.FmPresets[0].Empty, 1);
    // The fresh codeplug counts exactly one used entry.
    EXPECT_EQ(record.UsedCount(), 1);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("[KRV26T:400 - 480 MHz]")));
    // The new record matches its snapshot, so it starts out unchanged.
    EXPECT_FALSE(IsDirty(record, ui.context->codeplug.Snapshot));
}

} // namespace
} // namespace krv::ui
