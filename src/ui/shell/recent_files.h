#pragma once
// The files a user worked on lately, as desktop programs keep them: the last
// eight opened or saved, newest first, in File › Recent Files, and the
// folder the file dialogs start in. Both live in the per-user settings
// store under the program's own name, so they survive a change of language.

#include "core/shell/app_context.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QWidget;

namespace krv::ui {

inline constexpr int kRecentFileCount = 8;

// The folder of the file last chosen in a file dialog, or the user's home.
QString LastUsedFolder();
void RememberFolder(const QString& file);

class RecentFiles final : public QObject {
    Q_OBJECT
  public:
    // Fills menu (File › Recent Files); choosing an entry runs open with its
    // path. An entry whose file has gone is removed with a message.
    RecentFiles(const AppContext& context, QMenu* menu, QWidget* messageParent,
                std::function<void(const QString& path)> open);

    QStringList Files() const;
    // Puts a file first (once), keeping at most eight.
    void Add(const QString& path);
    void Remove(const QString& path);
    // The menu's entries: "&1 shop.dat" and so on, the full path as tip.
    void Rebuild();

  private:
    void Store(const QStringList& files);
    void Choose(const QString& path);

    const AppContext& context_;
    QMenu* menu_;
    QWidget* messageParent_;
    std::function<void(const QString& path)> open_;
};

} // namespace krv::ui
