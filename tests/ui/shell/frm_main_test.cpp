/*
 * Exercises the main window end to end: its title and status bar, switching language, the file
 * commands New, Open, Save and Save As, closing with unsaved changes, the child windows in the MDI
 * area, the tree-pane splitter, the radio transfer commands and the error handler. Steps that
 * would wait for a person are replaced. MainWindowFixture swaps askFileName for a recorder that
 * returns nextFile. test::BoxAnswers is given the message-box answers in order, and its texts
 * member is then compared with the questions the user should have seen. Hooks such as isDirty,
 * saveDocument, handOver or onRead are overwritten with counters. Most tests check three things
 * together: what the user was asked, what reached disk, and whether the codeplug is still dirty.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <deque>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "core/shell/document_file.h"
#include "core/shell/settings_files.h"
#include "support/ui_fixture.h"
#include "ui/lang/frm_set_language.h"
#include "ui/model/frm_radio.h"
#include "ui/model/frm_radio_info.h"
#include "ui/shell/frm_main.h"
#include "ui/ui_test_helpers.h"

namespace krv::ui {
namespace {

using test::BoxAnswers;

// Looks up a message in the context's current language, so expectations follow a language switch.
QString T(const test::UiContext& ui, int id) {
    return QString::fromStdString(ui.context->Text(id));
}

// Finds a QAction by object name. When none exists, it records a failure that names the missing
// action and returns null.
QAction* ActionNamed(const frmMain& window, const char* name) {
    auto* action = window.findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// Searches only the first top-level item of TreeView1 and that item's direct children, matching
// the key stored under Qt::UserRole. A deeper node or an unknown key gives nullptr.
QTreeWidgetItem* Node(const frmMain& window, const QString& key) {
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QTreeWidgetItem* root = tree->topLevelItem(0);
    if (root->data(0, Qt::UserRole).toString() == key) {
        return root;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->data(0, Qt::UserRole).toString() == key) {
            return root->child(i);
        }
    }
    return nullptr;
}

// A main window whose file dialogs answer from a list instead of a person.
struct MainWindowFixture {
    // ui is declared before window, so it is built first and window can take *ui.context. Swapping
    // the two fields would hand the window a context not yet built. The askFileName hook records
    // each request's mode and preset name and returns nextFile. An empty nextFile plays the part
    // of a cancelled dialog.
    MainWindowFixture() : window(*ui.context) {
        window.askFileName = [this](FileDialogMode mode, const QString& preset) {
            dialogs.push_back({mode, preset});
            return nextFile;
        };
    }
    // Builds paths under the install root of this fixture's UiContext.
    std::filesystem::path File(const char* name) const { return ui.install.Root() / name; }
    void WaitForNewDocument() {
        // New builds the fresh document from NewDocTimer, so callers wait until that timer stops
        // before checking the result.
        auto* timer = window.findChild<QTimer*>(QStringLiteral("NewDocTimer"));
        ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }));
    }
    bool Dirty() const {
        // Dirty means the working codeplug differs from its snapshot. Loading, saving and New all
        // leave it false in the tests below.
        return IsDirty(ui.context->codeplug.Working, ui.context->codeplug.Snapshot);
    }
    void ChangePreset(int index, const char* digits) {
        // Marks the preset as used and gives it a frequency, which makes Working differ from
        // Snapshot. The index must lie within FmPresets.
        FmPreset& preset = ui.context->codeplug.Working.FmPresets[static_cast<std::size_t>(index)];
        preset.Empty = 0;
        preset.Freq = digits;
    }

    test::UiContext ui;
    frmMain window;
    QString nextFile;
    // Every file dialog the window requested, in order. Tests check its size to prove whether a
    // dialog was shown at all.
    std::vector<std::pair<FileDialogMode, QString>> dialogs;
};

TEST(FrmMain, TitleAndStatusBarShowTheDocumentInTheCurrentLanguage) {
    MainWindowFixture f;
    // The title is rebuilt from the current texts on each call, so one expectation serves before
    // and after the language switch. The band part and new.dat stay fixed.
    auto expectedTitle = [&] {
        return T(f.ui, msg::MainTitlePrefix) + QStringLiteral("[KRV26T:476 - 477.995 MHz][") +
               T(f.ui, msg::AppTitle) + QStringLiteral(":new.dat][*]");
    };
    EXPECT_EQ(f.window.windowTitle(), expectedTitle());
    EXPECT_EQ(f.window.findChild<QLabel*>(QStringLiteral("Panel2"))->text(),
              QStringLiteral("KRV26T[476 - 477.995 MHz]"));
    EXPECT_EQ(f.window.findChild<QLabel*>(QStringLiteral("Panel3"))->text(),
              T(f.ui, msg::StatusPortPrefix) + QStringLiteral("1"));
    EXPECT_EQ(Node(f.window, QStringLiteral("N0"))->text(0), QStringLiteral("KRV26T"));

    // Switching takes all three steps: the state names the file, SyncLanguage loads its texts into
    // the context, and Change_Language relabels the window.
    f.ui.context->state.LanguageFile = "chinese.ini";
    f.ui.context->SyncLanguage();
    f.window.Change_Language();
    EXPECT_EQ(f.window.windowTitle(), expectedTitle());
    // The literal prefix proves the Chinese texts were really loaded, since expectedTitle alone
    // would agree in any language.
    EXPECT_TRUE(f.window.windowTitle().startsWith(QString::fromUtf8("写频数据[")));
}

// The key window that the load opens is whole inside a main window of its
// first size, in either language: nothing of it hides behind a scroll bar.
TEST(FrmMain, TheKeyWindowTheLoadOpensFitsAtTheFirstSize) {
    // Each language gets a fresh context and window, because label widths differ and either
    // language could push the key window past the area.
    for (const char* file : {"english.ini", "chinese.ini"}) {
        test::UiContext ui;
        ui.context->state.LanguageFile = file;
        ui.context->SyncLanguage();
        frmMain window(*ui.context);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* area = window.findChild<QMdiArea*>();
        QWidget* keys = window.ChildWindow(QStringLiteral("FrmKey"));
        ASSERT_NE(keys, nullptr) << file;
        // The key window's parent is its MDI sub-window frame, whose geometry is in viewport
        // coordinates. The whole frame has to lie inside the viewport rectangle, or the area would
        // need a scroll bar.
        const QRect frame = keys->parentWidget()->geometry();
        EXPECT_TRUE(area->viewport()->rect().contains(frame))
            << file << ": " << frame.width() << "x" << frame.height() << " in "
            << area->viewport()->width() << "x" << area->viewport()->height();
    }
}

// Settings > Serial Trace: the file chosen is kept in mysetup.ini and the
// item is checked; choosing the item again switches tracing off.
TEST(FrmMain, SerialTraceIsChosenKeptAndSwitchedOff) {
    MainWindowFixture f;
    auto* item = f.window.findChild<QAction*>(QStringLiteral("mnuSerialTrace"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    const QString file = QString::fromStdString((f.ui.install.Root() / "trace.txt").string());
    // Replaces the file dialog with a fixed answer under the install root.
    f.window.askTraceFile = [&] { return file; };
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(f.ui.context->state.SerialTraceFile, file.toStdString());
    // A separate AppState that shares only the folders reads mysetup.ini back, proving the choice
    // reached disk and not just memory.
    AppState reloaded;
    reloaded.folders = f.ui.context->state.folders;
    LoadMySetup(reloaded);
    EXPECT_EQ(reloaded.SerialTraceFile, file.toStdString());

    // The second trigger switches tracing off, and the stored name becomes empty.
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    LoadMySetup(reloaded);
    EXPECT_EQ(reloaded.SerialTraceFile, "");

    f.window.askTraceFile = [] { return QString(); }; // the file dialog cancelled
    item->trigger();
    // An empty answer leaves the item unchecked instead of switching tracing on.
    EXPECT_FALSE(item->isChecked());
}

// Closing stores the size in twips. The test pairs 600 by 400 pixels with 9000 by 6000, that is 15
// twips per pixel.
TEST(FrmMain, PlacementIsKeptInTwipsUnlessMinimised) {
    test::UiContext ui;
    {
        // The window lives in its own block, so it has been closed and destroyed before the
        // settings are read.
        frmMain window(*ui.context);
        window.setGeometry(40, 50, 600, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.close();
    }
    // Opens the same INI store the window writes, named by organisation and the application title
    // text.
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KRV26T"),
                    QString::fromStdString(ui.context->Text(msg::AppTitle)));
    EXPECT_EQ(store.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("9000"));
    EXPECT_EQ(store.value(QStringLiteral("Settings/MainHeight")).toString(),
              QStringLiteral("6000"));
    {
        frmMain again(*ui.context);
        // A new window starts at the stored size, turned back from twips into pixels.
        EXPECT_EQ(again.size(), QSize(600, 400));
        again.show();
        // Closing while minimised must not overwrite the stored size, so the width still reads
        // 9000 afterwards.
        again.showMinimized();
        again.close();
    }
    EXPECT_EQ(store.value(QStringLiteral("Settings/MainWidth")).toString(), QStringLiteral("9000"));
}

TEST(FrmMain, ClosingWithChangesAsksAndCancelKeepsRunning) {
    test::UiContext ui;
    frmMain window(*ui.context);
    int saves = 0;
    bool saveSucceeds = true;
    int portCloses = 0;
    // These hooks replace the real dirty check, save and port close, so every close below meets
    // unsaved changes and can be counted.
    window.isDirty = [] { return true; };
    window.saveDocument = [&] {
        ++saves;
        return saveSucceeds;
    };
    window.closePort = [&] { ++portCloses; };
    window.show();

    {
        // Cancel keeps the window open and the port untouched, after exactly one question.
        BoxAnswers answers({QMessageBox::Cancel});
        EXPECT_FALSE(window.close());
        EXPECT_EQ(answers.texts,
                  QStringList{QString::fromStdString(ui.context->Text(msg::ConfirmSaveChanges))});
    }
    EXPECT_EQ(portCloses, 0);

    {
        // A save that does not happen (its dialog cancelled, the disk full)
        // must not let the changes go.
        saveSucceeds = false;
        BoxAnswers answers({QMessageBox::Yes});
        // The save runs once; its failure refuses the close and leaves the port open.
        EXPECT_FALSE(window.close());
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(portCloses, 0);
        saveSucceeds = true;
    }
    {
        // No closes without saving. Only a close that goes through shuts the port and writes the
        // settings file.
        BoxAnswers answers({QMessageBox::No});
        EXPECT_TRUE(window.close());
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(portCloses, 1);
    EXPECT_TRUE(std::filesystem::exists(ui.context->state.folders.SettingFile()));

    // Shown again, a Yes whose save succeeds lets the close through after one more save, for a
    // total of two.
    window.show();
    BoxAnswers answers({QMessageBox::Yes});
    EXPECT_TRUE(window.close());
    EXPECT_EQ(saves, 2);
}

TEST(FrmMain, NewAsksToSaveOnlyWhenChangedThenAlwaysConfirms) {
    MainWindowFixture f;
    const QString saveQuestion = T(f.ui, msg::ConfirmSaveChanges);
    const QString newQuestion = T(f.ui, msg::ConfirmNewCodeplug);
    AppState& state = f.ui.context->state;

    // Unchanged: only the confirmation, and Cancel keeps everything.
    state.CurrentFile = (f.File("kept.dat")).string();
    state.Untitled = false;
    {
        BoxAnswers answers({QMessageBox::Cancel});
        // Cancel at the confirmation leaves the document titled.
        ActionNamed(f.window, "mnuFileNew")->trigger();
        EXPECT_EQ(answers.texts, QStringList{newQuestion});
    }
    EXPECT_FALSE(state.Untitled);

    // Changed, titled: Yes writes the file without a dialog, then OK makes
    // the new document.
    f.ChangePreset(4, "09000000");
    {
        // Answers are used in order: Yes to the save question, then Ok to the new-document
        // confirmation.
        BoxAnswers answers({QMessageBox::Yes, QMessageBox::Ok});
        ActionNamed(f.window, "mnuFileNew")->trigger();
        EXPECT_EQ(answers.texts, (QStringList{saveQuestion, newQuestion}));
    }
    // The new document is built on a timer, so the checks wait for it.
    f.WaitForNewDocument();
    EXPECT_TRUE(f.dialogs.empty());
    // The save went to the current file without a dialog: preset 4 reads back as 09000000 from
    // kept.dat, while the new document shows preset 4 empty again and clean.
    ASSERT_TRUE(ReadRecordFromFile(f.File("kept.dat")).has_value());
    EXPECT_EQ(ReadRecordFromFile(f.File("kept.dat"))->FmPresets[4].Freq.Trimmed(), "09000000");
    EXPECT_TRUE(state.Untitled);
    EXPECT_EQ(state.CurrentFile, "new.dat");
    EXPECT_EQ(f.ui.context->codeplug.Working.FmPresets[4].Empty, 1);
    EXPECT_FALSE(f.Dirty());
    EXPECT_TRUE(f.window.windowTitle().endsWith(QStringLiteral(":new.dat][*]")));

    // Changed, untitled: Yes asks where to save; cancelling that ends the
    // command with the changes still there.
    f.ChangePreset(0, "08800000");
    {
        // nextFile is still empty, so the Save dialog counts as cancelled and the command stops
        // before the new-document question.
        BoxAnswers answers({QMessageBox::Yes});
        ActionNamed(f.window, "mnuFileNew")->trigger();
        EXPECT_EQ(answers.texts, QStringList{saveQuestion});
    }
    ASSERT_EQ(f.dialogs.size(), 1U);
    EXPECT_EQ(f.dialogs[0].first, FileDialogMode::Save);
    EXPECT_TRUE(f.Dirty());
    // new.dat is only the untitled placeholder, so no file of that name may appear in the working
    // folder.
    EXPECT_FALSE(std::filesystem::exists("new.dat"));

    // No discards the changes once the new document is confirmed.
    {
        BoxAnswers answers({QMessageBox::No, QMessageBox::Ok});
        // MnuInit goes through the same flow as mnuFileNew: No skips the save, and Ok confirms the
        // new document.
        ActionNamed(f.window, "MnuInit")->trigger();
    }
    f.WaitForNewDocument();
    EXPECT_FALSE(f.Dirty());
    EXPECT_EQ(f.ui.context->codeplug.Working.FmPresets[0].Empty, 1);
}

// A frequency typed into a preset cell and not yet committed is a change
// like any other: closing, New and Open ask to save it, and it is in the
// codeplug by the time the question is asked.
TEST(FrmMain, ATypedValueStillInItsCellEditorCountsAsAChange) {
    // Every case ends with Cancel at the save question. Afterwards the document must still be
    // dirty, no file dialog may have appeared, and the typed value must already sit in the
    // codeplug.
    const struct {
        const char* command; // "" closes the window
        std::deque<QMessageBox::StandardButton> answers;
        std::vector<int> questions;
    } cases[] = {
        {"", {QMessageBox::Cancel}, {msg::ConfirmSaveChanges}},
        {"mnuFileNew", {QMessageBox::Cancel}, {msg::ConfirmSaveChanges}},
        {"mnuFileOpen", {QMessageBox::Cancel}, {msg::ConfirmSaveChanges}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        MainWindowFixture f;
        f.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
        // Opening the presets window and making cell (0, 1) current starts its in-place editor,
        // named Text1. The wait lasts until that editor is shown and focused, so the key clicks
        // reach it.
        auto* presets = qobject_cast<FrmRadio*>(f.window.OpenOrFocus(QStringLiteral("FrmRadio")));
        ASSERT_NE(presets, nullptr);
        QTableView* grid = presets->grid();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        QLineEdit* editor = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            editor = grid->findChild<QLineEdit*>(QStringLiteral("Text1"));
            return editor != nullptr && editor->isVisible() && editor->hasFocus();
        }));
        // The typed 95 is still only in the editor, so the codeplug is not yet dirty.
        QTest::keyClicks(editor, QStringLiteral("95"));
        ASSERT_FALSE(f.Dirty());

        QStringList expected;
        for (int id : c.questions) {
            expected << T(f.ui, id);
        }
        {
            BoxAnswers answers(c.answers);
            // An empty command string means closing the window.
            if (*c.command == '\0') {
                EXPECT_FALSE(f.window.close());
            } else {
                ActionNamed(f.window, c.command)->trigger();
            }
            EXPECT_EQ(answers.texts, expected);
        }
        // The command committed the editor before asking: the typed 95 is stored as 09500000.
        EXPECT_EQ(f.ui.context->codeplug.Working.FmPresets[0].Freq.Trimmed(), "09500000");
        EXPECT_TRUE(f.Dirty());
        EXPECT_TRUE(f.dialogs.empty());
    }
}

TEST(FrmMain, SaveOnUntitledGoesToTheDialogAndOnTitledAsksFirst) {
    MainWindowFixture f;
    AppState& state = f.ui.context->state;
    f.ChangePreset(1, "09100000");

    // Cancelling the dialog changes nothing.
    f.nextFile.clear();
    // With nextFile empty the dialog counts as cancelled, and the document stays untitled as
    // new.dat.
    ActionNamed(f.window, "mnuFileSave")->trigger();
    ASSERT_EQ(f.dialogs.size(), 1U);
    EXPECT_TRUE(state.Untitled);
    EXPECT_EQ(state.CurrentFile, "new.dat");

    const std::filesystem::path shop = f.File("shop.dat");
    f.nextFile = QString::fromStdString(shop.string());
    {
        BoxAnswers none; // no question before the dialog
        ActionNamed(f.window, "mnuFileSave")->trigger();
    }
    ASSERT_EQ(f.dialogs.size(), 2U);
    // The dialog is preset with the placeholder name, and the written file is exactly one record
    // long.
    EXPECT_EQ(f.dialogs[1], std::make_pair(FileDialogMode::Save, QStringLiteral("new.dat")));
    EXPECT_EQ(std::filesystem::file_size(shop), kRecordSize);
    EXPECT_FALSE(state.Untitled);
    EXPECT_FALSE(f.Dirty());
    EXPECT_TRUE(f.window.windowTitle().endsWith(QLatin1Char('[') + T(f.ui, msg::AppTitle) +
                                                QStringLiteral(":shop.dat][*]")));

    // Titled: the question names the file; Cancel writes nothing.
    f.ChangePreset(1, "09200000");
    {
        // Once titled, Save asks first. The question is the quoted file name followed by the
        // message, and Cancel leaves the earlier 09100000 on disk.
        BoxAnswers answers({QMessageBox::Cancel});
        ActionNamed(f.window, "mnuFileSave")->trigger();
        EXPECT_EQ(answers.texts,
                  QStringList{QStringLiteral("\"shop.dat\"") + T(f.ui, msg::ConfirmSaveToFile)});
    }
    EXPECT_EQ(ReadRecordFromFile(shop)->FmPresets[1].Freq.Trimmed(), "09100000");
    {
        BoxAnswers answers({QMessageBox::Ok});
        ActionNamed(f.window, "SaveFile")->trigger(); // the toolbar button does the same
    }
    // Ok wrote 09200000 straight to shop.dat. The dialog count stays at two, so no dialog was
    // shown.
    EXPECT_EQ(ReadRecordFromFile(shop)->FmPresets[1].Freq.Trimmed(), "09200000");
    EXPECT_EQ(f.dialogs.size(), 2U);

    // Save As offers the current file and moves the document to the new one.
    const std::filesystem::path copy = f.File("copy.dat");
    f.nextFile = QString::fromStdString(copy.string());
    // Save As is preset with the current full path, and the chosen copy becomes the document's
    // file.
    ActionNamed(f.window, "mnuFileSaveAs")->trigger();
    EXPECT_EQ(f.dialogs.back().second, QString::fromStdString(shop.string()));
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(state.CurrentFile, copy.string());
    EXPECT_TRUE(f.window.windowTitle().endsWith(QStringLiteral(":copy.dat][*]")));
}

// A Save As that cannot write names the file and the reason, and leaves
// the document as it was: its old name in the title, still unsaved.
TEST(FrmMain, AFailedSaveAsKeepsTheOldNameAndTheChanges) {
    MainWindowFixture f;
    AppState& state = f.ui.context->state;
    // The parent folder does not exist, so any write to this path fails.
    const std::filesystem::path unwritable = f.File("no-such-folder") / "lost.dat";
    const QString newTitle = f.window.windowTitle();
    // The untitled pass runs first. The titled pass first saves to shop.dat so that the document
    // has a real name to keep.
    for (const bool titled : {false, true}) {
        if (titled) {
            f.nextFile = QString::fromStdString(f.File("shop.dat").string());
            ActionNamed(f.window, "mnuFileSaveAs")->trigger();
            ASSERT_FALSE(state.Untitled);
        }
        const QString title = f.window.windowTitle();
        const std::string file = state.CurrentFile;
        f.ChangePreset(1, titled ? "09300000" : "09400000");
        // Sets the window's modified mark from the change, so the check after the failure shows
        // that the mark survived.
        f.window.RefreshModified();
        f.nextFile = QString::fromStdString(unwritable.string());
        {
            BoxAnswers answers({QMessageBox::Ok});
            ActionNamed(f.window, "mnuFileSaveAs")->trigger();
            ASSERT_EQ(answers.texts.size(), 1) << titled;
            EXPECT_TRUE(answers.texts[0].startsWith(T(f.ui, msg::FileReadError)));
            // The message carries the full path followed by the system's reason text.
            EXPECT_TRUE(answers.texts[0].contains(QString::fromStdString(unwritable.string()) +
                                                  QStringLiteral(": No such file or directory")))
                << answers.texts[0].toStdString();
        }
        EXPECT_EQ(f.window.windowTitle(), title) << titled;
        EXPECT_FALSE(f.window.windowTitle().contains(QStringLiteral("lost.dat")));
        EXPECT_EQ(state.CurrentFile, file);
        EXPECT_EQ(state.Untitled, !titled);
        EXPECT_TRUE(f.Dirty()) << titled;
        EXPECT_TRUE(f.window.isWindowModified()) << titled;
    }
    // The titled pass left shop.dat in the title, so it no longer matches the new document's
    // title.
    EXPECT_NE(f.window.windowTitle(), newTitle);
}

TEST(FrmMain, OpenLoadsAFileAndKeepsTheDocumentWhenItCannotBeLoaded) {
    MainWindowFixture f;
    AppState& state = f.ui.context->state;
    // A copy of the working record makes the written file a valid codeplug that differs only in
    // preset 7.
    CodeplugRecord stored = f.ui.context->codeplug.Working;
    stored.FmPresets[7].Empty = 0;
    stored.FmPresets[7].Freq = "10100000";
    const std::filesystem::path shop = f.File("shop.dat");
    ASSERT_TRUE(WriteRecordToFile(shop, stored));

    f.nextFile = QString::fromStdString(shop.string());
    ActionNamed(f.window, "mnuFileOpen")->trigger();
    ASSERT_EQ(f.dialogs.size(), 1U);
    EXPECT_EQ(f.dialogs[0].first, FileDialogMode::Open);
    // Open loads preset 7 from the file and leaves the document titled and clean.
    EXPECT_EQ(f.ui.context->codeplug.Working.FmPresets[7].Freq.Trimmed(), "10100000");
    EXPECT_FALSE(state.Untitled);
    EXPECT_FALSE(f.Dirty());
    EXPECT_TRUE(f.window.windowTitle().endsWith(QStringLiteral(":shop.dat][*]")));

    // A file that is no codeplug: reported, and a later Save still goes to
    // the file the codeplug came from.
    const std::filesystem::path junk = f.File("junk.dat");
    // Plain text fails the version tag check, so Open reports it and keeps the document already
    // loaded.
    test::TempInstall::Write(junk, "not a codeplug");
    f.nextFile = QString::fromStdString(junk.string());
    {
        BoxAnswers answers({QMessageBox::Ok});
        ActionNamed(f.window, "OpenFile")->trigger();
        EXPECT_EQ(answers.texts, QStringList{T(f.ui, msg::InvalidVersionTag)});
    }
    EXPECT_EQ(state.CurrentFile, shop.string());
    EXPECT_EQ(f.ui.context->codeplug.Working.FmPresets[7].Freq.Trimmed(), "10100000");

    // Changed, and Cancel at the save question: no dialog at all.
    f.ChangePreset(7, "10200000");
    {
        BoxAnswers answers({QMessageBox::Cancel});
        ActionNamed(f.window, "mnuFileOpen")->trigger();
    }
    // The count stays at two: Cancel at the save question ends Open before any dialog.
    EXPECT_EQ(f.dialogs.size(), 2U);
    EXPECT_TRUE(f.Dirty());
}

TEST(FrmMain, AFileOfAnotherVersionIsHandedOverOnlyWhenTheUserSaysYes) {
    MainWindowFixture f;
    std::vector<std::string> handedOver;
    int ends = 0;
    // These hooks stand in for starting another version and ending this program, so the test only
    // records the calls.
    f.window.handOver = [&](std::string version) { handedOver.push_back(version); };
    f.window.endProgram = [&] { ++ends; };
    CodeplugRecord other = f.ui.context->codeplug.Working;
    // A version tag other than this program's, which Open meets as a mismatch.
    other.VersionTag = "V200";
    other.FmPresets[0].Empty = 0;
    other.FmPresets[0].Freq = "09000000";
    const std::filesystem::path path = f.File("old.dat");
    ASSERT_TRUE(WriteRecordToFile(path, other));
    f.nextFile = QString::fromStdString(path.string());
    // The expected question is built from the messages, this program's version and the file's
    // version, with VersionKind::File.
    const QString question = QString::fromStdString(
        VersionMismatchText(f.ui.context->messages, kProgramVersion, "V200", VersionKind::File));

    {
        BoxAnswers answers({QMessageBox::No});
        ActionNamed(f.window, "mnuFileOpen")->trigger();
        EXPECT_EQ(answers.texts, QStringList{question});
    }
    // No leaves the file unloaded: preset 0 is still empty and the document is still new.dat.
    EXPECT_TRUE(handedOver.empty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(f.ui.context->codeplug.Working.FmPresets[0].Empty, 1);
    EXPECT_EQ(f.ui.context->state.CurrentFile, "new.dat");

    {
        // The document is still unchanged, so the only question is the version one. Yes hands V200
        // over and ends the program once.
        BoxAnswers answers({QMessageBox::Yes});
        ActionNamed(f.window, "mnuFileOpen")->trigger();
    }
    EXPECT_EQ(handedOver, std::vector<std::string>{"V200"});
    EXPECT_EQ(ends, 1);
}

// A version that is not installed is never offered: the user gets its
// message, and this program stays open with its document.
TEST(FrmMain, AFileOfAVersionThatIsNotInstalledIsNotOffered) {
    MainWindowFixture f;
    int handOvers = 0;
    int ends = 0;
    f.window.handOver = [&](std::string) { ++handOvers; };
    f.window.endProgram = [&] { ++ends; };
    // Reports every version as missing by returning a critical notice whose arguments are the
    // version and the path /nowhere. The message shown must contain that path.
    f.window.missingVersion = [](const std::string& version) -> std::optional<Notice> {
        return Notice{
            msg::ProgramVersionMissing, {}, NoticeIcon::Critical, {version, "/nowhere"}, {}};
    };
    CodeplugRecord other = f.ui.context->codeplug.Working;
    other.VersionTag = "Z200";
    const std::filesystem::path path = f.File("z200.dat");
    ASSERT_TRUE(WriteRecordToFile(path, other));
    f.nextFile = QString::fromStdString(path.string());
    {
        BoxAnswers answers({QMessageBox::Ok});
        ActionNamed(f.window, "mnuFileOpen")->trigger();
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_TRUE(answers.texts[0].contains(QStringLiteral("/nowhere")))
            << answers.texts[0].toStdString();
    }
    // Neither the hand-over nor the end runs, and the document stays the new one.
    EXPECT_EQ(handOvers, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(f.ui.context->state.CurrentFile, "new.dat");
}

TEST(FrmMain, OpeningAnOpenWindowFocusesItInsteadOfOpeningASecond) {
    MainWindowFixture f;
    f.window.show();
    f.window.CloseCurAllWindows(); // the key window the load opened
    ASSERT_TRUE(f.window.ChildWindows().isEmpty());
    ActionNamed(f.window, "MnuRadioFre")->trigger();
    // The second trigger focuses the FrmRadio already open instead of opening another.
    ActionNamed(f.window, "MnuRadioFre")->trigger();
    f.window.OpenOrFocus(QStringLiteral("FrmRadioInfo"));
    ASSERT_EQ(f.window.ChildWindows().size(), 2);

    auto* tree = f.window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    // The N3 node opens that same window, so the count stays at two and FrmRadio becomes the
    // active window.
    emit tree->itemClicked(Node(f.window, QStringLiteral("N3")), 0);
    EXPECT_EQ(f.window.ChildWindows().size(), 2);
    EXPECT_EQ(f.window.mdiArea()->activeSubWindow()->widget()->objectName(),
              QStringLiteral("FrmRadio"));

    // The Window menu lists the open windows and brings one forward.
    auto* windowMenu = f.window.findChild<QMenu*>(QStringLiteral("mnuWindow"));
    // The Window menu fills its list on aboutToShow, so the signal is emitted by hand before its
    // actions are read.
    emit windowMenu->aboutToShow();
    QAction* listed = nullptr;
    for (QAction* action : windowMenu->actions()) {
        // An entry for an open window ends with that window's title.
        if (action->text().endsWith(T(f.ui, msg::FmRadioTitle))) {
            listed = action;
        }
    }
    ASSERT_NE(listed, nullptr);
    // Activating the info window first is what makes the listed entry's effect visible.
    f.window.OpenOrFocus(QStringLiteral("FrmRadioInfo"));
    listed->trigger();
    EXPECT_EQ(f.window.mdiArea()->activeSubWindow()->widget()->objectName(),
              QStringLiteral("FrmRadio"));

    // CloseByName closes one window by object name; mnuCloseAll then closes the rest.
    f.window.CloseByName(QStringLiteral("FrmRadio"));
    EXPECT_EQ(f.window.ChildWindows().size(), 1);
    ActionNamed(f.window, "mnuCloseAll")->trigger();
    EXPECT_TRUE(f.window.ChildWindows().isEmpty());
}

// Each window's frame carries the window's own title once it is open,
// whichever command opened it and however many are open already.
TEST(FrmMain, EveryWindowOpensUnderItsOwnTitle) {
    MainWindowFixture f;
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    for (const char* name : {"MnuRadioFre", "mnuChannelInfo", "mnuOptFeature", "MnuDTMF", "MnuKey",
                             "MnuScan", "MnuAlert", "mnuEmbeddedMsg"}) {
        ActionNamed(f.window, name)->trigger();
        // Lets the new sub-window take its widget's title before the frame is checked.
        QCoreApplication::processEvents();
        QMdiSubWindow* frame = f.window.mdiArea()->activeSubWindow();
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_FALSE(frame->widget()->windowTitle().isEmpty()) << name;
        EXPECT_EQ(frame->windowTitle(), frame->widget()->windowTitle()) << name;
    }
}

TEST(FrmMain, EditorsAreEnabledAndRadioCommandsWaitForTheirHooks) {
    MainWindowFixture f;
    f.window.show();
    // With onRead, onWrite and onLocalInfo unset, all five radio commands stay disabled.
    for (const char* name :
         {"mnuReadFromRadio", "mnuWriteToRadio", "MnuLocalInfo", "ReadRadio", "WriteRadio"}) {
        EXPECT_FALSE(ActionNamed(f.window, name)->isEnabled()) << name;
    }
    for (const char* name : {"MnuRadioFre", "mnuChannelInfo", "mnuOptFeature", "MnuDTMF", "MnuKey",
                             "MnuScan", "MnuAlert", "mnuEmbeddedMsg"}) {
        EXPECT_TRUE(ActionNamed(f.window, name)->isEnabled()) << name;
    }
    // The tree nodes for the editors are enabled as well.
    for (const char* key : {"N1", "N2", "N3", "N8"}) {
        EXPECT_TRUE(Node(f.window, QLatin1String(key))->flags() & Qt::ItemIsEnabled) << key;
    }
    EXPECT_TRUE(ActionNamed(f.window, "MnuCHBatch")->isEnabled());
}

TEST(FrmMain, HiddenCommandsStayHiddenAndTheChannelGroupNeverShowsOnTheFixedPlanBand) {
    MainWindowFixture f;
    f.window.show();
    for (const char* name :
         {"mnuFilePrint", "mnuHelpTopic", "mnuTestData", "MnuTestFre", "mnuWindowTileHorizontal",
          "mnuWindowTileVertical", "mnuWindowArrangeIcons", "MnuCHEdit", "Print", "BtnHex", "CHCut",
          "CHMoveDown"}) {
        // These commands exist in the window but are never shown.
        EXPECT_FALSE(ActionNamed(f.window, name)->isVisible()) << name;
    }
    // A hidden item still carries its translated text.
    EXPECT_EQ(ActionNamed(f.window, "mnuWindowTileVertical")->text(),
              QStringLiteral("Tile Windows &Vertically"));

    // The channel group shows only when ShowCHInfo asks for it and the band is not the fixed-plan
    // band. About stays visible in every case.
    const struct {
        std::string_view band;
        bool show;
        bool visible;
    } cases[] = {
        {kFixedPlanBandText, true, false},
        {kWideBandText, true, true},
        {kWideBandText, false, false},
    };
    for (const auto& c : cases) {
        // MakeBand builds the band from its text, so the cases differ only in that text and in the
        // show flag.
        f.ui.context->state.Band = MakeBand(c.band);
        f.window.ShowCHInfo(c.show);
        EXPECT_EQ(ActionNamed(f.window, "MnuCHEdit")->isVisible(), c.visible) << c.band;
        for (const char* key :
             {"CHCut", "CHCopy", "CHPaste", "CHInsert", "CHDelete", "CHMoveUp", "CHMoveDown"}) {
            EXPECT_EQ(ActionNamed(f.window, key)->isVisible(), c.visible) << key;
        }
        EXPECT_TRUE(ActionNamed(f.window, "About")->isVisible());
    }
}

TEST(FrmMain, ALanguageChangeRelabelsEverythingAndClosesTheEditors) {
    MainWindowFixture f;
    f.window.show();
    f.window.CloseCurAllWindows(); // the key window the load opened
    ActionNamed(f.window, "MnuRadioFre")->trigger();
    ASSERT_EQ(f.window.ChildWindows().size(), 1);

    // Picks the second entry of Combo1 and confirms. The callback is registered before mnuLanguage
    // opens the dialog.
    test::WhenShown<FrmSetLanguage>([](FrmSetLanguage* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(1);
        dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    });
    ActionNamed(f.window, "mnuLanguage")->trigger();

    // Only the key window opens again.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QList<QWidget*> open = f.window.ChildWindows();
        return open.size() == 1 && open.front()->objectName() == QStringLiteral("FrmKey");
    }));
    // The second entry is language id 2, both chosen and applied, and it is stored as
    // CurrentLanguage under the language section of mysetup.ini.
    EXPECT_EQ(f.ui.context->state.LanguageId, 2);
    EXPECT_EQ(f.ui.context->state.LanguageApplied, 2);
    const auto mySetup = f.ui.context->state.folders.MySetupFile();
    EXPECT_EQ(ReadProfileString(mySetup, "language", "CurrentLanguage"), "2");

    // Every item, tip and node now reads as the Chinese file says.
    const std::pair<const char*, int> labelled[] = {
        {"mnuFile", msg::MenuFile},
        {"mnuFileOpen", msg::MenuFileOpen},
        {"mnuModelInfo", msg::MenuModelInfo},
        {"MnuRadioFre", msg::MenuRadioFre},
        {"MnuProPassWord", msg::MenuProPassword},
        {"mnuLanguage", msg::MenuLanguage},
        {"mnuWindowCascade", msg::MenuWindowCascade},
        {"mnuHelpAbout", msg::MenuHelpAbout},
    };
    // Matches any character in the main CJK ideograph block, so every label must really be in
    // Chinese and not merely equal to the message text.
    const QRegularExpression hanCharacter(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    for (const auto& [name, id] : labelled) {
        const QString text = ActionNamed(f.window, name)->text();
        EXPECT_EQ(text, T(f.ui, id)) << name;
        EXPECT_TRUE(text.contains(hanCharacter)) << name;
    }
    // The literal checks the tool tip independently of T, so a wrong message lookup cannot hide
    // behind a matching expectation.
    EXPECT_EQ(ActionNamed(f.window, "OpenFile")->toolTip(), QString::fromUtf8("打开数据文件"));
    EXPECT_EQ(ActionNamed(f.window, "CommSet")->toolTip(), T(f.ui, msg::TipCommSet));
    EXPECT_EQ(Node(f.window, QStringLiteral("N2"))->text(0), QString::fromUtf8("可选功能"));
    EXPECT_EQ(Node(f.window, QStringLiteral("N8"))->text(0), T(f.ui, msg::TreeKeys));

    // Choosing the language already in use changes nothing on screen.
    ActionNamed(f.window, "MnuRadioFre")->trigger();
    test::WhenShown<FrmSetLanguage>([](FrmSetLanguage* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    });
    ActionNamed(f.window, "mnuLanguage")->trigger();
    // Two windows remain, the key window and FrmRadio, so confirming the language already in use
    // closed nothing.
    EXPECT_EQ(f.window.ChildWindows().size(), 2);
}

TEST(FrmMain, TheSplitterKeepsThePaneBetweenItsMinimumAndTheClientWidth) {
    MainWindowFixture f;
    f.window.resize(800, 600);
    f.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.window));
    auto* splitter = f.window.splitter();
    auto* handle = f.window.findChild<QSplitterHandle*>(QStringLiteral("CommandMove"));
    auto* pane = f.window.findChild<QWidget*>(QStringLiteral("Picture1"));
    ASSERT_NE(handle, nullptr);
    // The room the splitter has besides its handle, and the widest pane the drag accepts.
    const int client = splitter->width() - splitter->handleWidth();

    // Sends press, move and release straight to the handle, dragging it dx pixels to the right of
    // x = 2, so the pane should grow by dx.
    auto drag = [&](int dx) {
        const QPointF start(2, 10);
        const QPointF end(2 + dx, 10);
        QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        QApplication::sendEvent(handle, &move);
        QApplication::sendEvent(handle, &release);
    };
    // Each case starts from 100 pixels and drags to its target. Targets from kMinimumPaneWidth up
    // to client are taken; one pixel beyond either end leaves the pane at 100.
    const struct {
        int target;
        bool accepted;
    } cases[] = {
        {kMinimumPaneWidth, true},
        {kMinimumPaneWidth - 1, false},
        {client, true},
        {client + 1, false},
        {250, true},
    };
    for (const auto& c : cases) {
        // Resets the pane to 100 pixels, with the rest of the client width on the other side.
        splitter->setSizes({100, client - 100});
        ASSERT_EQ(pane->width(), 100);
        drag(c.target - 100);
        EXPECT_EQ(pane->width(), c.accepted ? c.target : 100) << c.target;
    }
    // A move without the button held does nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(40, 10), handle->mapToGlobal(QPointF(40, 10)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &hover);
    // The last case left the pane at 250, and a move without a button must not change it.
    EXPECT_EQ(pane->width(), 250);

    // The pane's own close button hides it and unchecks its menu item.
    ActionNamed(f.window, "Toolbar1_Close")->trigger();
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(ActionNamed(f.window, "mnuTreeView")->isChecked());
    ActionNamed(f.window, "mnuTreeView")->trigger();
    EXPECT_TRUE(pane->isVisible());
}

TEST(FrmMain, RadioCommandsFollowTheirHooksAndARunningTransfer) {
    MainWindowFixture f;
    int reads = 0;
    int writes = 0;
    bool infoWindowOpenAtStart = true;
    // Setting these hooks is what enables the radio commands.
    f.window.onRead = [&] { ++reads; };
    f.window.onWrite = [&] { ++writes; };
    f.window.onLocalInfo = [&] {
        // Records whether the info window was still open at the moment the hook ran.
        infoWindowOpenAtStart = f.window.ChildWindow(QStringLiteral("FrmRadioInfo")) != nullptr;
    };
    f.window.show();
    ActionNamed(f.window, "ReadRadio")->trigger();
    ActionNamed(f.window, "mnuWriteToRadio")->trigger();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(writes, 1);

    // A running transfer disables all five radio commands and sets a busy override cursor.
    f.window.SetTransferRunning(true);
    for (const char* name :
         {"mnuReadFromRadio", "mnuWriteToRadio", "MnuLocalInfo", "ReadRadio", "WriteRadio"}) {
        EXPECT_FALSE(ActionNamed(f.window, name)->isEnabled()) << name;
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    // Progress appears in Panel1 as the current block and the total.
    f.window.ShowTransferProgress(3, 11);
    EXPECT_EQ(f.window.findChild<QLabel*>(QStringLiteral("Panel1"))->text(),
              QStringLiteral("Block 3 of 11"));
    f.window.SetTransferRunning(false);
    // Ending the transfer removes the override cursor entirely, clears the panel and enables the
    // commands again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f.window.findChild<QLabel*>(QStringLiteral("Panel1"))->text().isEmpty());
    EXPECT_TRUE(ActionNamed(f.window, "WriteRadio")->isEnabled());

    // Local info drops the window of the last read before it reads again.
    f.window.ShowRadioInfo();
    ASSERT_NE(f.window.ChildWindow(QStringLiteral("FrmRadioInfo")), nullptr);
    ActionNamed(f.window, "MnuLocalInfo")->trigger();
    EXPECT_FALSE(infoWindowOpenAtStart);
}

TEST(FrmMain, AnUnexpectedErrorEndsTheRoutineWithItsLabel) {
    MainWindowFixture f;
    // SetCommand replaces the action's handler. The thrown error ends the routine, and the message
    // box shows the routine's label, here frmMain_ plus the action name plus _Click.
    f.window.SetCommand(QStringLiteral("MnuCHHabits"), [] { throw std::runtime_error("broken"); });
    BoxAnswers answers({QMessageBox::Ok});
    ActionNamed(f.window, "MnuCHHabits")->trigger();
    EXPECT_EQ(answers.texts, QStringList{QStringLiteral("frmMain_MnuCHHabits_Click")});
}

} // namespace
} // namespace krv::ui
