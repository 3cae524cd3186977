/*
 * Tests that the radio information window shows the context's RadioInfoRecord together with the
 * codeplug's model and band. They check that its boxes ignore typing, yet still allow select-all
 * and copy with the standard keys. They also check that ShowByData copes with a band index that
 * has no entry in the band combo. Box reads a line edit by its object name, Text1_<index>.
 */
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "support/ui_fixture.h"
#include "ui/model/frm_radio_info.h"

namespace krv::ui {
namespace {

QString Box(const FrmRadioInfo& window, int index) {
    return window.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(index))->text();
}

TEST(FrmRadioInfo, ShowsTheRecordWithTheCodeplugsModelAndBand) {
    test::UiContext ui;
    RadioInfoRecord& info = ui.context->radioInfo;
    // The trailing NUL is part of the seven-character value but must not reach the box, which
    // shows only the six characters before it.
    info.SerialNumber = std::string_view("SN0042\0", 7); // as decoded from a radio
    info.RepairReason = std::string(96, 'r');
    info.SalesAreaCode = "CN1 ";
    info.InfoBand = 0;
    FrmRadioInfo window(*ui.context);
    window.show();

    EXPECT_EQ(Box(window, 1), QStringLiteral("SN0042"));
    // The trailing blank of the sales area code is shown as it is, not trimmed.
    EXPECT_EQ(Box(window, 0), QStringLiteral("CN1 "));
    // These two values are not set in this test, so they come from the data the fixture already
    // holds.
    EXPECT_EQ(Box(window, 5), QStringLiteral("V1.00"));
    EXPECT_EQ(Box(window, 7), QStringLiteral("001A"));
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("Text1_4"))->toPlainText(),
              QString(96, QLatin1Char('r')));
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("Combo1_0"))->currentText(),
              QStringLiteral("KRV26T"));
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("Combo1_1"))->currentText(),
              QStringLiteral("400 - 480 MHz"));

    // Typing changes nothing, in the boxes or the record.
    auto* dealer = window.findChild<QLineEdit*>(QStringLiteral("Text1_8"));
    QTest::keyClicks(dealer, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(dealer->text(), QString());
    auto* reason = window.findChild<QPlainTextEdit*>(QStringLiteral("Text1_4"));
    reason->moveCursor(QTextCursor::End);
    QTest::keyClicks(reason, QStringLiteral("more"));
    EXPECT_EQ(reason->toPlainText(), QString(96, QLatin1Char('r')));
    // The record is unchanged too, so its dealer code trims to an empty string.
    EXPECT_EQ(info.DealerCode.Trimmed(), "");

    // The serial number is selected and copied with the keys a user knows.
    auto* serial = window.findChild<QLineEdit*>(QStringLiteral("Text1_1"));
    serial->setFocus();
    QTest::keySequence(serial, QKeySequence::SelectAll);
    QTest::keySequence(serial, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("SN0042"));

    // A band index from a damaged file still opens the window.
    info.InfoBand = 7;
    window.ShowByData();
    // Band 7 has no entry, so the combo is left with no selection (index -1) instead of the window
    // failing.
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("Combo1_1"))->currentIndex(), -1);
}

} // namespace
} // namespace krv::ui
