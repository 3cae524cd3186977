/*
 * Adds desktop conveniences to the main window. It inserts channel CSV export and import and a
 * recent-files submenu into the File menu after Save As. It opens a codeplug from the command line
 * or from a dropped .dat file, makes Enter or Space on the tree act as a click, and keeps the
 * window's modified marker current. It works through the window's public hooks (fileUsed,
 * OpenPath, CommitPendingEdits, RefreshModified) and, when there is a document, its change
 * signals. The object is parented to the window and filters events on the window, the tree and the
 * whole application, so it sees every key and mouse release.
 */
#include "ui/shell/desktop_habits.h"

#include "core/channels/channel_csv.h"
#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "core/link/transfer_text.h"
#include "io/program_folder.h"
#include "ui/common/captions.h"
#include "ui/common/message_boxes.h"
#include "ui/document/codeplug_document.h"
#include "ui/shell/recent_files.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

namespace krv::ui {
namespace {

// The codeplug file a drag carries, if any: the first local .dat file.
QString DroppedCodeplug(const QMimeData* data) {
    // A drag without URLs, such as plain text, is rejected at once.
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        const QString path = url.toLocalFile();
        // Non-local URLs give an empty path and are skipped; the suffix test ignores case, so
        // FILE.DAT is taken too.
        if (!path.isEmpty() && path.endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive)) {
            return path;
        }
    }
    return {};
}

QString IssueText(const AppContext& context, const ChannelCsvIssue& issue) {
    // The message is looked up in the current language and the issue's arguments are filled into
    // it.
    return QString::fromStdString(FillArguments(context.Text(issue.messageId), issue.arguments));
}

} // namespace

DesktopHabits::DesktopHabits(AppContext& context, frmMain& window)
    : QObject(&window), context_(context), window_(window), document_(window.document()) {
    // askCsvFileName is a replaceable member; by default it opens the file dialog below.
    askCsvFileName = [this](FileDialogMode mode) { return AskCsvFileNameWithDialog(mode); };
    BuildFileMenu();
    // Every file the window reports using goes onto the recent list and becomes the starting
    // folder for dialogs.
    window_.fileUsed = [this](const QString& path) {
        recent_->Add(path);
        RememberFolder(path); // the next dialog starts beside the file in use
    };

    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
    // The tree is filtered only if a child with that object name exists; without it, Enter on the
    // tree gets no special handling.
    if (auto* tree = window_.findChild<QTreeWidget*>(QStringLiteral("TreeView1"))) {
        tree->installEventFilter(this);
    }
    // The asterisk follows every change: those made through the document
    // at once, and those editors still write directly after the input
    // event that made them.
    if (document_ != nullptr) {
        connect(document_, &CodeplugDocument::channelsChanged, this,
                [this] { window_.RefreshModified(); });
        connect(document_, &CodeplugDocument::allChannelsChanged, this,
                [this] { window_.RefreshModified(); });
        connect(document_, &CodeplugDocument::featuresChanged, this,
                [this] { window_.RefreshModified(); });
        connect(document_, &CodeplugDocument::recordReplaced, this,
                [this] { window_.RefreshModified(); });
        connect(document_, &CodeplugDocument::historyChanged, this,
                [this] { window_.RefreshModified(); });
    }
    // The application-wide filter lets key and mouse releases in any window schedule a refresh of
    // the marker.
    qApp->installEventFilter(this);
}

void DesktopHabits::BuildFileMenu() {
    QMenu* file = window_.findChild<QMenu*>(QStringLiteral("mnuFile"));
    QAction* saveAs = window_.findChild<QAction*>(QStringLiteral("mnuFileSaveAs"));
    // If Save As is missing or is the last item, before is null and each insert below appends to
    // the end of the menu.
    const QList<QAction*> items = file->actions();
    const qsizetype at = items.indexOf(saveAs);
    QAction* before = at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr;

    exportAction_ = new QAction(this);
    exportAction_->setObjectName(QStringLiteral("mnuFileExportChannels"));
    connect(exportAction_, &QAction::triggered, this, [this] { ExportChannels(); });
    importAction_ = new QAction(this);
    importAction_->setObjectName(QStringLiteral("mnuFileImportChannels"));
    connect(importAction_, &QAction::triggered, this, [this] { ImportChannels(); });
    recentMenu_ = new QMenu(file);
    recentMenu_->setObjectName(QStringLiteral("mnuFileRecent"));
    recentMenu_->menuAction()->setObjectName(QStringLiteral("mnuFileRecent"));

    file->insertSeparator(before);
    file->insertAction(before, exportAction_);
    file->insertAction(before, importAction_);
    file->insertSeparator(before);
    file->insertMenu(before, recentMenu_);
    // Choosing a recent entry opens it through OpenPath, like any other open.
    recent_ = new RecentFiles(context_, recentMenu_, &window_,
                              [this](const QString& path) { window_.OpenPath(path); });
    // The texts follow the language whenever the menu opens.
    connect(file, &QMenu::aboutToShow, this, [this] { Relabel(); });
    // The labels are set once here so they exist before the menu is first shown.
    Relabel();
}

void DesktopHabits::Relabel() {
    exportAction_->setText(Text(context_, msg::MenuFileExportChannels));
    importAction_->setText(Text(context_, msg::MenuFileImportChannels));
    recentMenu_->setTitle(Text(context_, msg::MenuFileRecentFiles));
}

void DesktopHabits::OpenFromCommandLine(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        // Arguments starting with '-' are skipped as options; only the first other argument is
        // opened, and any later ones are ignored.
        if (!argument.startsWith(QLatin1Char('-'))) {
            window_.OpenPath(argument);
            return;
        }
    }
}

QString DesktopHabits::AskCsvFileNameWithDialog(FileDialogMode mode) {
    const bool open = mode == FileDialogMode::Open;
    QFileDialog dialog(&window_, AsTitle(Text(context_, open ? msg::MenuFileImportChannels
                                                             : msg::MenuFileExportChannels)));
    dialog.setObjectName(QStringLiteral("dlgChannelFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QStringLiteral("CSV (*.csv)"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDirectory(LastUsedFolder());
    if (!open) {
        // In save mode a name typed without a suffix gets .csv.
        dialog.setDefaultSuffix(QStringLiteral("csv"));
    }
    // Cancel or an empty selection returns an empty string, which the callers treat as abandoning
    // the action.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    RememberFolder(dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

void DesktopHabits::ExportChannels() {
    // The open cell edit is written first so the export includes it.
    window_.CommitPendingEdits();
    const QString path = askCsvFileName(FileDialogMode::Save);
    if (path.isEmpty()) {
        return;
    }
    const std::string text =
        ExportChannelsCsv(context_.codeplug.Working, context_.state.Band, ChannelCsvFormat::Own);
    // The text is written atomically; on failure the file error message is shown together with the
    // path.
    if (!WriteFileAtomically(io::ToPath(path), text)) {
        Show(context_, &window_, Text(context_, msg::FileReadError) + QStringLiteral("\n\n") + path,
             QMessageBox::Warning);
    }
}

void DesktopHabits::ImportChannels() {
    window_.CommitPendingEdits();
    const QString path = askCsvFileName(FileDialogMode::Open);
    if (path.isEmpty()) {
        return;
    }
    const auto text = ReadTextFile(io::ToPath(path));
    if (!text) {
        Show(context_, &window_, Text(context_, msg::FileReadError) + QStringLiteral("\n\n") + path,
             QMessageBox::Warning);
        return;
    }
    ChannelCsvImport result;
    // The import runs on whichever record it is given: with a document it runs inside one change
    // named like the menu item, otherwise directly on the working codeplug.
    auto import = [&](CodeplugRecord& record) {
        result =
            ImportChannelsCsv(record, context_.state.Band, *text, window_.FeatureChannelsWindow());
    };
    if (document_ != nullptr) {
        document_->change(AsTitle(Text(context_, msg::MenuFileImportChannels)), import);
    } else {
        import(context_.codeplug.Working);
    }
    // The marker is refreshed before any message is shown, whatever the outcome of the import.
    window_.RefreshModified();
    // On failure only the error is shown, and any warnings are not reported.
    if (!result.Ok()) {
        Show(context_, &window_, IssueText(context_, *result.error), QMessageBox::Warning);
        return;
    }
    if (!result.warnings.empty()) {
        // Every moved value in one window.
        QStringList lines;
        for (const ChannelCsvIssue& warning : result.warnings) {
            lines << IssueText(context_, warning);
        }
        Show(context_, &window_, lines.join(QLatin1Char('\n')), QMessageBox::Information);
    }
}

void DesktopHabits::RefreshModifiedSoon() {
    // Several releases within one pass of the event loop schedule a single refresh; the flag
    // blocks further timers until the queued call runs.
    if (refreshPending_) {
        return;
    }
    refreshPending_ = true;
    // A zero-delay timer runs after the current event has been handled, so edits made by that
    // event are already in the record when the marker is checked.
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        window_.RefreshModified();
    });
}

bool DesktopHabits::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Releases from every watched object are noted here before the drag and key handling below,
    // and are never consumed.
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
        RefreshModifiedSoon();
        break;
    default:
        break;
    }
    // Events for the main window end here; returning false lets the window handle anything not
    // accepted above.
    if (watched == &window_) {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // DragMove is accepted as well as DragEnter, so the drop cursor stays while the drag
            // moves over the window.
            if (!DroppedCodeplug(drag->mimeData()).isEmpty()) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = DroppedCodeplug(drop->mimeData());
            if (!path.isEmpty()) {
                drop->acceptProposedAction();
                // The save question and the open run after the drop has
                // finished, so the other program's drag is not held up.
                QTimer::singleShot(0, &window_, [this, path] { window_.OpenPath(path); });
                return true;
            }
        }
        return false;
    }
    // Return, Enter or Space on the tree's current item emits itemClicked for column 0 and is
    // consumed, so the tree does not also act on the key itself.
    if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("TreeView1")) {
        auto* tree = qobject_cast<QTreeWidget*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (tree != nullptr && tree->currentItem() != nullptr &&
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            emit tree->itemClicked(tree->currentItem(), 0); // as a click opens it
            return true;
        }
    }
    return false;
}

} // namespace krv::ui
