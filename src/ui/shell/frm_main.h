#pragma once
// The main window: the frame every editor window lives in. It owns the menu
// bar, the toolbar, the navigation pane with its tree, the status bar and the
// document commands (New, Open, Save, Save As, Exit). It labels itself from
// the language file, keeps its placement per user, and on closing asks to
// save a changed codeplug before it lets the program end.

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/channels/list_operations.h"
#include "core/features/feature_channels.h"
#include "core/files/codeplug_file.h"
#include "core/shell/app_context.h"
#include "core/shell/new_codeplug.h"
#include "ui/common/message_box_notifier.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QSplitter;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace krv::ui {

class CodeplugDocument;
class FrmCHInfoEdit;
class frmCommChInfo;

// Twips, the unit window placement is stored in: 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;
// The navigation pane never gets narrower than 300 twips.
inline constexpr int kMinimumPaneWidth = 300 / kTwipsPerPixel;

enum class FileDialogMode { Open, Save };

class frmMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit frmMain(AppContext& context, QWidget* parent = nullptr);
    ~frmMain() override;

    // Labelling and views.
    void Change_Language(); // menus, tips, status bar, title, tree
    void LoadTree();
    void ShowMainTxt();         // title, pane label and the tree's root text
    void ShowCHInfo(bool show); // the channel-edit menu and toolbar group
    // Re-labels and closes the editors when the language changed since the
    // window was last labelled; runs whenever the window becomes active.
    void CheckLanguageChange();

    // Document commands.
    // The one save question before the codeplug is replaced or the program
    // ends: Yes saves (asking for a file name when untitled), No goes on,
    // Cancel stops. True when the caller may go on.
    bool AskToSaveChanges();
    // The working record was replaced (opened, made anew, read): the history
    // starts again and the channel grid shows it.
    void ShowReplacedDocument();
    void New();         // asks, then LoadNewDoc
    void LoadNewDoc();  // closes the editors; NewDocTimer makes the document
    void LoadNewDoc2(); // makes the new document at once and shows it
    void Open();
    // Opens a file as Open does once its name is known (a file given on the
    // command line, dropped on the window or chosen from Recent Files): the
    // save question first when there are changes; nothing while a transfer
    // with the radio runs. True when it was loaded.
    bool OpenPath(const QString& path);
    bool Save(); // true when the codeplug was written
    bool SaveAs();

    // Child windows. A window is known by its objectName; editors that other
    // parts of the program provide are registered with a factory, which
    // also enables their menu items and tree nodes.
    using ChildFactory = std::function<QWidget*()>;
    void SetChildWindow(const QString& name, ChildFactory factory);
    // Runs command for a menu item (by objectName) or toolbar key and
    // enables it.
    void SetCommand(const QString& name, std::function<void()> command);
    QWidget* OpenOrFocus(const QString& name); // nullptr when no such window exists
    QWidget* ChildWindow(const QString& name) const;
    QList<QWidget*> ChildWindows() const;
    void CloseByName(const QString& name);
    void CloseCurAllWindows();
    void CloseCurAllOtherWindows(const QWidget* keep);
    // Every open editor writes the edit pending in its focused control.
    void CommitPendingEdits();
    // Opens or focuses the radio information window (after an information
    // read) and cascades the child windows.
    void ShowRadioInfo();
    // The optional-features window when it is open, for the channel checks.
    FeatureChannelsView* FeatureChannelsWindow() const;
    // The channel grid when it is open.
    frmCommChInfo* ChannelGrid() const;

    // Every change a window makes to the codeplug goes through the document.
    CodeplugDocument* document() const { return document_; }

    // The channel commands: the editors commit, then the command runs once
    // the event that asked for it has returned.
    void RequestChannelCommand(ChannelCommand command);
    // Enables the channel commands for the grid's current row.
    void UpdateChannelCommands(int row);
    // Asked before a paste or delete unless the habits say not to; it may
    // change the habits. False cancels the command. Without it the habits
    // decide alone.
    std::function<bool(ChannelCommand command)> confirmChannelCommand;
    const ChannelClipboard& clipboard() const { return clipboard_; }

    // The radio commands, filled by the radio link; a command without a hook
    // stays disabled.
    std::function<void()> onRead;
    std::function<void()> onWrite;
    std::function<void()> onLocalInfo;
    // Cancels the running transfer (the status bar's Cancel button, Escape,
    // and Yes to the question when the window closes during a transfer);
    // closing says the window is going, so nothing more is shown.
    std::function<void(bool closing)> cancelTransfer;
    // While a transfer runs the radio commands are disabled and the cursor
    // shows that the program is busy.
    void SetTransferRunning(bool running);
    void ShowTransferProgress(int block, int blocks);
    // Enables the commands whose hooks or windows exist now.
    void RefreshCommandStates();
    void RefreshCommandStatesWhenLoaded();

    // Starts the program version that handles a file's or radio's version,
    // telling the user when none could be started. This program ends right
    // after it, through endProgram.
    std::function<void(std::string version)> handOver;
    std::function<void()> endProgram;
    // Whether the program of a file's or radio's version is installed: the
    // message that says it is not, or nothing. Asked before the hand-over
    // is offered; without it every version counts as installed.
    std::function<std::optional<Notice>(const std::string& version)> missingVersion;
    // Before a hand-over is offered: a version that is not installed gets
    // its message, and the hand-over is not offered. Returns whether it did.
    bool TellMissingVersion(const std::string& version);
    // Offers the hand-over to the program of another version: a version that
    // is not installed gets its message instead, and this program stays.
    // Returns whether the user chose to hand over (the program is ending).
    bool OfferHandOver(const QString& question, const std::string& version);
    // Hands the document over to the program of another version and ends
    // this one: no save question, nothing stored.
    void HandOverTo(const std::string& version);
    // Asks for a file name; "" when the user cancels.
    std::function<QString(FileDialogMode mode, const QString& preset)> askFileName;
    // The dirty check, the save of the save question (true when saved), and
    // closing the serial port.
    std::function<bool()> isDirty;
    std::function<bool()> saveDocument;
    std::function<void()> closePort;
    // A file was opened or saved under this name (for Recent Files).
    std::function<void(const QString& path)> fileUsed;
    // The title's asterisk follows the dirty check.
    void RefreshModified();
    // Asks for the serial trace file; "" when the user cancels.
    std::function<QString()> askTraceFile;

    QMdiArea* mdiArea() const { return mdiArea_; }
    QSplitter* splitter() const { return splitter_; }
    Notifier* notifier() { return &notifier_; }

  signals:
    // The habits changed how the channel views show the transmit column:
    // a frequency, or an offset from the receive frequency.
    void transmitModeChanged(bool useOffsetFrequency);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildMenus();
    void BuildToolBar();
    void BuildPane();
    void BuildStatusBar();
    // A menu item whose routine is reported as "<name>_Click".
    QAction* AddAction(QMenu* menu, const char* name, int label, const QKeySequence& shortcut,
                       std::function<void()> handler);
    QAction* AddWindowAction(QMenu* menu, const char* name, int label, const char* window);
    // Settings > Verify After Write and Keep a Copy Before Writing, check
    // items kept in mysetup.ini.
    void AddWriteSafeguardItems(QMenu* settings);
    void RunCommand(const QString& routine, const std::function<void()>& body);
    void tbToolBar_ButtonClick(const QString& key);
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void FillWindowList();
    void ShowStatusPanels();
    // A node is enabled when the window it opens exists.
    void EnableTreeNodes();
    void FinishNewDocument();
    void RunChannelCommand(ChannelCommand command);
    void UpdateUndoActions();
    void ConnectChannelGrid(frmCommChInfo* grid);
    // Links the edit window to the grid (either may open first) and to the
    // offset habit.
    void ConnectChannelEditWindow(frmCommChInfo* grid, FrmCHInfoEdit* edit);
    // Commits the editors' pending edits, then the dirty check.
    bool HasUnsavedChanges();
    bool LoadPath(const QString& path);
    bool SaveQuietly(); // the "Yes" of the save question: no second question
    bool WriteDocument();
    // A save's result: a file that was written is a recent file.
    bool Saved(const FileResult& result);
    QString AskFileNameWithDialog(FileDialogMode mode, const QString& preset);
    void AskVersionHandOver(const std::string& tag);
    void RestorePlacement();
    void StorePlacement();

    AppContext& context_;
    MessageBoxNotifier notifier_;
    CodeplugDocument* document_;
    ChannelClipboard clipboard_;
    QMdiArea* mdiArea_;
    QSplitter* splitter_ = nullptr;
    QWidget* pane_ = nullptr;
    QLabel* paneLabel_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* channelEditMenu_ = nullptr;
    std::vector<QAction*> toolButtons_; // positions 1..21 at index 0..20
    QList<QAction*> windowListActions_;
    QHash<QString, QAction*> actions_; // menu items and toolbar buttons by objectName
    QIcon nodeIcon_;
    QHash<QString, int> labels_;             // action objectName -> message id
    QHash<QString, QString> windowOfAction_; // action objectName -> window it opens
    QHash<QString, std::function<void()>> commands_;
    QHash<QString, ChildFactory> factories_;
    QLabel* panels_[3] = {};
    QPushButton* cancelButton_ = nullptr; // beside the progress while a transfer runs
    QAction* cancelAction_ = nullptr;     // Escape while a transfer runs
    QTimer* newDocTimer_;
    bool transferRunning_ = false;
    bool loaded_ = false; // the window's load has run
};

} // namespace krv::ui
