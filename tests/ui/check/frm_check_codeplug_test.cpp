// The codeplug check in the program, driven by real key and mouse events:
// the window lists what the editors would show or store differently and
// corrects it as one step of Undo, and a write asks first when such a value
// would go to the radio.

#include "core/lang/message_ids.h"
#include "core/model/record_io.h"
#include "core/shell/codeplug_check.h"
#include "support/ui_fixture.h"
#include "ui/document/codeplug_document.h"
#include "ui/link/radio_commands.h"
#include "ui/shell/frm_main.h"
#include "ui/ui_test_helpers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

// Keeps what the commands start; a started write never finishes here.
class RecordingLink final : public RadioLink {
  public:
    void Start(link::TransferKind kind) override {
        starts.push_back(kind);
        running = true;
    }
    bool Running() const override { return running; }
    void Cancel() override { running = false; }
    bool Apply(const link::Finished&, link::TestDataBytes&) override { return false; }

    std::vector<link::TransferKind> starts;
    bool running = false;
};

// Values past their lists in what goes to the radio (the optional features
// and a key) and in what stays in the program (a channel's duplex).
void Damage(CodeplugRecord& record) {
    record.OptFeat.BatterySave = 7;
    record.Keys[2] = 11; // key 1, short press
    record.Channels[0].Duplex = 5;
}

struct CheckFixture {
    CheckFixture()
        : window(*ui.context), commands(*ui.context, window, [this](io::LinkUser&) {
              auto made = std::make_unique<RecordingLink>();
              link = made.get();
              return made;
          }) {
        window.resize(1200, 900);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The key window the load opened would correct the keys again.
        window.CloseCurAllWindows();
        QApplication::processEvents();
    }
    CodeplugRecord& Working() { return ui.context->codeplug.Working; }
    // A record from another source: loaded outside the history.
    void Load(const std::function<void(CodeplugRecord&)>& damage) {
        damage(Working());
        window.document()->resetHistory();
    }
    std::vector<CheckFinding> Findings() {
        return CheckCodeplug(Working(), ui.context->state.Band);
    }
    QString Text(int id) const { return QString::fromStdString(ui.context->Text(id)); }
    void ClickEditItem(const char* name) {
        QMenuBar* bar = window.menuBar();
        auto* edit = window.findChild<QMenu*>(QStringLiteral("mnuEdit"));
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(edit->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }));
        auto* action = window.findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(action).center());
        ASSERT_TRUE(QTest::qWaitFor([edit] { return !edit->isVisible(); }));
    }
    void PressWrite() {
        window.activateWindow();
        QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    }

    test::UiContext ui;
    frmMain window;
    RecordingLink* link = nullptr;
    RadioCommands commands;
};

TEST(FrmCheckCodeplug, ListsTheFindingsCorrectsThemInOneStepAndUndoRestoresTheRecord) {
    CheckFixture f;
    f.Load(Damage);
    const std::vector<std::uint8_t> damaged = SerialiseRecord(f.Working());
    const std::vector<CheckFinding> findings = f.Findings();
    ASSERT_GE(findings.size(), 3u);

    f.ClickEditItem("mnuCheckCodeplug");
    QWidget* open = f.window.ChildWindow(QStringLiteral("FrmCheckCodeplug"));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->windowTitle(), f.Text(msg::CheckWindowTitle));
    auto* list = open->findChild<QTreeWidget*>(QStringLiteral("lstFindings"));
    auto* summary = open->findChild<QLabel*>(QStringLiteral("lblSummary"));
    auto* correctAll = open->findChild<QPushButton*>(QStringLiteral("cmdCorrectAll"));
    ASSERT_TRUE(list && summary && correctAll);

    // One row a finding, in the check's order; opening the window stores nothing.
    ASSERT_EQ(list->topLevelItemCount(), static_cast<int>(findings.size()));
    const auto rowOf = [&](const QString& field) -> QTreeWidgetItem* {
        const QList<QTreeWidgetItem*> found = list->findItems(field, Qt::MatchExactly, 0);
        return found.size() == 1 ? found.front() : nullptr;
    };
    const struct {
        const char* field;
        const char* stored;
        const char* editor;
        const char* sentence;
    } rows[] = {
        {"OptFeat.BatterySave", "7", "0 (Off)",
         "OptFeat.BatterySave: 7 is not a choice; the editor stores 0 (Off)"},
        {"Keys.Key1ShortPress", "11", "0 (None)",
         "Keys.Key1ShortPress: function 11 is not offered for this key; the editor stores 0 "
         "(None)"},
        {"Channels.CH1.Duplex", "5", "0 (Off)",
         "Channels.CH1.Duplex: 5 is shown as 0 (Off); the correction stores 0"},
    };
    for (const auto& row : rows) {
        QTreeWidgetItem* item = rowOf(QLatin1String(row.field));
        ASSERT_NE(item, nullptr) << row.field;
        EXPECT_EQ(item->text(1), QLatin1String(row.stored)) << row.field;
        EXPECT_EQ(item->text(2), QLatin1String(row.editor)) << row.field;
        EXPECT_EQ(item->text(3), QLatin1String(row.sentence)) << row.field;
    }
    EXPECT_EQ(summary->text(), f.Text(msg::CheckFoundCount).arg(findings.size()));
    EXPECT_EQ(SerialiseRecord(f.Working()), damaged);
    const int stepsBefore = f.window.document()->undoStack()->count();

    QTest::mouseClick(correctAll, Qt::LeftButton);
    EXPECT_TRUE(f.Findings().empty());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(summary->text(), f.Text(msg::CheckNothingFound));
    EXPECT_FALSE(correctAll->isEnabled());
    EXPECT_EQ(f.Working().OptFeat.BatterySave, 0);
    EXPECT_EQ(f.Working().Keys[2], 0);
    EXPECT_EQ(f.Working().Channels[0].Duplex, 0);
    EXPECT_EQ(f.window.document()->undoStack()->count(), stepsBefore + 1);
    EXPECT_EQ(f.window.document()->undoText(),
              f.Text(msg::UndoStep).arg(f.Text(msg::CheckCorrectAllStep)));

    // One Undo from the keyboard brings every byte back, and the list with it.
    f.window.activateWindow();
    QTest::keyClick(&f.window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(SerialiseRecord(f.Working()), damaged);
    EXPECT_EQ(list->topLevelItemCount(), static_cast<int>(findings.size()));
    EXPECT_TRUE(correctAll->isEnabled());

    // Opened again, the one window is focused.
    f.ClickEditItem("mnuCheckCodeplug");
    EXPECT_EQ(f.window.ChildWindow(QStringLiteral("FrmCheckCodeplug")), open);
    EXPECT_EQ(f.window.ChildWindows().size(), 1);
}

// Narrowing the window wraps each sentence onto more lines, and its row
// grows to hold them all; widening it again brings the rows back to one line.
TEST(FrmCheckCodeplug, ASentenceWrapsAndItsRowGrowsWhenTheWindowIsNarrowed) {
    CheckFixture f;
    f.Load(Damage);
    f.ClickEditItem("mnuCheckCodeplug");
    QWidget* open = f.window.ChildWindow(QStringLiteral("FrmCheckCodeplug"));
    ASSERT_NE(open, nullptr);
    auto* list = open->findChild<QTreeWidget*>(QStringLiteral("lstFindings"));
    ASSERT_NE(list, nullptr);
    QWidget* frame = open->parentWidget();
    const auto rowHeight = [list] {
        QApplication::processEvents();
        return list->visualItemRect(list->topLevelItem(0)).height();
    };
    const auto sentenceFits = [list] {
        QTreeWidgetItem* row = list->topLevelItem(0);
        const QRect cell = list->visualItemRect(row);
        const QRect text = list->fontMetrics().boundingRect(
            QRect(0, 0, list->columnWidth(3) - 8, 1 << 20), Qt::TextWordWrap, row->text(3));
        return text.height() <= cell.height();
    };

    frame->resize(1100, frame->height());
    const int oneLine = rowHeight();
    EXPECT_TRUE(sentenceFits());
    frame->resize(list->columnWidth(0) + list->columnWidth(1) + list->columnWidth(2) + 180,
                  frame->height());
    EXPECT_GT(rowHeight(), oneLine * 3 / 2);
    EXPECT_TRUE(sentenceFits());
    frame->resize(1100, frame->height());
    EXPECT_EQ(rowHeight(), oneLine);
}

// A value the editors would store differently in what goes to the radio is
// put to the user before the write; what stays in the program is not.
TEST(FrmCheckCodeplug, WriteAsksFirstWhenAFindingWouldGoToTheRadio) {
    enum class Choice { None, Cancel, WriteAnyway, CorrectFirst };
    const struct {
        const char* name;
        std::function<void(CodeplugRecord&)> damage;
        Choice choice;
        bool writes;
        bool corrected;
    } cases[] = {
        {"cancel", Damage, Choice::Cancel, false, false},
        {"write anyway", Damage, Choice::WriteAnyway, true, false},
        {"correct first", Damage, Choice::CorrectFirst, true, true},
        // A new codeplug's DTMF, scan and alert defaults never reach a radio.
        {"findings that stay in the program", [](CodeplugRecord& r) { r.Channels[0].Duplex = 5; },
         Choice::None, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CheckFixture f;
        f.Load(c.damage);
        ASSERT_FALSE(f.Findings().empty());
        const std::vector<std::uint8_t> damaged = SerialiseRecord(f.Working());
        CodeplugRecord fixed = f.Working();
        FixCodeplug(fixed, f.ui.context->state.Band);
        const int stepsBefore = f.window.document()->undoStack()->count();

        const QMessageBox::StandardButton answer = c.choice == Choice::Cancel ? QMessageBox::Cancel
                                                   : c.choice == Choice::WriteAnyway
                                                       ? QMessageBox::No
                                                       : QMessageBox::Yes;
        test::BoxAnswers boxes;
        if (c.choice != Choice::None) {
            boxes.Expect(answer);
        }
        f.PressWrite();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !f.link->starts.empty() ||
                   (boxes.AllAnswered() &&
                    f.window.findChild<QAction*>(QStringLiteral("mnuWriteToRadio"))->isEnabled());
        }));
        QTest::qWait(0);
        EXPECT_TRUE(boxes.AllAnswered());
        EXPECT_EQ(f.link->starts.size(), c.writes ? 1u : 0u);
        EXPECT_EQ(SerialiseRecord(f.Working()), c.corrected ? SerialiseRecord(fixed) : damaged);
        EXPECT_EQ(f.window.document()->undoStack()->count(), stepsBefore + (c.corrected ? 1 : 0));
        if (c.choice != Choice::None) {
            ASSERT_EQ(boxes.texts.size(), 1);
            const QString text = boxes.texts.front();
            EXPECT_TRUE(text.contains(QStringLiteral(
                "OptFeat.BatterySave: 7 is not a choice; the editor stores 0 (Off)")));
            EXPECT_TRUE(text.contains(QStringLiteral("Keys.Key1ShortPress")));
            EXPECT_FALSE(text.contains(QStringLiteral("Channels.CH1.Duplex")));
        }
        if (!c.writes) {
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
        if (c.corrected) {
            f.window.document()->undoStack()->undo();
            EXPECT_EQ(SerialiseRecord(f.Working()), damaged);
        }
    }
}

// However much a file holds, the question lists the first findings and
// counts the rest, with its buttons in the program's language.
TEST(FrmCheckCodeplug, TheWriteQuestionCountsWhatItDoesNotList) {
    CheckFixture f;
    f.Load([](CodeplugRecord& r) {
        for (std::size_t key = 1; key < r.Keys.size(); ++key) {
            r.Keys[key] = 99;
        }
    });
    std::vector<std::string> lines;
    for (const CheckFinding& finding : f.Findings()) {
        if (GoesToRadio(finding)) {
            lines.push_back(CheckFindingText(finding, f.ui.context->messages));
        }
    }
    ASSERT_GT(lines.size(), 9u);
    QStringList captions;
    test::WhenShown<QMessageBox>([&captions](QMessageBox* box) {
        for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            captions << box->button(button)->text();
        }
        captions << box->text();
        box->button(QMessageBox::Cancel)->click();
    });
    f.PressWrite();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !captions.isEmpty(); }));
    EXPECT_EQ(captions.mid(0, 3),
              QStringList({f.Text(msg::CheckCorrectFirst), f.Text(msg::CheckWriteAnyway),
                           f.Text(msg::CommonCancel)}));
    const QString text = captions.back();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(text.contains(QString::fromStdString(lines[i])), i < 8) << i;
    }
    EXPECT_TRUE(text.contains(f.Text(msg::CheckMoreFindings).arg(lines.size() - 8)));
    EXPECT_TRUE(f.link->starts.empty());
}

} // namespace
} // namespace krv::ui
