// The desktop habits of the main window, with real events: a file on the
// command line, a dropped file, Recent Files, the title's asterisk, the
// tree's keys and the channel table in and out of a spreadsheet.

#include "core/files/codeplug_file.h"
#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "support/ui_fixture.h"
#include "ui/common/message_boxes.h"
#include "ui/document/codeplug_document.h"
#include "ui/lang/frm_set_language.h"
#include "ui/link/frm_pass_word.h"
#include "ui/link/frm_set_comm.h"
#include "ui/shell/desktop_habits.h"
#include "ui/shell/frm_about.h"
#include "ui/shell/frm_main.h"
#include "ui/shell/recent_files.h"
#include "ui/ui_test_helpers.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <QUrl>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace krv::ui {
namespace {

using test::BoxAnswers;
using test::TempInstall;

// Builds the main window, its document and DesktopHabits on one context. Both file dialogs are
// replaced by lambdas that return nextFile, so a test sets nextFile before it triggers Open, Save
// As, Import or Export.
struct Habits {
    // Members are initialised in declaration order, so ui exists before window uses its context,
    // and window exists before document and habits are bound to it.
    Habits() : window(*ui.context), document(*window.document()), habits(*ui.context, window) {
        window.askFileName = [this](FileDialogMode, const QString&) { return nextFile; };
        habits.askCsvFileName = [this](FileDialogMode) { return nextFile; };
        window.show();
    }
    QString Path(const char* name) const {
        return QString::fromStdString((ui.install.Root() / name).string());
    }
    // A codeplug file whose FM preset 8 holds 101.0 MHz.
    QString StoredCodeplug(const char* name) {
        // The copy differs from the working record only in preset index 7, which is what Loaded
        // checks.
        CodeplugRecord stored = ui.context->codeplug.Working;
        stored.FmPresets[7].Empty = 0;
        stored.FmPresets[7].Freq = "10100000";
        EXPECT_TRUE(WriteRecordToFile(Path(name).toStdString(), stored));
        return Path(name);
    }
    bool Loaded() const {
        return ui.context->codeplug.Working.FmPresets[7].Freq.Trimmed() == "10100000";
    }
    // The tooltips hold the full paths, listed in menu order with the newest first.
    QStringList RecentMenu() const {
        QStringList paths;
        for (QAction* action :
             window.findChild<QMenu*>(QStringLiteral("mnuFileRecent"))->actions()) {
            paths << action->toolTip();
        }
        return paths;
    }
    // Sends a real drag-enter and then a drop at the window's centre; the drop is only sent once
    // the enter has been accepted.
    void Drop(const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        EXPECT_TRUE(drop.isAccepted());
    }

    test::UiContext ui;
    frmMain window;
    CodeplugDocument& document;
    DesktopHabits habits;
    QString nextFile;
};

TEST(DesktopHabits, AFileOnTheCommandLineOpensAtStartUp) {
    Habits h;
    const QString shop = h.StoredCodeplug("shop.dat");
    // A leading option such as -style does not stop the file path after it from opening.
    h.habits.OpenFromCommandLine({QStringLiteral("-style"), shop});
    EXPECT_TRUE(h.Loaded());
    EXPECT_FALSE(h.ui.context->state.Untitled);
    // "[*]" is the placeholder Qt fills with the modified mark, and here it is not shown.
    EXPECT_TRUE(h.window.windowTitle().endsWith(QStringLiteral(":shop.dat][*]")));
    EXPECT_FALSE(h.window.isWindowModified());
    EXPECT_EQ(h.RecentMenu(), QStringList{shop});

    // A file that is no codeplug goes through the version-tag test.
    TempInstall::Write(h.Path("bad.dat").toStdString(), std::string(kRecordSize, 'x'));
    BoxAnswers answers({QMessageBox::Ok});
    h.habits.OpenFromCommandLine({h.Path("bad.dat")});
    EXPECT_EQ(answers.texts,
              QStringList{QString::fromStdString(h.ui.context->Text(msg::InvalidVersionTag))});
    // After the failed open, the file that was already open stays current.
    EXPECT_EQ(h.ui.context->state.CurrentFile, shop.toStdString());
}

TEST(DesktopHabits, ADroppedCodeplugOpensAsOpenWould) {
    Habits h;
    const QString shop = h.StoredCodeplug("shop.dat");
    // With changes the save question comes first; Cancel keeps everything.
    h.ui.context->codeplug.Working.Scan[0] ^= 1;
    {
        BoxAnswers answers({QMessageBox::Cancel});
        h.Drop(shop);
        // The drop is handled later, so the test waits until the queued answer has been used.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.AllAnswered(); }));
        EXPECT_EQ(answers.texts,
                  QStringList{QString::fromStdString(h.ui.context->Text(msg::ConfirmSaveChanges))});
    }
    EXPECT_FALSE(h.Loaded());
    {
        // No means do not save, then go on and open the file.
        BoxAnswers answers({QMessageBox::No});
        h.Drop(shop);
        ASSERT_TRUE(QTest::qWaitFor([&] { return h.Loaded(); }));
    }
    EXPECT_EQ(h.ui.context->state.CurrentFile, shop.toStdString());

    // While the radio is being read the document stays.
    h.window.SetTransferRunning(true);
    // While a transfer runs, OpenPath refuses, returns false and keeps the document.
    EXPECT_FALSE(h.window.OpenPath(h.StoredCodeplug("other.dat")));
    h.window.SetTransferRunning(false);

    // Anything but a .dat file is not taken.
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(h.Path("list.csv"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The event is reset first, so only the window's own handler could accept it.
    enter.setAccepted(false);
    QApplication::sendEvent(&h.window, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST(DesktopHabits, RecentFilesFollowSaveAsAndForgetMissingFiles) {
    Habits h;
    for (const char* name : {"a.dat", "b.dat"}) {
        h.nextFile = h.Path(name);
        // Each Save As adds its path to Recent Files, so b.dat, saved last, comes first.
        h.window.findChild<QAction*>(QStringLiteral("mnuFileSaveAs"))->trigger();
    }
    EXPECT_EQ(h.RecentMenu(), (QStringList{h.Path("b.dat"), h.Path("a.dat")}));
    EXPECT_EQ(
        h.window.findChild<QMenu*>(QStringLiteral("mnuFileRecent"))->actions().front()->text(),
        QStringLiteral("&1 b.dat"));
    // Nine more entries overflow the list, which keeps only kRecentFileCount of them.
    for (int k = 0; k < 9; ++k) {
        h.habits.recentFiles().Add(h.Path("many.dat") + QString::number(k));
    }
    EXPECT_EQ(h.RecentMenu().size(), kRecentFileCount);

    // A file that has gone is named and removed.
    h.habits.recentFiles().Add(h.Path("a.dat"));
    std::filesystem::remove(h.Path("a.dat").toStdString());
    BoxAnswers answers({QMessageBox::Ok});
    h.window.findChild<QAction*>(QStringLiteral("mnuFileRecent_0"))->trigger();
    ASSERT_EQ(answers.texts.size(), 1);
    // The message ends with the missing path, and the entry is then dropped from the menu.
    EXPECT_TRUE(answers.texts.front().endsWith(h.Path("a.dat")));
    EXPECT_FALSE(h.RecentMenu().contains(h.Path("a.dat")));

    // Choosing one that exists opens it.
    const QString shop = h.StoredCodeplug("shop.dat");
    // The existing file goes to the front, so the same first menu item now opens it.
    h.habits.recentFiles().Add(shop);
    h.window.findChild<QAction*>(QStringLiteral("mnuFileRecent_0"))->trigger();
    EXPECT_TRUE(h.Loaded());
}

TEST(DesktopHabits, TheTitleShowsAnAsteriskUntilSaved) {
    Habits h;
    EXPECT_FALSE(h.window.isWindowModified());
    // A change made through the document marks the window as modified at once.
    h.document.change(QStringLiteral("Scan"), [](CodeplugRecord& record) { record.Scan[0] ^= 1; });
    EXPECT_TRUE(h.window.isWindowModified());
    EXPECT_EQ(h.window.findChild<QAction*>(QStringLiteral("mnuFileSave"))->shortcut(),
              QKeySequence(QKeySequence::Save));
    h.nextFile = h.Path("saved.dat");
    h.window.findChild<QAction*>(QStringLiteral("mnuFileSave"))->trigger(); // untitled: Save As
    EXPECT_FALSE(h.window.isWindowModified());

    // A change an editor writes directly shows after the input event.
    h.ui.context->codeplug.Working.Scan[1] ^= 1;
    QTest::keyClick(&h.window, Qt::Key_Shift);
    EXPECT_TRUE(QTest::qWaitFor([&] { return h.window.isWindowModified(); }));
    {
        // Saving the file, which already has a name, raises one box here, answered Ok.
        BoxAnswers answers({QMessageBox::Ok});
        h.window.findChild<QAction*>(QStringLiteral("mnuFileSave"))->trigger();
    }
    EXPECT_FALSE(h.window.isWindowModified());
}

TEST(DesktopHabits, TheExitQuestionsYesSavesWithoutASecondQuestion) {
    Habits h;
    h.nextFile = h.Path("saved.dat");
    h.window.findChild<QAction*>(QStringLiteral("mnuFileSaveAs"))->trigger();
    h.ui.context->codeplug.Working.Scan[0] ^= 1;
    // A single Yes to the exit question must save to the named file; the count of one shows that
    // no second box appeared.
    BoxAnswers answers({QMessageBox::Yes});
    EXPECT_TRUE(h.window.close());
    EXPECT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(ReadRecordFromFile(h.Path("saved.dat").toStdString())->Scan,
              h.ui.context->codeplug.Working.Scan);
}

TEST(DesktopHabits, TheTreeOpensItsNodeWithEnterOrSpace) {
    Habits h;
    auto* tree = h.window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QTreeWidgetItem* fmRadio = nullptr;
    // The FM radio node is found by its UserRole tag "N3" among the children of the first
    // top-level item.
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i) {
        if (tree->topLevelItem(0)->child(i)->data(0, Qt::UserRole).toString() ==
            QLatin1String("N3")) {
            fmRadio = tree->topLevelItem(0)->child(i);
        }
    }
    ASSERT_NE(fmRadio, nullptr);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // The window is closed before each key, so only that key can reopen it.
        h.window.CloseByName(QStringLiteral("FrmRadio"));
        ASSERT_EQ(h.window.ChildWindow(QStringLiteral("FrmRadio")), nullptr);
        tree->setCurrentItem(fmRadio);
        QTest::keyClick(tree, key);
        EXPECT_NE(h.window.ChildWindow(QStringLiteral("FrmRadio")), nullptr) << key;
    }
}

TEST(DesktopHabits, ChannelsGoOutAndComeBackAsOneUndoStep) {
    Habits h;
    const CodeplugRecord before = h.ui.context->codeplug.Working;
    h.nextFile = h.Path("channels.csv");
    h.window.findChild<QAction*>(QStringLiteral("mnuFileExportChannels"))->trigger();
    // Export writes the file through the stubbed name, and the file starts with the channel
    // table's header.
    const auto exported = ReadTextFile(h.Path("channels.csv").toStdString());
    ASSERT_TRUE(exported);
    EXPECT_TRUE(exported->starts_with("Number,RxFreq,TxFreq,"));

    // The import has only Number, RxFreq and Name columns; the names must arrive, and the message
    // must mention 476.9.
    TempInstall::Write(h.Path("names.csv").toStdString(),
                       "Number,RxFreq,Name\r\n1,476.425,HOME\r\n2,476.9,CALL\r\n");
    h.nextFile = h.Path("names.csv");
    {
        // The plan's frequency stays, and says so in one window.
        BoxAnswers answers({QMessageBox::Ok});
        h.window.findChild<QAction*>(QStringLiteral("mnuFileImportChannels"))->trigger();
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_TRUE(answers.texts.front().contains(QStringLiteral("476.9")))
            << answers.texts.front().toStdString();
    }
    const CodeplugRecord& working = h.ui.context->codeplug.Working;
    EXPECT_EQ(working.Channels[0].Name.Trimmed(), "HOME");
    EXPECT_EQ(working.Channels[1].Name.Trimmed(), "CALL");
    // The whole import is one undo command, and undoing it restores the exact earlier record.
    EXPECT_EQ(h.document.undoStack()->count(), 1);
    EXPECT_TRUE(h.window.isWindowModified());
    h.document.undoStack()->undo();
    EXPECT_TRUE(h.ui.context->codeplug.Working == before);

    // A refused file changes nothing and says where.
    TempInstall::Write(h.Path("bad.csv").toStdString(),
                       "Number,RxFreq\r\n1,476.425\r\n1,476.45\r\n");
    h.nextFile = h.Path("bad.csv");
    BoxAnswers answers({QMessageBox::Ok});
    h.window.findChild<QAction*>(QStringLiteral("mnuFileImportChannels"))->trigger();
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts.front().startsWith(QStringLiteral("Line 3, column 1")))
        << answers.texts.front().toStdString();
    EXPECT_TRUE(h.ui.context->codeplug.Working == before);
}

TEST(DesktopHabits, AMessageBoxIsWideEnoughForItsTitle) {
    test::UiContext ui;
    int width = 0;
    int titleWidth = 0;
    // A zero-delay timer runs once the modal Ask has started its event loop; it measures the
    // visible box and its title, then closes the box.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget);
                box != nullptr && box->isVisible()) {
                width = box->width();
                titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
                box->accept();
            }
        }
    });
    // The long title is the reason for the check: the box must be at least as wide as this title's
    // text.
    Ask(*ui.context, nullptr, QStringLiteral("OK?"), QMessageBox::Question, QMessageBox::Ok,
        QStringLiteral("KRV26T Programming Software, a long title"));
    EXPECT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth);
}

TEST(DesktopHabits, SmallFixedDialogsOfferNoMaximise) {
    test::UiContext ui;
    FrmSetComm port(*ui.context);
    FrmPassWord password(*ui.context);
    FrmSetLanguage language(*ui.context);
    frmAbout about(*ui.context);
    // For each of the four dialogs, the window flags must allow customising, give a close button
    // and offer no maximise.
    for (QDialog* dialog : std::initializer_list<QDialog*>{&port, &password, &language, &about}) {
        const Qt::WindowFlags flags = dialog->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << dialog->objectName().toStdString();
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint))
            << dialog->objectName().toStdString();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint))
            << dialog->objectName().toStdString();
    }
}

} // namespace
} // namespace krv::ui
