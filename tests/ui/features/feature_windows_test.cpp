// The feature windows inside the main window, driven by real key and mouse
// events: how they open, what typing does, and how their changes are undone.

#include "core/features/alert.h"
#include "core/features/dtmf.h"
#include "core/features/scan.h"
#include "core/lang/message_ids.h"
#include "core/model/record_io.h"
#include "support/ui_fixture.h"
#include "ui/document/codeplug_document.h"
#include "ui/features/feature_form.h"
#include "ui/shell/frm_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

struct FeatureFixture {
    FeatureFixture() : window(*ui.context) {
        window.resize(1200, 900);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    CodeplugRecord& Working() { return ui.context->codeplug.Working; }
    QUndoStack* Undo() { return window.document()->undoStack(); }

    // Clicks a tree node as a user does.
    void ClickNode(const char* key) {
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        QTreeWidgetItem* root = tree->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->data(0, Qt::UserRole).toString() == QLatin1String(key)) {
                const QRect place = tree->visualItemRect(root->child(i));
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
                return;
            }
        }
        ADD_FAILURE() << "no node " << key;
    }
    // Opens the Edit menu with the mouse and clicks the item.
    void ClickEditItem(const char* name) {
        QMenuBar* bar = window.menuBar();
        auto* edit = window.findChild<QMenu*>(QStringLiteral("mnuEdit"));
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(edit->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
        auto* action = window.findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(action).center());
        ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }));
    }
    template <typename T> T* Control(const char* window_, const QString& name) {
        QWidget* open = window.ChildWindow(QLatin1String(window_));
        EXPECT_NE(open, nullptr) << window_;
        if (open == nullptr) {
            return nullptr;
        }
        auto* control = open->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QWidget* Open(const char* name) {
        window.CloseByName(QLatin1String(name));
        QWidget* open = window.OpenOrFocus(QLatin1String(name));
        EXPECT_NE(open, nullptr) << name;
        return open;
    }
    // Chooses an item of a list with the keyboard, as a user does.
    void Choose(QComboBox* list, int position) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < position; ++i) {
            QTest::keyClick(list, Qt::Key_Down);
        }
    }
    // Types each character into whichever control has the focus then.
    static void TypeIntoFocus(const QString& text) {
        for (const QChar character : text) {
            QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
        }
    }

    test::UiContext ui;
    frmMain window;
};

TEST(FeatureWindows, EachOpensFromItsMenuItemAndTreeNodeOnceAndIsFocusedAgain) {
    const struct {
        const char* menu;
        const char* node; // nullptr: the tree has none
        const char* window;
    } cases[] = {
        {"mnuOptFeature", "N2", "FrmOptFeatures"}, {"MnuKey", "N8", "FrmKey"},
        {"MnuDTMF", nullptr, "FrmDTMF"},           {"MnuScan", nullptr, "FrmScan"},
        {"MnuAlert", nullptr, "FrmAlert"},         {"mnuEmbeddedMsg", nullptr, "FrmEmbMsg"},
    };
    FeatureFixture f;
    for (const auto& c : cases) {
        f.window.CloseCurAllWindows();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.window.ChildWindows().isEmpty(); }));
        f.ClickEditItem(c.menu);
        QWidget* opened = f.window.ChildWindow(QLatin1String(c.window));
        ASSERT_NE(opened, nullptr) << c.menu;
        EXPECT_EQ(f.window.mdiArea()->activeSubWindow()->widget(), opened) << c.window;
        if (c.node != nullptr) {
            f.window.CloseCurAllWindows();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.window.ChildWindows().isEmpty(); }));
            f.ClickNode(c.node);
            ASSERT_NE(f.window.ChildWindow(QLatin1String(c.window)), nullptr) << c.node;
        }
        f.window.OpenOrFocus(QStringLiteral("FrmRadio")); // another window in front
        f.ClickEditItem(c.menu);
        int copies = 0;
        for (QWidget* child : f.window.ChildWindows()) {
            copies += child->objectName() == QLatin1String(c.window) ? 1 : 0;
        }
        EXPECT_EQ(copies, 1) << c.window;
        EXPECT_EQ(f.window.mdiArea()->activeSubWindow()->widget()->objectName(),
                  QLatin1String(c.window));
    }
}

// Records every widget shown as a window of its own.
class WindowsShown final : public QObject {
  public:
    WindowsShown() { qApp->installEventFilter(this); }
    ~WindowsShown() override { qApp->removeEventFilter(this); }
    QStringList names;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            names << watched->objectName();
        }
        return false;
    }
};

// A window opens inside the main window and nowhere else: a control of a
// row shown before its form was on the window would stand as a window of
// its own for a moment, and take the focus from the main window. The rows a
// window does not offer stay hidden with their labels; the others show.
TEST(FeatureWindows, OpenInsideTheMainWindowWithOnlyTheirOfferedRowsShown) {
    FeatureFixture f;
    QList<std::pair<QString, bool>> rows; // a list's name, and whether it is hidden
    for (const DtmfSetting& setting : DtmfSettings()) {
        if (setting.kind != DtmfKind::CheckBox) {
            rows.append({ControlName(setting.field), setting.hidden});
        }
    }
    for (const ScanSetting& setting : ScanSettings()) {
        if (setting.kind != ScanKind::CheckBox) {
            rows.append({ControlName(setting.field), setting.hidden});
        }
    }
    for (const AlertSetting& setting : AlertSettings()) {
        rows.append({ControlName(setting.field), setting.hidden});
    }
    for (const char* name :
         {"FrmOptFeatures", "FrmDTMF", "FrmScan", "FrmAlert", "FrmKey", "FrmEmbMsg"}) {
        const WindowsShown shown;
        QWidget* open = f.Open(name);
        ASSERT_NE(open, nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(shown.names.join(QStringLiteral(", ")).toStdString(), "") << name;
        EXPECT_EQ(f.window.mdiArea()->activeSubWindow()->widget(), open) << name;
    }
    int hidden = 0;
    for (const auto& [name, hide] : rows) {
        auto* list = f.window.findChild<QComboBox*>(name);
        auto* label = f.window.findChild<QLabel*>(QStringLiteral("Label_") + name);
        ASSERT_NE(list, nullptr) << name.toStdString();
        ASSERT_NE(label, nullptr) << name.toStdString();
        EXPECT_EQ(list->isHidden(), hide) << name.toStdString();
        EXPECT_EQ(label->isHidden(), hide) << name.toStdString();
        hidden += hide ? 1 : 0;
    }
    EXPECT_GT(hidden, 0); // the table holds rows that are not offered
}

TEST(FeatureWindows, PowerOnTextIsTypedStraightThroughTheCellsToProhibitReset) {
    FeatureFixture f;
    f.Open("FrmOptFeatures");
    auto* first = f.Control<QLineEdit>("FrmOptFeatures", QStringLiteral("PowerOnText_0"));
    ASSERT_NE(first, nullptr);
    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_TRUE(first->hasFocus());
    // The exclamation mark and the space are refused without moving on.
    FeatureFixture::TypeIntoFocus(QStringLiteral("AB! C1d2e3f4g5"));
    EXPECT_EQ(f.Working().OptFeat.PowerOnText.Raw(), "ABC1d2e3f4g5");
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QStringLiteral("ProhibitReset"));

    // Clearing the first cell stores a space in its place.
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(first, Qt::Key_Backspace);
    EXPECT_EQ(f.Working().OptFeat.PowerOnText.Raw(), " BC1d2e3f4g5");
}

TEST(FeatureWindows, DtmfCodeBoxTakesOnlyDtmfDigitsAndStoresTheirLength) {
    FeatureFixture f;
    f.Open("FrmDTMF");
    auto* box = f.Control<QLineEdit>("FrmDTMF", QStringLiteral("SpecialCode_0"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("1e 2ab*#"));
    EXPECT_EQ(box->text(), QStringLiteral("12AB*#"));
    const DtmfCode& code = f.Working().Dtmf.SpecialCode[0];
    EXPECT_EQ(code.Length, 6);
    EXPECT_EQ(code.Digits.Raw(), "12AB*#          ");
}

TEST(FeatureWindows, SwitchingScanningOffClearsTheScanKeyInTheOpenKeyWindow) {
    FeatureFixture f;
    f.Working().Scan[0] = 1;
    f.Working().Keys[5] = 5; // key 3, long press: scan
    f.Open("FrmKey");
    auto* key3 = f.Control<QComboBox>("FrmKey", QStringLiteral("Keys_5"));
    ASSERT_NE(key3, nullptr);
    EXPECT_EQ(key3->currentText(),
              QString::fromStdString(f.ui.context->Text(msg::KeyFunctionBase + 5)));

    f.Open("FrmScan");
    auto* enable = f.Control<QComboBox>("FrmScan", QStringLiteral("ScanEnable"));
    ASSERT_NE(enable, nullptr);
    f.Choose(enable, 0);
    EXPECT_EQ(f.Working().Scan[0], 0);
    EXPECT_EQ(f.Working().Keys[5], 0);
    EXPECT_EQ(key3->currentIndex(), 0);

    // With scanning off the key list cannot keep the scan function.
    f.Choose(key3, 4); // code 5 is the fifth item: 0, 2, 3, 4, 5
    EXPECT_EQ(f.Working().Keys[5], 0);
    EXPECT_EQ(key3->currentIndex(), 0);
}

TEST(FeatureWindows, AlertListsFollowTheAlarmTypeAndTheChannelMode) {
    FeatureFixture f;
    f.Open("FrmAlert");
    const auto list = [&f](const char* name) {
        return f.Control<QComboBox>("FrmAlert", QLatin1String(name));
    };
    EXPECT_TRUE(list("AlarmTime")->isEnabled());
    EXPECT_FALSE(list("AlarmTxTime")->isEnabled());
    EXPECT_FALSE(list("AlarmRxTime")->isEnabled());
    EXPECT_EQ(list("AlarmTime")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.Working().Alert[3], 1); // opening stored the first time

    const struct {
        int type;
        bool alarmTime;
    } types[] = {{2, false}, {1, false}, {3, false}, {0, true}};
    for (const auto& c : types) {
        f.Choose(list("AlarmType"), c.type);
        EXPECT_EQ(f.Working().Alert[0], c.type);
        EXPECT_EQ(list("AlarmTime")->isEnabled(), c.alarmTime) << c.type;
        EXPECT_EQ(list("AlarmTxTime")->isEnabled(), !c.alarmTime) << c.type;
        EXPECT_EQ(list("AlarmRxTime")->isEnabled(), !c.alarmTime) << c.type;
    }

    const int channel = f.Working().Alert[7];
    f.Choose(list("AlarmChannelMode"), 1);
    EXPECT_FALSE(list("AlarmChannel")->isEnabled());
    EXPECT_EQ(f.Working().Alert[7], channel);
    f.Choose(list("AlarmChannelMode"), 0);
    EXPECT_TRUE(list("AlarmChannel")->isEnabled());
}

TEST(FeatureWindows, MessageLinesAreStoredWithANulAfterTheTypedText) {
    FeatureFixture f;
    const std::string before = f.Working().EmbMsg[0].Raw();
    f.Open("FrmEmbMsg");
    EXPECT_EQ(f.Working().EmbMsg[0].Raw(), before); // an empty line stays as it was
    auto* line = f.Control<QLineEdit>("FrmEmbMsg", QStringLiteral("Text1_0"));
    ASSERT_NE(line, nullptr);
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("AB"));
    EXPECT_EQ(f.Working().EmbMsg[0].Raw(), std::string("AB\0             ", 16));
    QTest::keyClicks(line, QStringLiteral("CDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(f.Working().EmbMsg[0].Raw(), "ABCDEFGHIJKLMNOP"); // 16 characters need no NUL
}

TEST(FeatureWindows, OneUndoRestoresTheRecordByteForByte) {
    FeatureFixture f;
    f.Working().OptFeat.BatterySave = 7; // opening the window corrects it
    const std::vector<std::uint8_t> original = SerialiseRecord(f.Working());
    f.Open("FrmOptFeatures");
    EXPECT_EQ(f.Working().OptFeat.BatterySave, 0);
    const std::vector<std::uint8_t> opened = SerialiseRecord(f.Working());

    auto* squelch = f.Control<QComboBox>("FrmOptFeatures", QStringLiteral("SquelchLevel"));
    ASSERT_NE(squelch, nullptr);
    const int squelchBefore = f.Working().OptFeat.SquelchLevel;
    ASSERT_NE(squelchBefore, 6);
    squelch->setFocus();
    QTest::keyClick(squelch, '6'); // the item starting with 6, in one choice
    EXPECT_EQ(f.Working().OptFeat.SquelchLevel, 6);
    EXPECT_EQ(f.Undo()->undoText(),
              QString::fromStdString(f.ui.context->Text(msg::OptFeaturesTitle)));

    f.Undo()->undo();
    EXPECT_EQ(SerialiseRecord(f.Working()), opened);
    EXPECT_EQ(squelch->currentIndex(), squelchBefore); // the open window shows the record again
    // The corrections made by opening are a step of their own.
    f.Undo()->undo();
    EXPECT_EQ(SerialiseRecord(f.Working()), original);
    EXPECT_FALSE(f.Undo()->canUndo());
}

} // namespace
} // namespace krv::ui
