/*
 * Builds and runs the main window: menus, toolbar, tree pane and status bar are made once in the
 * constructor, and every command lives in commands_ under its menu item's name, so menu items,
 * toolbar buttons and later SetCommand calls reach the same handler through RunCommand. Child
 * editors come from factories_ registered by name and open in the client area through OpenOrFocus.
 * RefreshCommandStates derives each command's availability from these two tables, the radio
 * callbacks and the transfer flag. Channel commands are deferred to the event loop, confirmed per
 * the habits and applied through the document as one undo step, and file commands ask about
 * unsaved changes before the document is replaced or the window closes.
 */
#include "ui/shell/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "core/channels/list_operations.h"
#include "core/lang/message_ids.h"
#include "core/shell/document_file.h"
#include "core/shell/settings_files.h"
#include "core/versions/version_table.h"
#include "io/program_folder.h"
#include "ui/channels/frm_ch_batch.h"
#include "ui/channels/frm_ch_info_edit.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/check/frm_check_codeplug.h"
#include "ui/common/captions.h"
#include "ui/common/child_window.h"
#include "ui/common/help_file.h"
#include "ui/common/message_boxes.h"
#include "ui/common/routine_guard.h"
#include "ui/common/toolkit_language.h"
#include "ui/document/codeplug_document.h"
#include "ui/factory/frm_hex.h"
#include "ui/factory/frm_test_data.h"
#include "ui/features/feature_windows.h"
#include "ui/lang/frm_set_language.h"
#include "ui/link/frm_pass_word.h"
#include "ui/link/frm_set_comm.h"
#include "ui/model/frm_model_info.h"
#include "ui/model/frm_radio.h"
#include "ui/model/frm_radio_info.h"
#include "ui/shell/frm_about.h"
#include "ui/shell/frm_habits.h"
#include "ui/shell/pane_splitter.h"
#include "ui/shell/recent_files.h"

namespace krv::ui {
namespace {

// The client area. Its preferred size is its own, not its windows': the main
// window takes its size from the saved placement, and a window larger than
// the area scrolls into view. Qt's area would ask every window's frame, which
// lays its title out again, each time the main window's layout asks, dozens
// of times while the window is built.
class ClientArea final : public QMdiArea {
  public:
    using QMdiArea::QMdiArea;

    // Counts the area's ancestors and shrinks the virtual desktop by three times one more than
    // that count. Example: inside the splitter inside the main window the depth is 2, so scale is
    // 9 and a 1920×1080 desktop gives 426×240; with no primary screen the base class's hint is
    // used instead.
    QSize sizeHint() const override {
        int depth = 0;
        for (const QWidget* above = parentWidget(); above != nullptr;
             above = above->parentWidget()) {
            ++depth;
        }
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            return QMdiArea::sizeHint();
        }
        const int scale = 3 * (depth + 1);
        const QSize desktop = screen->virtualSize();
        return {desktop.width() * 2 / scale, desktop.height() * 2 / scale};
    }
};

// The per-user store is keyed by the application title, as the placement
// always has been.
QSettings PlacementStore(const AppContext& context) {
    // An INI store in the user's scope, whose application name is the message table's title text.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KRV26T"),
                     Text(context, msg::AppTitle));
}

// The value is read as text and parsed as a whole number; a missing key or text such as "abc"
// returns the fallback.
int TwipsOf(const QSettings& store, const char* key, int fallback) {
    bool ok = false;
    int value = store.value(QLatin1String(key)).toString().toInt(&ok);
    return ok ? value : fallback;
}

// The style's own icon is built only when the theme lacks one: building it
// costs more than the whole rest of the window.
QIcon ThemeIcon(const QStyle* style, const char* name, QStyle::StandardPixmap fallback) {
    const QString themeName = QLatin1String(name);
    return QIcon::hasThemeIcon(themeName) ? QIcon::fromTheme(themeName)
                                          : style->standardIcon(fallback);
}

// The toolbar by position: key, tip, theme icon, fallback icon; an empty key
// is a separator.
struct ToolButton {
    const char* key;
    int tip;
    const char* icon;
    QStyle::StandardPixmap fallback;
};
// Positions matter: toolButtons_ keeps one entry per row here, separators included, and
// BuildToolBar, ShowCHInfo and Change_Language address buttons by these indices (Print at 4, its
// separator at 5, the hex tool at 20).
constexpr ToolButton kToolButtons[] = {
    {"NewFile", msg::TipNewFile, "document-new", QStyle::SP_FileIcon},
    {"OpenFile", msg::TipOpenFile, "document-open", QStyle::SP_DialogOpenButton},
    {"SaveFile", msg::TipSaveFile, "document-save", QStyle::SP_DialogSaveButton},
    {"", 0, "", QStyle::SP_CustomBase},
    {"Print", msg::TipPrint, "document-print", QStyle::SP_FileDialogDetailedView},
    {"", 0, "", QStyle::SP_CustomBase},
    {"ReadRadio", msg::TipReadRadio, "network-receive", QStyle::SP_ArrowDown},
    {"CommSet", msg::TipCommSet, "modem", QStyle::SP_ComputerIcon},
    {"WriteRadio", msg::TipWriteRadio, "network-transmit", QStyle::SP_ArrowUp},
    {"", 0, "", QStyle::SP_CustomBase},
    {"CHCut", msg::TipChCut, "edit-cut", QStyle::SP_DialogDiscardButton},
    {"CHCopy", msg::TipChCopy, "edit-copy", QStyle::SP_FileDialogContentsView},
    {"CHPaste", msg::TipChPaste, "edit-paste", QStyle::SP_DialogApplyButton},
    {"", 0, "", QStyle::SP_CustomBase},
    {"CHInsert", msg::TipChInsert, "list-add", QStyle::SP_FileDialogNewFolder},
    {"CHDelete", msg::TipChDelete, "edit-delete", QStyle::SP_TrashIcon},
    {"CHMoveUp", msg::TipChMoveUp, "go-up", QStyle::SP_ArrowUp},
    {"CHMoveDown", msg::TipChMoveDown, "go-down", QStyle::SP_ArrowDown},
    {"", 0, "", QStyle::SP_CustomBase},
    {"About", msg::TipAbout, "help-about", QStyle::SP_MessageBoxInformation},
    {"BtnHex", 0, "accessories-text-editor", QStyle::SP_FileDialogInfoView},
};
// Guards those fixed indices: adding or removing a row fails here instead of silently shifting
// which buttons are hidden or tipped.
static_assert(std::size(kToolButtons) == 21);

// What each toolbar key does: the menu item it stands for.
constexpr std::pair<const char*, const char*> kToolCommands[] = {
    {"NewFile", "mnuFileNew"},         {"OpenFile", "mnuFileOpen"},
    {"SaveFile", "mnuFileSave"},       {"Print", "mnuFilePrint"},
    {"ReadRadio", "mnuReadFromRadio"}, {"CommSet", "mnuComm"},
    {"WriteRadio", "mnuWriteToRadio"}, {"CHCut", "MnuCHCut"},
    {"CHCopy", "MnuCHCopy"},           {"CHPaste", "MnuCHPaste"},
    {"CHInsert", "MnuCHInsert"},       {"CHDelete", "MnuCHDelete"},
    {"CHMoveUp", "MnuCHMoveUp"},       {"CHMoveDown", "MnuCHMoveDown"},
    {"About", "mnuHelpAbout"},         {"BtnHex", "BtnHex"},
};

// The radio commands, which a running transfer disables.
constexpr const char* kRadioCommands[] = {"mnuReadFromRadio", "mnuWriteToRadio", "MnuLocalInfo"};
// Commands that replace the document, off while a transfer runs so that a
// read cannot be thrown away halfway.
constexpr const char* kDocumentCommands[] = {"mnuFileNew", "mnuFileOpen", "MnuInit",
                                             "mnuModelInfo"};

// Tree nodes: key, label, the window a click opens.
struct TreeNode {
    const char* key;
    int label;
    const char* window;
};
// EnableTreeNodes pairs the root's children with these rows by position, so the order of rows is
// the order of nodes in the pane.
constexpr TreeNode kTreeNodes[] = {
    {"N1", msg::MenuChannelInfo, "frmCommChInfo"},
    {"N2", msg::TreeOptFeatures, "FrmOptFeatures"},
    {"N3", msg::TreeFmRadio, "FrmRadio"},
    {"N8", msg::TreeKeys, "FrmKey"},
};

// Each tree item stores its key under this role; TreeView1_NodeClick looks the key up again in
// kTreeNodes.
constexpr int kNodeKeyRole = Qt::UserRole;

// The channel commands: menu item, toolbar key, command.
struct ChannelCommandItem {
    const char* item;
    const char* key;
    ChannelCommand command;
};
// Row i must line up with the i-th entry of the states array in UpdateChannelCommands, whose
// static_assert checks the count.
constexpr ChannelCommandItem kChannelCommands[] = {
    {"MnuCHCut", "CHCut", ChannelCommand::Cut},
    {"MnuCHCopy", "CHCopy", ChannelCommand::Copy},
    {"MnuCHPaste", "CHPaste", ChannelCommand::Paste},
    {"MnuCHInsert", "CHInsert", ChannelCommand::Insert},
    {"MnuCHDelete", "CHDelete", ChannelCommand::Delete},
    {"MnuCHMoveUp", "CHMoveUp", ChannelCommand::MoveUp},
    {"MnuCHMoveDown", "CHMoveDown", ChannelCommand::MoveDown},
};

// The undo step each changing channel command makes.
struct ChannelStepName {
    ChannelCommand command;
    int text;
    bool tipWithNumber;
};
// Copy has no row: it changes only the clipboard, so it makes no undo step, and RunChannelCommand
// handles it before naming a step.
constexpr ChannelStepName kChannelStepNames[] = {
    {ChannelCommand::Cut, msg::StepCutChannel, false},
    {ChannelCommand::Paste, msg::StepPasteChannel, false},
    {ChannelCommand::Insert, msg::StepInsertChannel, false},
    {ChannelCommand::Delete, msg::StepDeleteChannel, false},
    {ChannelCommand::MoveUp, msg::TipChMoveUp, true},
    {ChannelCommand::MoveDown, msg::TipChMoveDown, true},
};

// Read and written through PlacementStore, so the all-columns choice is kept between runs.
const QString kAllChannelColumnsKey = QStringLiteral("Settings/AllChannelColumns");

} // namespace

frmMain::frmMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), notifier_(context, this),
      document_(new CodeplugDocument(context, this)), mdiArea_(new ClientArea(this)),
      newDocTimer_(new QTimer(this)) {
    // The notifier is handed to the document before any signal can fire; historyChanged then
    // relabels Undo and Redo, and fileChanged redraws the title and the modified flag.
    document_->setNotifier(&notifier_);
    connect(document_, &CodeplugDocument::historyChanged, this, &frmMain::UpdateUndoActions);
    connect(document_, &CodeplugDocument::fileChanged, this, &frmMain::ShowMainTxt);
    setObjectName(QStringLiteral("frmMain"));
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    mdiArea_->setMinimumWidth(1); // the pane may take the whole client width
    // A child larger than the client area scrolls into view instead of
    // making the main window's minimum size its own.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // A zero-interval single-shot timer: LoadNewDoc starts it so the new document is built from
    // the event loop, after the command that asked has returned.
    newDocTimer_->setObjectName(QStringLiteral("NewDocTimer"));
    newDocTimer_->setSingleShot(true);
    newDocTimer_->setInterval(0);
    connect(newDocTimer_, &QTimer::timeout, this, [this] {
        RunCommand(QStringLiteral("NewDocTimer_Timer"), [this] { FinishNewDocument(); });
    });

    // The document commands go through these callables (AskToSaveChanges through saveDocument,
    // HasUnsavedChanges through isDirty, Open and SaveAs through askFileName, HandOverTo through
    // endProgram), so each can be reassigned without touching those commands.
    isDirty = [this] { return DocumentIsDirty(context_); };
    saveDocument = [this] { return SaveQuietly(); };
    askFileName = [this](FileDialogMode mode, const QString& preset) {
        return AskFileNameWithDialog(mode, preset);
    };
    endProgram = [] { QCoreApplication::exit(0); };

    // The window icon comes from the theme, falling back to the style's computer icon; LoadTree
    // and OpenOrFocus reuse it for the tree's root and every child frame.
    setWindowIcon(ThemeIcon(style(), "pda", QStyle::SP_ComputerIcon));
    // BuildMenus must come first: it registers the channel items with empty handlers, which this
    // loop then replaces with RequestChannelCommand.
    BuildMenus();
    for (const ChannelCommandItem& item : kChannelCommands) {
        commands_.insert(QLatin1String(item.item),
                         [this, command = item.command] { RequestChannelCommand(command); });
    }
    BuildToolBar();
    BuildPane();
    BuildStatusBar();
    RestorePlacement();

    // Each factory registered here makes its menu item and tree node available; until loaded_ is
    // set below, SetChildWindow does not refresh the command states.
    SetChildWindow(QStringLiteral("FrmRadio"), [this] {
        return new FrmRadio(context_, [this] { return FeatureChannelsWindow(); });
    });
    SetChildWindow(QStringLiteral("FrmRadioInfo"), [this] { return new FrmRadioInfo(context_); });
    RegisterFeatureWindows(*this, *document_);
    SetChildWindow(QStringLiteral("FrmCheckCodeplug"),
                   [this] { return new FrmCheckCodeplug(*document_); });
    // Each time the grid opens it is wired to the channel menu and the edit window, and Batch is
    // shown or hidden for the current band.
    SetChildWindow(QStringLiteral("frmCommChInfo"), [this] {
        auto* grid = new frmCommChInfo(*document_);
        ConnectChannelGrid(grid);
        // The 80-channel band's channels are a fixed plan: no batch runs there.
        actions_.value(QStringLiteral("MnuCHBatch"))
            ->setVisible(!context_.state.Band.IsFixedPlan());
        return grid;
    });
    // The edit window starts on the grid's current channel, or on channel 1 when no grid is open.
    SetChildWindow(QStringLiteral("FrmCHInfoEdit"), [this] {
        frmCommChInfo* grid = ChannelGrid();
        auto* window = new FrmCHInfoEdit(*document_, grid != nullptr ? grid->CurrentChannel() : 1);
        ConnectChannelEditWindow(grid, window);
        return window;
    });
    // Paste gets the paste question; every other command that asks (Cut and Delete) gets the
    // delete question.
    confirmChannelCommand = [this](ChannelCommand command) {
        return ConfirmChannelCommand(
            context_, command == ChannelCommand::Paste ? ConfirmMode::Paste : ConfirmMode::Delete,
            this);
    };

    // The window's load: label it, show the document start-up created, and
    // keep the channel-edit commands hidden.
    Change_Language();
    // If no FrmKey factory has been registered, OpenOrFocus returns nullptr and nothing opens.
    OpenOrFocus(QStringLiteral("FrmKey"));
    ShowMainTxt();
    // ShowCHInfo(false) hides the channel menu and its toolbar buttons until a caller shows them.
    ShowCHInfo(false);
    // loaded_ is set before the single full refresh, so from here on each SetChildWindow or
    // SetCommand refreshes the states itself.
    loaded_ = true;
    RefreshCommandStates();
    // The pane starts wide enough for its node texts in this language.
    tree_->resizeColumnToContents(0);
    // Example: a column of 150 pixels with a 1-pixel frame gives 150 + 2 + 12 = 164, raised to the
    // 180 minimum; anything above 320 is capped at 320.
    const int treeWidth = tree_->columnWidth(0) + 2 * tree_->frameWidth() + 12;
    splitter_->setSizes({std::clamp(treeWidth, 180, 320), 600});
}

frmMain::~frmMain() {
    // The editors go while this window is whole: closing one may still
    // write a pending edit, and the window follows the document. A window
    // that was closed but not yet deleted by the event loop goes too: it
    // still follows the document, which is destroyed before the client
    // area (it was made first).
    document_->disconnect(this);
    qDeleteAll(
        mdiArea_->viewport()->findChildren<QMdiSubWindow*>(QString(), Qt::FindDirectChildrenOnly));
    SetTransferRunning(false); // never leave the busy cursor behind
}

// ----------------------------------------------------------------------------
// Building the window

QAction* frmMain::AddAction(QMenu* menu, const char* name, int label, const QKeySequence& shortcut,
                            std::function<void()> handler) {
    // The action is found by name in actions_, relabelled from labels_ only when label is
    // non-zero, and its handler is looked up in commands_ at the moment it fires, so a later
    // insert under the same name replaces what it does. A null handler leaves the name present but
    // empty, which RefreshCommandStates reads as disabled.
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    actions_.insert(action->objectName(), action);
    if (label != 0) {
        labels_.insert(action->objectName(), label);
    }
    commands_.insert(action->objectName(), std::move(handler));
    // RunRoutine gets the name with _Click appended, for example mnuFileSave_Click.
    connect(action, &QAction::triggered, this, [this, name = action->objectName()] {
        RunCommand(name + QStringLiteral("_Click"), [this, name] {
            if (auto command = commands_.value(name)) {
                command();
            }
        });
    });
    menu->addAction(action);
    return action;
}

// Its command opens or focuses the named window; the entry in windowOfAction_ makes
// RefreshCommandStates enable it by the window's factory rather than by its handler.
QAction* frmMain::AddWindowAction(QMenu* menu, const char* name, int label, const char* window) {
    const QString windowName = QLatin1String(window);
    QAction* action = AddAction(menu, name, label, {}, nullptr);
    commands_.insert(action->objectName(), [this, windowName] { OpenOrFocus(windowName); });
    windowOfAction_.insert(action->objectName(), windowName);
    return action;
}

void frmMain::AddWriteSafeguardItems(QMenu* settings) {
    // setting is a pointer to a bool member of AppState, so one lambda serves both items; Qt has
    // already toggled the check when the handler runs, and the new value is stored at once.
    auto addCheck = [&](const char* name, int label, bool AppState::*setting) {
        QAction* item = AddAction(settings, name, label, {}, nullptr);
        item->setCheckable(true);
        item->setChecked(context_.state.*setting);
        commands_.insert(item->objectName(), [this, item, setting] {
            context_.state.*setting = item->isChecked();
            StoreWriteSafeguards(context_.state);
        });
    };
    addCheck("mnuVerifyAfterWrite", msg::MenuVerifyAfterWrite, &AppState::VerifyAfterWrite);
    addCheck("mnuKeepCopyBeforeWriting", msg::MenuKeepCopyBeforeWriting,
             &AppState::KeepCopyBeforeWriting);
}

void frmMain::BuildMenus() {
    QMenuBar* bar = menuBar();
    // Each menu's own action is registered under the menu's name, so Change_Language relabels the
    // title and ShowCHInfo can hide the whole channel menu.
    auto addMenu = [&](const char* name, int label) {
        QMenu* menu = bar->addMenu(QString());
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        actions_.insert(menu->objectName(), menu->menuAction());
        labels_.insert(menu->objectName(), label);
        return menu;
    };

    QMenu* file = addMenu("mnuFile", msg::MenuFile);
    AddAction(file, "mnuFileNew", msg::MenuFileNew, QKeySequence(Qt::CTRL | Qt::Key_N),
              [this] { New(); });
    AddAction(file, "mnuFileOpen", msg::MenuFileOpen, QKeySequence(Qt::CTRL | Qt::Key_O),
              [this] { Open(); });
    AddAction(file, "mnuFileSave", msg::MenuFileSave, QKeySequence::Save, [this] { Save(); });
    AddAction(file, "mnuFileSaveAs", msg::MenuFileSaveAs, QKeySequence::SaveAs,
              [this] { SaveAs(); });
    file->addSeparator();
    // Printing was never offered; the item stays for the layout of the menu.
    AddAction(file, "mnuFilePrint", msg::MenuFilePrint, {}, [] {
    })->setVisible(context_.state.PrintEnabled);
    file->addSeparator();
    AddAction(file, "mnuFileExit", msg::MenuFileExit, {}, [this] { close(); });

    QMenu* model = addMenu("mnuModel", msg::MenuModel);
    // Changing the model may close the other editors and start a new document, through the two
    // callbacks handed to the dialog.
    AddAction(model, "mnuModelInfo", msg::MenuModelInfo, {}, [this] {
        ModelChangeActions actions;
        actions.closeOtherWindows = [this] { CloseCurAllWindows(); };
        actions.startNewDocument = [this] { LoadNewDoc(); };
        FrmModelInfo window(context_, actions, this);
        window.exec();
    });

    // The channel commands are reached through the channel grid's context
    // menu, which pops this menu up; in the menu bar it never shows, so its
    // shortcuts must not reach other windows' text boxes.
    channelEditMenu_ = addMenu("MnuCHEdit", msg::MenuChEdit);
    const struct {
        const char* name;
        int label;
        QKeySequence shortcut;
    } channelItems[] = {
        {"MnuCHCut", msg::MenuChCut, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"MnuCHCopy", msg::MenuChCopy, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"MnuCHPaste", msg::MenuChPaste, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"MnuCHInsert", msg::MenuChInsert, QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"MnuCHDelete", msg::MenuChDelete, QKeySequence(Qt::Key_Delete)},
        {"MnuCHMoveUp", msg::MenuChMoveUp, QKeySequence(Qt::CTRL | Qt::Key_U)},
        {"MnuCHMoveDown", msg::MenuChMoveDown, QKeySequence(Qt::CTRL | Qt::Key_D)},
    };
    for (const auto& item : channelItems) {
        QAction* action =
            AddAction(channelEditMenu_, item.name, item.label, item.shortcut, nullptr);
        // The grid carries these too: their keys act while it or one of its
        // lists has the focus; its text boxes keep the keys for their text.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A separator follows Paste, setting the clipboard commands apart from Insert, Delete and
        // the moves.
        if (std::string_view(item.name) == "MnuCHPaste") {
            channelEditMenu_->addSeparator();
        }
    }

    QMenu* edit = addMenu("mnuEdit", msg::MenuEdit);
    // Undo and redo name the step; their texts follow the history.
    AddAction(edit, "mnuEditUndo", 0, QKeySequence(Qt::CTRL | Qt::Key_Z), [this] {
        CommitPendingEdits();
        document_->undoStack()->undo();
    });
    AddAction(edit, "mnuEditRedo", 0, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
              [this] {
                  CommitPendingEdits();
                  document_->undoStack()->redo();
              })
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addSeparator();
    AddWindowAction(edit, "mnuChannelInfo", msg::MenuChannelInfo, "frmCommChInfo");
    edit->addSeparator();
    AddWindowAction(edit, "mnuOptFeature", msg::MenuOptFeature, "FrmOptFeatures");
    AddWindowAction(edit, "MnuRadioFre", msg::MenuRadioFre, "FrmRadio");
    AddWindowAction(edit, "MnuDTMF", msg::MenuDtmf, "FrmDTMF");
    AddWindowAction(edit, "MnuKey", msg::MenuKey, "FrmKey");
    AddWindowAction(edit, "MnuScan", msg::MenuScan, "FrmScan");
    AddWindowAction(edit, "MnuAlert", msg::MenuAlert, "FrmAlert");
    // MnuTestFre has no handler, so RefreshCommandStates keeps it disabled as well as hidden.
    AddAction(edit, "MnuTestFre", msg::MenuTestFre, {}, nullptr)->setVisible(false);
    AddAction(edit, "mnuTestData", msg::MenuTestData, {}, [this] {
        FrmTestData window(context_, this);
        window.exec();
    })->setVisible(context_.factory.TestDataMode);
    edit->addSeparator();
    AddWindowAction(edit, "mnuEmbeddedMsg", msg::MenuEmbeddedMsg, "FrmEmbMsg");
    AddAction(edit, "MnuLocalInfo", msg::MenuLocalInfo, {}, [this] {
        // The window is always loaded afresh after a read.
        CloseByName(QStringLiteral("FrmRadioInfo"));
        if (onLocalInfo) {
            onLocalInfo();
        }
    });
    edit->addSeparator();
    AddAction(edit, "MnuCHBatch", msg::MenuChBatch, {}, [this] {
        CommitPendingEdits(); // a value still typed in the grid is part of what the run changes
        FrmCHBatch window(context_, *document_, this);
        window.exec();
    });
    // The codeplug check lists what the editors would show or store
    // differently, with one correction for all of it.
    AddWindowAction(edit, "mnuCheckCodeplug", msg::MenuCheckCodeplug, "FrmCheckCodeplug");

    QMenu* program = addMenu("mnuProgram", msg::MenuProgram);
    AddAction(program, "mnuReadFromRadio", msg::MenuReadFromRadio,
              QKeySequence(Qt::CTRL | Qt::Key_R), [this] {
                  if (onRead) {
                      onRead();
                  }
              });
    AddAction(program, "mnuWriteToRadio", msg::MenuWriteToRadio, QKeySequence(Qt::CTRL | Qt::Key_W),
              [this] {
                  // A value still typed in an editor is committed first, so the write sends it.
                  CommitPendingEdits();
                  if (onWrite) {
                      onWrite();
                  }
              });
    AddAction(program, "MnuProPassWord", msg::MenuProPassword, QKeySequence(Qt::CTRL | Qt::Key_P),
              [this] {
                  FrmPassWord window(context_, this);
                  window.exec();
              });

    QMenu* settings = addMenu("mnuSet", msg::MenuSet);
    AddAction(settings, "mnuComm", msg::MenuComm, {}, [this] {
        FrmSetComm window(context_, this);
        // Only an accepted port dialog redraws the model and port panels.
        if (window.exec() == QDialog::Accepted) {
            ShowStatusPanels();
        }
    });
    AddAction(settings, "mnuLanguage", msg::MenuLanguage, {}, [this] {
        FrmSetLanguage window(context_, this);
        window.exec();
        // The main window is active again now the language window is gone.
        CheckLanguageChange();
    });
    // Checked while tracing is on: choosing it again switches tracing off.
    QAction* trace = AddAction(settings, "mnuSerialTrace", msg::MenuSerialTrace, {}, nullptr);
    trace->setCheckable(true);
    trace->setChecked(!context_.state.SerialTraceFile.empty());
    // Qt toggles the check before this runs; the handler sets it again from the state, so a
    // cancelled file dialog, which returns an empty name, leaves tracing off and the item
    // unchecked.
    commands_.insert(trace->objectName(), [this, trace] {
        if (context_.state.SerialTraceFile.empty()) {
            const QString chosen =
                askTraceFile ? askTraceFile()
                             : QFileDialog::getSaveFileName(this, trace->text().remove('&'));
            context_.state.SerialTraceFile = chosen.toStdString();
        } else {
            context_.state.SerialTraceFile.clear();
        }
        trace->setChecked(!context_.state.SerialTraceFile.empty());
        StoreSerialTrace(context_.state);
    });
    AddWriteSafeguardItems(settings);
    // Init reuses New, with its save and confirmation questions.
    AddAction(settings, "MnuInit", msg::MenuInit, {}, [this] { New(); });
    settings->addSeparator();
    AddAction(settings, "MnuCHHabits", msg::MenuChHabits, QKeySequence(Qt::CTRL | Qt::Key_H),
              [this] {
                  CommitPendingEdits();
                  // The habits window opens after the event that asked for it
                  // has returned, as every channel command does.
                  QTimer::singleShot(0, this, [this] {
                      RunCommand(QStringLiteral("TimerCHEdit_Timer"), [this] {
                          // Only a changed transmit-column mode is broadcast; the grid and the
                          // edit window re-show their transmit frequencies through the connections
                          // made when they open.
                          if (RunHabitsAction(context_, this)) {
                              emit transmitModeChanged(context_.state.habits.UseOffsetFrequency);
                          }
                      });
                  });
              });

    QMenu* view = addMenu("mnuView", msg::MenuView);
    QAction* treeView = AddAction(view, "mnuTreeView", msg::MenuTreeView, {}, nullptr);
    treeView->setCheckable(true);
    treeView->setChecked(true);
    commands_.insert(treeView->objectName(),
                     [this, treeView] { pane_->setVisible(treeView->isChecked()); });
    QAction* allColumns =
        AddAction(view, "mnuViewAllChannelColumns", msg::MenuViewAllChannelColumns, {}, nullptr);
    allColumns->setCheckable(true);
    // The saved choice is read once here; ConnectChannelGrid applies it to each grid as it opens.
    allColumns->setChecked(PlacementStore(context_).value(kAllChannelColumnsKey).toBool());
    // The choice is stored on each change and applied at once to an open grid.
    commands_.insert(allColumns->objectName(), [this, allColumns] {
        PlacementStore(context_).setValue(kAllChannelColumnsKey, allColumns->isChecked());
        if (frmCommChInfo* grid = ChannelGrid()) {
            grid->SetAllColumnsVisible(allColumns->isChecked());
        }
    });
    view->addSeparator();
    QAction* toolbarView = AddAction(view, "mnuViewToolbar", msg::MenuViewToolbar, {}, nullptr);
    toolbarView->setCheckable(true);
    toolbarView->setChecked(true);
    commands_.insert(toolbarView->objectName(),
                     [this, toolbarView] { toolBar_->setVisible(toolbarView->isChecked()); });
    QAction* statusView = AddAction(view, "mnuViewStatusBar", msg::MenuViewStatusBar, {}, nullptr);
    statusView->setCheckable(true);
    statusView->setChecked(true);
    commands_.insert(statusView->objectName(),
                     [this, statusView] { statusBar()->setVisible(statusView->isChecked()); });

    windowMenu_ = addMenu("mnuWindow", msg::MenuWindow);
    AddAction(windowMenu_, "mnuWindowCascade", msg::MenuWindowCascade, {},
              [this] { mdiArea_->cascadeSubWindows(); });
    // These three keep their English labels and stay hidden.
    AddAction(windowMenu_, "mnuWindowTileHorizontal", 0, {}, [this] {
        mdiArea_->tileSubWindows();
    })->setText(QStringLiteral("Tile Windows &Horizontally"));
    AddAction(windowMenu_, "mnuWindowTileVertical", 0, {}, [this] {
        mdiArea_->tileSubWindows();
    })->setText(QStringLiteral("Tile Windows &Vertically"));
    AddAction(windowMenu_, "mnuWindowArrangeIcons", 0, {}, [this] {
        mdiArea_->tileSubWindows();
    })->setText(QStringLiteral("&Arrange Icons"));
    for (const char* name :
         {"mnuWindowTileHorizontal", "mnuWindowTileVertical", "mnuWindowArrangeIcons"}) {
        actions_.value(QLatin1String(name))->setVisible(false);
    }
    windowMenu_->addSeparator();
    AddAction(windowMenu_, "mnuCloseAll", msg::MenuCloseAll, {}, [this] { CloseCurAllWindows(); });
    windowMenu_->addSeparator();
    // The open-window list is rebuilt each time the menu is about to show, below its last
    // separator.
    connect(windowMenu_, &QMenu::aboutToShow, this, &frmMain::FillWindowList);

    QMenu* help = addMenu("mnuHelp", msg::MenuHelp);
    AddAction(help, "mnuHelpTopic", msg::MenuHelpTopic, {}, [this] {
        OpenHelpFile(context_);
    })->setVisible(context_.state.HelpEnabled);
    help->addSeparator();
    AddAction(help, "mnuHelpAbout", msg::MenuHelpAbout, {}, [this] {
        frmAbout window(context_, this);
        window.exec();
    });

    // The hex tool has no menu item; its command lives with the toolbar's.
    commands_.insert(QStringLiteral("BtnHex"), [this] {
        CommitPendingEdits();
        FrmHex window(context_, this);
        window.exec();
    });
}

void frmMain::BuildToolBar() {
    toolBar_ = addToolBar(QString());
    toolBar_->setObjectName(QStringLiteral("tbToolBar"));
    // The toolbar cannot be moved, floated or hidden from its own context menu; its visibility
    // follows View › Toolbar only.
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->toggleViewAction()->setVisible(false);
    for (const ToolButton& button : kToolButtons) {
        // An empty key marks a separator; it is still pushed to toolButtons_ so the indices stay
        // in step with kToolButtons.
        if (*button.key == '\0') {
            toolButtons_.push_back(toolBar_->addSeparator());
            continue;
        }
        QAction* action =
            toolBar_->addAction(ThemeIcon(style(), button.icon, button.fallback), QString());
        const QString key = QLatin1String(button.key);
        action->setObjectName(key);
        action->setData(key);
        actions_.insert(key, action);
        connect(action, &QAction::triggered, this, [this, key] {
            RunCommand(QStringLiteral("tbToolBar_ButtonClick"),
                       [this, key] { tbToolBar_ButtonClick(key); });
        });
        toolButtons_.push_back(action);
    }
    // Printing is never offered, and the hex tool only on a factory workstation.
    toolButtons_[4]->setVisible(context_.state.PrintEnabled);
    // Index 5 is the separator after Print, hidden with it so no bare double separator remains.
    toolButtons_[5]->setVisible(context_.state.PrintEnabled);
    toolButtons_[20]->setVisible(context_.state.FactoryWorkstation);
}

void frmMain::BuildPane() {
    // The pane and the client area share a splitter, and the pane keeps at least
    // kMinimumPaneWidth.
    auto* splitter = new PaneSplitter(kMinimumPaneWidth, this);
    splitter->setObjectName(QStringLiteral("PaneSplitter"));
    splitter_ = splitter;

    pane_ = new QWidget(splitter);
    pane_->setObjectName(QStringLiteral("Picture1"));
    auto* paneLayout = new QVBoxLayout(pane_);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(pane_);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    paneLayout->addWidget(frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->setSpacing(2);

    auto* paneBar = new QToolBar(frame);
    paneBar->setObjectName(QStringLiteral("Toolbar1"));
    paneBar->setIconSize(QSize(12, 12));
    auto* spacer = new QWidget(paneBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    paneBar->addWidget(spacer);
    QAction* closePane = paneBar->addAction(
        ThemeIcon(style(), "window-close", QStyle::SP_TitleBarCloseButton), QString());
    closePane->setData(QString::fromUtf8("删除"));
    closePane->setObjectName(QStringLiteral("Toolbar1_Close"));
    // Closing the pane also unchecks View › Tree View; setChecked does not emit triggered, so the
    // tree-view command does not run again.
    connect(closePane, &QAction::triggered, this, [this] {
        RunCommand(QStringLiteral("Toolbar1_ButtonClick"), [this] {
            pane_->hide();
            actions_.value(QStringLiteral("mnuTreeView"))->setChecked(false);
        });
    });
    frameLayout->addWidget(paneBar);

    // Holds the model word the tree's root shows.
    paneLabel_ = new QLabel(frame);
    paneLabel_->setObjectName(QStringLiteral("Label1"));
    paneLabel_->hide();

    tree_ = new QTreeWidget(frame);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setMinimumWidth(0);
    nodeIcon_ = ThemeIcon(style(), "emblem-system", QStyle::SP_FileDialogDetailedView);
    // Only clicks open a window; TreeView1_NodeClick ignores disabled nodes and the root.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        RunCommand(QStringLiteral("TreeView1_NodeClick"),
                   [this, node] { TreeView1_NodeClick(node); });
    });
    frameLayout->addWidget(tree_);

    // The pane cannot collapse but the client area can, and only the client area grows when the
    // window is resized.
    pane_->setMinimumWidth(kMinimumPaneWidth);
    splitter->addWidget(pane_);
    splitter->addWidget(mdiArea_);
    splitter->handle(1)->setObjectName(QStringLiteral("CommandMove"));
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, true);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
}

void frmMain::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(bar);
        panels_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panels_[i]->setContentsMargins(4, 0, 4, 0);
    }
    // The first panel stretches on the left and carries transfer progress; the other two sit at
    // the right for model and port.
    bar->addWidget(panels_[0], 1);
    cancelButton_ = new QPushButton(bar);
    cancelButton_->setObjectName(QStringLiteral("cmdCancelTransfer"));
    // The button never takes the keyboard focus; Escape reaches it through cancelAction_ instead.
    cancelButton_->setFocusPolicy(Qt::NoFocus);
    cancelButton_->hide();
    bar->addWidget(cancelButton_);
    // The button calls cancelTransfer with false; the close path in closeEvent passes true.
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        if (cancelTransfer) {
            cancelTransfer(false);
        }
    });
    cancelAction_ = new QAction(this);
    cancelAction_->setObjectName(QStringLiteral("actCancelTransfer"));
    // Escape anywhere in the window clicks the cancel button, but only while SetTransferRunning
    // has enabled this action.
    cancelAction_->setShortcut(Qt::Key_Escape);
    cancelAction_->setShortcutContext(Qt::WindowShortcut);
    cancelAction_->setEnabled(false);
    addAction(cancelAction_);
    connect(cancelAction_, &QAction::triggered, cancelButton_, &QPushButton::click);
    bar->addPermanentWidget(panels_[1]);
    bar->addPermanentWidget(panels_[2]);
}

// ----------------------------------------------------------------------------
// Labelling and views

void frmMain::Change_Language() {
    // Relabels everything that carries language text: the toolkit's own texts, status panels,
    // title, every action in labels_, the toolbar tips, the rebuilt tree and the undo texts.
    ApplyToolkitLanguage(context_);
    ShowStatusPanels();
    ShowMainTxt();
    for (auto it = labels_.cbegin(); it != labels_.cend(); ++it) {
        if (QAction* action = actions_.value(it.key())) {
            action->setText(Text(context_, it.value()));
        }
    }
    for (std::size_t i = 0; i < toolButtons_.size(); ++i) {
        // Separators and the hex tool have tip 0 and are skipped.
        if (kToolButtons[i].tip != 0) {
            toolButtons_[i]->setToolTip(Text(context_, kToolButtons[i].tip));
        }
    }
    // The tree is rebuilt from scratch, which also applies the node enabling again.
    LoadTree();
    UpdateUndoActions();
}

void frmMain::ShowStatusPanels() {
    // Example: model word K with band text B shows as K[B].
    panels_[1]->setText(QString::fromStdString(context_.state.ModelWord + "[" +
                                               context_.state.Band.BandText + "]"));
    panels_[2]->setText(Text(context_, msg::StatusPortPrefix) +
                        QString::number(context_.state.ComPort));
}

void frmMain::LoadTree() {
    tree_->clear();
    // The root's text comes from the hidden paneLabel_, which ShowMainTxt keeps at the model word.
    auto* root = new QTreeWidgetItem(tree_, {paneLabel_->text()});
    root->setData(0, kNodeKeyRole, QStringLiteral("N0"));
    root->setIcon(0, windowIcon());
    for (const TreeNode& node : kTreeNodes) {
        auto* item = new QTreeWidgetItem(root, {AsTitle(Text(context_, node.label))});
        item->setData(0, kNodeKeyRole, QLatin1String(node.key));
        item->setIcon(0, nodeIcon_);
    }
    root->setExpanded(true);
    EnableTreeNodes();
}

void frmMain::EnableTreeNodes() {
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    if (root == nullptr) {
        return;
    }
    // A node is enabled only while a factory for its window is registered; the bound on both
    // counts keeps a child without a row untouched.
    for (int i = 0; i < root->childCount() && i < static_cast<int>(std::size(kTreeNodes)); ++i) {
        QTreeWidgetItem* item = root->child(i);
        const bool available = factories_.contains(QLatin1String(kTreeNodes[i].window));
        item->setFlags(available ? item->flags() | Qt::ItemIsEnabled
                                 : item->flags() & ~Qt::ItemIsEnabled);
    }
}

void frmMain::ShowMainTxt() {
    const QString model = QString::fromStdString(context_.state.ModelWord);
    setWindowTitle(document_->titleText());
    RefreshModified();
    paneLabel_->setText(model);
    if (tree_->topLevelItemCount() > 0) {
        // The root is renamed in place when the tree exists, without rebuilding it.
        tree_->topLevelItem(0)->setText(0, model);
    }
}

void frmMain::ShowCHInfo(bool show) {
    // A fixed-plan band hides the channel commands even when asked to show them.
    const bool visible = show && !context_.state.Band.IsFixedPlan();
    channelEditMenu_->menuAction()->setVisible(visible);
    // Positions are one-based: 11 to 19 are toolButtons_[10] to [18], the cut, copy, paste,
    // insert, delete and move buttons with the separators between and after them.
    for (std::size_t position = 11; position <= 19; ++position) {
        toolButtons_[position - 1]->setVisible(visible);
    }
}

void frmMain::CheckLanguageChange() {
    AppState& state = context_.state;
    // Nothing happens unless the chosen language differs from the one last applied, so each
    // activation of the window costs one comparison.
    if (state.LanguageId == state.LanguageApplied) {
        return;
    }
    // The applied id is updated first, so an activation during the relabel finds nothing more to
    // do.
    state.LanguageApplied = state.LanguageId;
    context_.SyncLanguage();
    Change_Language();
    // Editors take the new texts when they are opened again.
    CloseCurAllWindows();
    OpenOrFocus(QStringLiteral("FrmKey"));
}

void frmMain::FillWindowList() {
    // The previous list is discarded first, so each showing lists only the windows open now.
    for (QAction* action : windowListActions_) {
        windowMenu_->removeAction(action);
        action->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        QString title = window->windowTitle();
        // An ampersand in a title is doubled so it shows as itself rather than marking a mnemonic.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action =
            windowMenu_->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title) : title);
        action->setCheckable(true);
        action->setChecked(window == mdiArea_->activeSubWindow());
        connect(action, &QAction::triggered, this,
                [this, target = QPointer<QMdiSubWindow>(window)] {
                    if (target) {
                        mdiArea_->setActiveSubWindow(target);
                    }
                });
        windowListActions_.push_back(action);
    }
}

// Later passes override earlier ones: window items follow their factories; other commands follow
// whether their handler is set; radio items then need their callback and no running transfer;
// document-replacing items go off during a transfer; toolbar buttons copy their menu items; the
// channel commands, undo and tree nodes are set last.
void frmMain::RefreshCommandStates() {
    for (auto it = windowOfAction_.cbegin(); it != windowOfAction_.cend(); ++it) {
        if (QAction* action = actions_.value(it.key())) {
            action->setEnabled(factories_.contains(it.value()));
        }
    }
    for (auto it = commands_.cbegin(); it != commands_.cend(); ++it) {
        if (windowOfAction_.contains(it.key())) {
            continue;
        }
        if (QAction* action = actions_.value(it.key())) {
            action->setEnabled(static_cast<bool>(it.value()));
        }
    }
    // Same order as kRadioCommands: read, write, local info.
    const bool radioReady[] = {static_cast<bool>(onRead), static_cast<bool>(onWrite),
                               static_cast<bool>(onLocalInfo)};
    for (std::size_t i = 0; i < std::size(kRadioCommands); ++i) {
        actions_.value(QLatin1String(kRadioCommands[i]))
            ->setEnabled(radioReady[i] && !transferRunning_);
    }
    if (transferRunning_) {
        for (const char* name : kDocumentCommands) {
            actions_.value(QLatin1String(name))->setEnabled(false);
        }
    }
    // A toolbar button is as available as the menu item it stands for.
    for (const auto& [key, item] : kToolCommands) {
        QAction* button = actions_.value(QLatin1String(key));
        QAction* menuItem = actions_.value(QLatin1String(item));
        // BtnHex is both key and item, so the lookup finds the button itself; it falls to the else
        // branch and follows whether a BtnHex handler exists.
        if (button != nullptr && menuItem != nullptr && button != menuItem) {
            button->setEnabled(menuItem->isEnabled());
        } else if (button != nullptr) {
            button->setEnabled(static_cast<bool>(commands_.value(QLatin1String(item))));
        }
    }
    const frmCommChInfo* grid = ChannelGrid();
    // With no grid open, row 0 is passed and the channel commands take their default states.
    UpdateChannelCommands(grid != nullptr ? grid->CurrentChannel() : 0);
    UpdateUndoActions();
    EnableTreeNodes();
}

void frmMain::SetTransferRunning(bool running) {
    // Returning on an unchanged state keeps the override cursor balanced: Qt stacks
    // setOverrideCursor calls, and each needs exactly one restore.
    if (running == transferRunning_) {
        return;
    }
    transferRunning_ = running;
    cancelButton_->setText(Text(context_, msg::CancelTransferButton));
    // The cancel button and Escape are offered only when a cancelTransfer callback is set.
    cancelButton_->setVisible(running && cancelTransfer);
    cancelAction_->setEnabled(running && cancelTransfer);
    if (running) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
    } else {
        QApplication::restoreOverrideCursor();
        // The progress text in the first panel is cleared when the transfer ends.
        panels_[0]->clear();
    }
    RefreshCommandStates();
}

void frmMain::ShowTransferProgress(int block, int blocks) {
    // Example: block 3 of 40 passes the strings 3 and 40 to the TransferProgress message.
    panels_[0]->setText(
        Format(context_, msg::TransferProgress, {QString::number(block), QString::number(blocks)}));
}

void frmMain::tbToolBar_ButtonClick(const QString& key) {
    // A key without a row in kToolCommands does nothing, and neither does a row whose handler is
    // empty.
    for (const auto& [buttonKey, item] : kToolCommands) {
        if (key == QLatin1String(buttonKey)) {
            if (auto command = commands_.value(QLatin1String(item))) {
                command();
            }
            return;
        }
    }
}

void frmMain::TreeView1_NodeClick(QTreeWidgetItem* node) {
    // The root's key N0 has no row in kTreeNodes, so clicking it opens nothing.
    if (node == nullptr || (node->flags() & Qt::ItemIsEnabled) == 0) {
        return;
    }
    const QString key = node->data(0, kNodeKeyRole).toString();
    for (const TreeNode& entry : kTreeNodes) {
        if (key == QLatin1String(entry.key)) {
            OpenOrFocus(QLatin1String(entry.window));
            return;
        }
    }
}

// Every user-triggered handler goes through RunRoutine with a routine name, for example
// tbToolBar_ButtonClick.
void frmMain::RunCommand(const QString& routine, const std::function<void()>& body) {
    RunRoutine(this, routine, body);
}

// ----------------------------------------------------------------------------
// Child windows

void frmMain::SetChildWindow(const QString& name, ChildFactory factory) {
    // A second factory under the same name replaces the first.
    factories_.insert(name, std::move(factory));
    RefreshCommandStatesWhenLoaded();
}

void frmMain::SetCommand(const QString& name, std::function<void()> command) {
    commands_.insert(name, std::move(command));
    // Removing the name from windowOfAction_ lets the new handler, not a factory, decide whether
    // the item is enabled.
    windowOfAction_.remove(name);
    RefreshCommandStatesWhenLoaded();
}

// While the window is being built, its load enables the commands once for all.
void frmMain::RefreshCommandStatesWhenLoaded() {
    if (loaded_) {
        RefreshCommandStates();
    }
}

// Windows are found by the object name OpenOrFocus gave them, which is their factory's key; the
// first match wins.
QWidget* frmMain::ChildWindow(const QString& name) const {
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (window->widget() != nullptr && window->widget()->objectName() == name) {
            return window->widget();
        }
    }
    return nullptr;
}

QList<QWidget*> frmMain::ChildWindows() const {
    QList<QWidget*> windows;
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (window->widget() != nullptr) {
            windows.push_back(window->widget());
        }
    }
    return windows;
}

// An open window of that name is activated and focused rather than made twice; otherwise the
// factory builds one, and a missing factory or a null result returns nullptr.
QWidget* frmMain::OpenOrFocus(const QString& name) {
    if (QWidget* open = ChildWindow(name)) {
        auto* frame = qobject_cast<QMdiSubWindow*>(open->parentWidget());
        mdiArea_->setActiveSubWindow(frame);
        open->setFocus();
        return open;
    }
    const ChildFactory factory = factories_.value(name);
    if (!factory) {
        return nullptr;
    }
    QWidget* window = factory();
    if (window == nullptr) {
        return nullptr;
    }
    // The factory key becomes the object name so ChildWindow and CloseByName can find the window
    // again.
    window->setObjectName(name);
    // A frame measures its title bar again for every size, move and layout
    // change while it is set up, each time laying its title out afresh (a
    // third of opening a small window). Without a title there is nothing to
    // measure: the title comes back once the frame has its size and place,
    // before anything is painted.
    const QString title = window->windowTitle();
    window->setWindowTitle(QString());
    QMdiSubWindow* frame = mdiArea_->addSubWindow(window);
    // The frame deletes itself when closed, so a later OpenOrFocus, once it has gone, builds a
    // fresh window.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setWindowIcon(windowIcon());
    // Ctrl+W is Write to radio: a child window's own Close keeps Ctrl+F4 only,
    // or with an editor open the two would cancel each other out.
    if (QMenu* systemMenu = frame->systemMenu()) {
        for (QAction* action : systemMenu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0) {
                action->setShortcuts(keys);
            }
        }
    }
    window->show();
    // Every opening cascades all children and then activates the new one.
    mdiArea_->cascadeSubWindows();
    mdiArea_->setActiveSubWindow(frame);
    // Pending layout requests are processed now so the frame has its final size before the title
    // returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window->windowTitle().isEmpty()) { // unless the window named itself meanwhile
        window->setWindowTitle(title);
    }
    return window;
}

void frmMain::CloseByName(const QString& name) {
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        if (window->widget() != nullptr && window->widget()->objectName() == name) {
            // Every child with that name closes, not just the first.
            window->close();
        }
    }
}

void frmMain::CloseCurAllWindows() {
    CloseCurAllOtherWindows(nullptr);
}

void frmMain::CloseCurAllOtherWindows(const QWidget* keep) {
    for (QMdiSubWindow* window : mdiArea_->subWindowList()) {
        // keep may be either the frame or the widget inside it; nullptr closes every child.
        if (keep == nullptr || (window != keep && window->widget() != keep)) {
            window->close();
        }
    }
}

void frmMain::CommitPendingEdits() {
    for (QWidget* window : ChildWindows()) {
        // Only editors that implement PendingEditHolder hold typed values; other windows are
        // skipped.
        if (auto* editor = dynamic_cast<PendingEditHolder*>(window)) {
            editor->CommitPendingEdit();
        }
    }
}

void frmMain::ShowRadioInfo() {
    // Without a registered factory nothing opens and the cascade is skipped as well.
    if (!factories_.contains(QStringLiteral("FrmRadioInfo"))) {
        return;
    }
    QWidget* window = OpenOrFocus(QStringLiteral("FrmRadioInfo"));
    // ShowByData runs whether the window was just made or already open.
    if (auto* viewer = qobject_cast<FrmRadioInfo*>(window)) {
        viewer->ShowByData();
    }
    mdiArea_->cascadeSubWindows();
}

FeatureChannelsView* frmMain::FeatureChannelsWindow() const {
    return dynamic_cast<FeatureChannelsView*>(ChildWindow(QStringLiteral("FrmOptFeatures")));
}

frmCommChInfo* frmMain::ChannelGrid() const {
    return qobject_cast<frmCommChInfo*>(ChildWindow(QStringLiteral("frmCommChInfo")));
}

void frmMain::ConnectChannelGrid(frmCommChInfo* grid) {
    // A newly opened grid takes the View › All Channel Columns choice at once.
    grid->SetAllColumnsVisible(
        actions_.value(QStringLiteral("mnuViewAllChannelColumns"))->isChecked());
    for (const ChannelCommandItem& item : kChannelCommands) {
        // Adding the channel actions to the grid makes their WidgetWithChildrenShortcut keys act
        // while the grid or its lists have the focus, although their menu never shows in the menu
        // bar.
        grid->grid()->addAction(actions_.value(QLatin1String(item.item)));
    }
    connect(grid, &frmCommChInfo::currentChannelChanged, this, &frmMain::UpdateChannelCommands);
    connect(grid, &frmCommChInfo::channelMenuRequested, this, [this, grid](const QPoint& at) {
        // The states are recomputed for the current row before the menu pops up at the requested
        // point.
        UpdateChannelCommands(grid->CurrentChannel());
        channelEditMenu_->popup(at);
    });
    connect(grid, &frmCommChInfo::editWindowRequested, this,
            [this] { OpenOrFocus(QStringLiteral("FrmCHInfoEdit")); });
    connect(this, &frmMain::transmitModeChanged, grid, &frmCommChInfo::ReShowAllTxFre);
    // An edit window opened before the grid is connected here, from the grid's side.
    ConnectChannelEditWindow(
        grid, qobject_cast<FrmCHInfoEdit*>(ChildWindow(QStringLiteral("FrmCHInfoEdit"))));
}

void frmMain::ConnectChannelEditWindow(frmCommChInfo* grid, FrmCHInfoEdit* edit) {
    if (edit == nullptr) {
        return;
    }
    // UniqueConnection because both the grid's and the edit window's factories call this, which
    // would otherwise connect the same pair twice.
    connect(this, &frmMain::transmitModeChanged, edit, &FrmCHInfoEdit::ReShowEditTxFre,
            Qt::UniqueConnection);
    if (grid == nullptr) {
        return;
    }
    // The edit window shows the grid's current channel, and a channel picked
    // there becomes the grid's current row.
    connect(grid, &frmCommChInfo::currentChannelChanged, edit, &FrmCHInfoEdit::ShowChannel,
            Qt::UniqueConnection);
    connect(edit, &FrmCHInfoEdit::channelChosen, grid, &frmCommChInfo::SetCurrentChannel,
            Qt::UniqueConnection);
}

void frmMain::RequestChannelCommand(ChannelCommand command) {
    frmCommChInfo* grid = ChannelGrid();
    if (grid == nullptr) {
        return;
    }
    grid->SetEditDisable();
    // The command runs once the key or menu event that asked for it is over.
    QTimer::singleShot(0, this, [this, command] {
        RunCommand(QStringLiteral("TimerCHEdit_Timer"),
                   [this, command] { RunChannelCommand(command); });
    });
}

// Runs a channel command on the grid's current channel once RequestChannelCommand's timer fires;
// with no grid open nothing happens.
void frmMain::RunChannelCommand(ChannelCommand command) {
    frmCommChInfo* grid = ChannelGrid();
    if (grid == nullptr) {
        return;
    }
    const int number = grid->CurrentChannel();
    CodeplugRecord& working = context_.codeplug.Working;
    Habits& habits = context_.state.habits;
    if (command == ChannelCommand::Copy) {
        CopyChannel(working, clipboard_, number);
        UpdateChannelCommands(number);
        return;
    }
    // Paste asks unless PastePromptOff is set, Cut and Delete unless DeletePromptOff is set;
    // Insert and the moves never ask. A declined question ends the command before anything
    // changes.
    const bool asks = command == ChannelCommand::Paste ? !habits.PastePromptOff
                      : command == ChannelCommand::Delete || command == ChannelCommand::Cut
                          ? !habits.DeletePromptOff
                          : false;
    if (asks && confirmChannelCommand && !confirmChannelCommand(command)) {
        return;
    }
    const QString channel = QString::number(number);
    QString step;
    // Example: Move Up on channel 5 is named by the move-up tip followed by " 5"; Paste on channel
    // 5 formats StepPasteChannel with "5".
    for (const ChannelStepName& name : kChannelStepNames) {
        if (name.command == command) {
            // The moves are named by their tips followed by the channel.
            step = name.tipWithNumber ? Text(context_, name.text) + QLatin1Char(' ') + channel
                                      : Format(context_, name.text, {channel});
        }
    }
    // A command with no step name makes no change.
    if (step.isEmpty()) {
        return;
    }
    int current = 0;
    // The whole command runs inside one document change, so it is one undo step named by step; the
    // lambda records which channel should be current afterwards.
    document_->change(step, [&](CodeplugRecord& record) {
        ChannelEditContext edit{record, context_.state.Band, habits.UseOffsetFrequency, &notifier_,
                                nullptr};
        ChannelListChange result;
        switch (command) {
        case ChannelCommand::Cut:
            result = CutChannel(edit, clipboard_, number, habits.DeleteWholeChannel);
            break;
        case ChannelCommand::Paste:
            result = PasteChannel(edit, clipboard_, number, habits.PasteInsert);
            break;
        case ChannelCommand::Insert:
            result = InsertChannel(edit, number);
            break;
        case ChannelCommand::Delete:
            result = DeleteChannel(edit, number, habits.DeleteWholeChannel);
            break;
        case ChannelCommand::MoveUp:
            result = MoveChannelUp(edit, number);
            break;
        case ChannelCommand::MoveDown:
            result = MoveChannelDown(edit, number);
            break;
        default:
            break;
        }
        current = result.CurrentChannel;
    });
    // A result of 0 leaves the grid's current row as it is.
    if (current != 0) {
        grid->SetCurrentChannel(current);
    }
    // The states are refreshed for the row that is current now, which the command may have moved.
    UpdateChannelCommands(grid->CurrentChannel());
}

void frmMain::UpdateChannelCommands(int row) {
    ChannelCommandStates states;
    // Row 0 or no open grid leaves the states default-constructed.
    if (row > 0 && ChannelGrid() != nullptr) {
        states =
            EnabledChannelCommands(context_.codeplug.Working, context_.state.Band, clipboard_, row);
    }
    const bool enabled[] = {states.Cut,    states.Copy,   states.Paste,   states.Insert,
                            states.Delete, states.MoveUp, states.MoveDown};
    static_assert(std::size(enabled) == std::size(kChannelCommands));
    for (std::size_t i = 0; i < std::size(kChannelCommands); ++i) {
        // Each state applies to the menu item and its toolbar button alike.
        for (const char* name : {kChannelCommands[i].item, kChannelCommands[i].key}) {
            if (QAction* action = actions_.value(QLatin1String(name))) {
                action->setEnabled(enabled[i]);
            }
        }
    }
}

void frmMain::UpdateUndoActions() {
    const QUndoStack* history = document_->undoStack();
    if (QAction* undo = actions_.value(QStringLiteral("mnuEditUndo"))) {
        undo->setText(document_->undoText());
        // Undo and redo are also off while a transfer runs.
        undo->setEnabled(history->canUndo() && !transferRunning_);
    }
    if (QAction* redo = actions_.value(QStringLiteral("mnuEditRedo"))) {
        redo->setText(document_->redoText());
        redo->setEnabled(history->canRedo() && !transferRunning_);
    }
}

// ----------------------------------------------------------------------------
// Document commands

bool frmMain::AskToSaveChanges() {
    // A clean document asks nothing; HasUnsavedChanges commits pending edits before the document's
    // state is judged.
    if (!HasUnsavedChanges()) {
        return true;
    }
    const auto answer =
        Ask(context_, this, Text(context_, msg::ConfirmSaveChanges), QMessageBox::Warning,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // No discards the changes and lets the command go on; Cancel, or Yes with no saveDocument or a
    // failed save, stops it.
    if (answer == QMessageBox::No) {
        return true;
    }
    // A save that was cancelled or failed stops the command, so the changes
    // the user wanted kept are not lost.
    return answer == QMessageBox::Yes && saveDocument && saveDocument();
}

void frmMain::ShowReplacedDocument() {
    // The document starts with an empty history, so Undo cannot reach into the one it replaced;
    // the channel grid then opens on it.
    document_->resetHistory();
    OpenOrFocus(QStringLiteral("frmCommChInfo"));
}

void frmMain::New() {
    if (!AskToSaveChanges()) {
        return;
    }
    // Even after saving, a second question confirms starting an empty codeplug; only OK goes on.
    const auto answer = Ask(context_, this, Text(context_, msg::ConfirmNewCodeplug),
                            QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
        LoadNewDoc();
    }
}

void frmMain::LoadNewDoc() {
    // Editors close first; the new document is built from newDocTimer_ once control is back in the
    // event loop.
    CloseCurAllWindows();
    newDocTimer_->start();
}

void frmMain::FinishNewDocument() {
    // Stopping the timer means a direct call and a pending timeout do the work only once.
    newDocTimer_->stop();
    LoadNewDoc2();
    mdiArea_->cascadeSubWindows();
}

void frmMain::LoadNewDoc2() {
    // The codeplug is reset first; relabelling, the key window, the fresh history and the title
    // then follow it.
    InitNewCodeplug(context_, &notifier_);
    Change_Language();
    OpenOrFocus(QStringLiteral("FrmKey"));
    ShowReplacedDocument();
    ShowMainTxt();
}

void frmMain::Open() {
    if (!AskToSaveChanges()) {
        return;
    }
    // An empty path means the dialog was cancelled, and nothing is loaded.
    const QString path = askFileName(FileDialogMode::Open, QString());
    if (!path.isEmpty()) {
        LoadPath(path);
    }
}

bool frmMain::OpenPath(const QString& path) {
    // A file dropped or chosen while the radio is being read or written
    // would be replaced by the transfer's result: it waits for the user.
    return !transferRunning_ && AskToSaveChanges() && LoadPath(path);
}

bool frmMain::LoadPath(const QString& path) {
    // Editors close before the file is read, so none keeps showing the old document.
    CloseCurAllWindows();
    const FileResult result = document_->openFile(path);
    // A file from another program version offers the hand-over before the result is judged; if the
    // load still failed, false follows.
    if (result.outcome == FileOutcome::OtherVersion) {
        AskVersionHandOver(result.tag);
    }
    if (!result.Ok()) {
        return false;
    }
    ShowReplacedDocument();
    Change_Language();
    mdiArea_->cascadeSubWindows();
    RefreshModified();
    // fileUsed hears of each path that was opened successfully.
    if (fileUsed) {
        fileUsed(document_->filePath());
    }
    return true;
}

void frmMain::AskVersionHandOver(const std::string& tag) {
    OfferHandOver(QString::fromStdString(VersionMismatchText(context_.messages, kProgramVersion,
                                                             tag, VersionKind::File)),
                  tag);
}

bool frmMain::TellMissingVersion(const std::string& version) {
    // With no missingVersion callback, no version counts as missing.
    const std::optional<Notice> missing = missingVersion ? missingVersion(version) : std::nullopt;
    if (missing) {
        Show(context_, this, BoxText(MessageText(context_.messages, *missing)),
             BoxIcon(missing->icon));
    }
    return missing.has_value();
}

bool frmMain::OfferHandOver(const QString& question, const std::string& version) {
    // A missing version is reported and ends the offer; otherwise the user must answer Yes.
    if (TellMissingVersion(version)) {
        return false;
    }
    if (Ask(context_, this, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes) {
        return false;
    }
    HandOverTo(version);
    return true;
}

void frmMain::HandOverTo(const std::string& version) {
    RunCommand(QStringLiteral("HandOver"), [this, &version] {
        if (handOver) {
            handOver(version);
        }
    });
    // The other version takes over: no save question, nothing stored.
    hide();
    if (endProgram) {
        endProgram();
    }
}

bool frmMain::Save() {
    // An untitled document goes straight to Save As, without the overwrite question.
    if (document_->isUntitled()) {
        return SaveAs();
    }
    // The question is the quoted file name followed by the ConfirmSaveToFile text; only OK writes.
    const QString question = QLatin1Char('"') + document_->fileName() + QLatin1Char('"') +
                             Text(context_, msg::ConfirmSaveToFile);
    const auto answer =
        Ask(context_, this, question, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel);
    return answer == QMessageBox::Ok && WriteDocument();
}

bool frmMain::SaveAs() {
    const QString path = askFileName(FileDialogMode::Save, document_->filePath());
    // An empty path from the dialog cancels the save and returns false.
    return !path.isEmpty() && Saved(document_->saveAs(path));
}

bool frmMain::HasUnsavedChanges() {
    // A value still being typed in an editor is a change as well.
    CommitPendingEdits();
    return isDirty && isDirty();
}

bool frmMain::SaveQuietly() {
    // An untitled document has no file of its own yet: ask for one rather
    // than writing "new.dat" into whatever folder the program runs in.
    return document_->isUntitled() ? SaveAs() : WriteDocument();
}

bool frmMain::WriteDocument() {
    return Saved(document_->save());
}

bool frmMain::Saved(const FileResult& result) {
    // fileUsed is told only of successful saves.
    if (result.Ok() && fileUsed) {
        fileUsed(document_->filePath());
    }
    return result.Ok();
}

void frmMain::RefreshModified() {
    // Sets the window's modified flag; with no isDirty callback it stays clear.
    setWindowModified(isDirty && isDirty());
}

QString frmMain::AskFileNameWithDialog(FileDialogMode mode, const QString& preset) {
    const bool open = mode == FileDialogMode::Open;
    QFileDialog dialog(this,
                       AsTitle(Text(context_, open ? msg::MenuFileOpen : msg::MenuFileSaveAs)));
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Only .dat files are listed, under the translated filter name.
    dialog.setNameFilter(Text(context_, msg::CodeplugFileFilter) + QStringLiteral(" (*.dat)"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Both start where the user last was, never in the program's folder.
    dialog.setDirectory(LastUsedFolder());
    if (!open) {
        // Save adds .dat to a name typed without a suffix, so radio becomes radio.dat.
        dialog.setDefaultSuffix(QStringLiteral("dat"));
        const QFileInfo presetFile(preset);
        // An absolute preset replaces the last folder with its own; a relative one supplies only
        // the file name.
        if (presetFile.isAbsolute()) {
            dialog.setDirectory(presetFile.absolutePath());
        }
        dialog.selectFile(presetFile.fileName());
    }
    // Cancel, or accepting with nothing selected, returns an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // The chosen file is passed to RememberFolder so the next dialog starts near it.
    RememberFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

// ----------------------------------------------------------------------------
// Window events

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The states are refreshed whenever the window is shown, taking in callbacks set since the
    // build.
    RefreshCommandStates();
}

void frmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Each time the window becomes active, a language chosen meanwhile is applied.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        RunCommand(QStringLiteral("MDIForm_Activate"), [this] { CheckLanguageChange(); });
    }
}

void frmMain::RestorePlacement() {
    QSettings store = PlacementStore(context_);
    store.beginGroup(QStringLiteral("Settings"));
    // Each value is stored in twips and converted with kTwipsPerPixel; missing or unreadable
    // values take the defaults here.
    const int left = TwipsOf(store, "MainLeft", 1000);
    const int top = TwipsOf(store, "MainTop", 1000);
    const int width = TwipsOf(store, "MainWidth", 12500);
    const int height = TwipsOf(store, "MainHeight", 9500);
    store.endGroup();
    move(left / kTwipsPerPixel, top / kTwipsPerPixel);
    // The size is never below 200×150 pixels, whatever was stored.
    resize(std::max(width / kTwipsPerPixel, 200), std::max(height / kTwipsPerPixel, 150));
}

void frmMain::StorePlacement() {
    QSettings store = PlacementStore(context_);
    store.beginGroup(QStringLiteral("Settings"));
    const QRect frame = geometry();
    // The position comes from x() and y(), the size from geometry(); all are written as text in
    // twips.
    store.setValue(QStringLiteral("MainLeft"), QString::number(x() * kTwipsPerPixel));
    store.setValue(QStringLiteral("MainTop"), QString::number(y() * kTwipsPerPixel));
    store.setValue(QStringLiteral("MainWidth"), QString::number(frame.width() * kTwipsPerPixel));
    store.setValue(QStringLiteral("MainHeight"), QString::number(frame.height() * kTwipsPerPixel));
    store.endGroup();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A minimized window's placement is not stored.
    if (!isMinimized()) {
        StorePlacement();
    }
    if (transferRunning_ && cancelTransfer) {
        // Dropping the port under a transfer would leave the radio in
        // programming mode: the transfer is cancelled first, or nothing closes.
        const auto answer = Ask(context_, this, Text(context_, msg::ConfirmCancelTransfer),
                                QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        // The close path passes true to cancelTransfer; the Escape and button path passes false.
        cancelTransfer(true);
    }
    // The save question comes after the cancel was requested, so answering Cancel keeps the window
    // open with the transfer already told to stop.
    if (!AskToSaveChanges()) {
        event->ignore();
        return;
    }
    // The port is closed and the link settings saved only once nothing stops the close.
    if (closePort) {
        closePort();
    }
    SaveLinkSettings(context_.state); // a failure here must not keep the program open
    event->accept();
}

} // namespace krv::ui
