#pragma once
// What people expect of a desktop program, on top of the main window: a
// file named on the command line or dropped on the window opens as Open
// would; File › Recent Files; the title's asterisk while there are unsaved
// changes; the tree opens its node with Enter or Space as a click does; and
// the channel table goes out to and comes in from a spreadsheet (File ›
// Export Channels…, Import Channels…, an import being one step of Undo).

#include "core/shell/app_context.h"
#include "ui/shell/frm_main.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;

namespace krv::ui {

class CodeplugDocument;
class RecentFiles;

class DesktopHabits final : public QObject {
    Q_OBJECT
  public:
    // Changes go through the window's document.
    DesktopHabits(AppContext& context, frmMain& window);

    // Opens the first argument that is not an option, as Open would.
    void OpenFromCommandLine(const QStringList& arguments);

    void ExportChannels();
    void ImportChannels();

    RecentFiles& recentFiles() { return *recent_; }
    // Asks for a CSV file name; "" when the user cancels.
    std::function<QString(FileDialogMode mode)> askCsvFileName;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildFileMenu();
    void Relabel();
    QString AskCsvFileNameWithDialog(FileDialogMode mode);
    void RefreshModifiedSoon();

    AppContext& context_;
    frmMain& window_;
    CodeplugDocument* document_;
    RecentFiles* recent_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QAction* exportAction_ = nullptr;
    QAction* importAction_ = nullptr;
    bool refreshPending_ = false;
};

} // namespace krv::ui
