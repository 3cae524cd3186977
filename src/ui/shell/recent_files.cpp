/*
 * Keeps the recent-file list and the last dialog folder in a per-user INI settings store, and
 * mirrors the list in a menu. Every change to the list goes through Store, which writes it and
 * then rebuilds the menu, so the menu matches the store after each change. Choosing an entry first
 * checks that the file still exists, then hands its path to the open callback.
 */
#include "ui/shell/recent_files.h"

#include "core/lang/message_ids.h"
#include "ui/common/captions.h"
#include "ui/common/message_boxes.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

namespace krv::ui {
namespace {

// A new QSettings on each call; both keys share one store named by organisation and application.
QSettings UserStore() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KRV26T"),
                     QStringLiteral("krv26t"));
}

const QString kRecentKey = QStringLiteral("RecentFiles/Files");
const QString kFolderKey = QStringLiteral("RecentFiles/LastFolder");

} // namespace

QString LastUsedFolder() {
    const QString folder = UserStore().value(kFolderKey).toString();
    // A stored folder that is empty or is no longer a directory falls back to the home folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void RememberFolder(const QString& file) {
    QSettings store = UserStore();
    store.setValue(kFolderKey, QFileInfo(file).absolutePath());
}

RecentFiles::RecentFiles(const AppContext& context, QMenu* menu, QWidget* messageParent,
                         std::function<void(const QString& path)> open)
    : QObject(menu), context_(context), menu_(menu), messageParent_(messageParent),
      open_(std::move(open)) {
    // The menu is filled at once from the stored list; as the menu's child, this object is deleted
    // with it.
    Rebuild();
}

QStringList RecentFiles::Files() const {
    return UserStore().value(kRecentKey).toStringList();
}

void RecentFiles::Store(const QStringList& files) {
    QSettings store = UserStore();
    store.setValue(kRecentKey, files);
    Rebuild();
}

void RecentFiles::Add(const QString& path) {
    // Made absolute so one file reached by two relative paths counts once. Example: [a, b] plus b
    // gives [b, a]; a ninth distinct file pushes the oldest out through mid.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = Files();
    files.removeAll(absolute);
    files.prepend(absolute);
    Store(files.mid(0, kRecentFileCount));
}

void RecentFiles::Remove(const QString& path) {
    QStringList files = Files();
    files.removeAll(path);
    Store(files);
}

void RecentFiles::Rebuild() {
    menu_->clear();
    const QStringList files = Files();
    for (qsizetype k = 0; k < files.size(); ++k) {
        const QString& path = files[k];
        QString name = QFileInfo(path).fileName();
        // Doubled so a file name cannot set a mnemonic; only the leading "&1" does, making the
        // digit the menu accelerator.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action =
            menu_->addAction(QLatin1Char('&') + QString::number(k + 1) + QLatin1Char(' ') + name);
        action->setObjectName(QStringLiteral("mnuFileRecent_%1").arg(k));
        action->setToolTip(path);
        action->setStatusTip(path);
        // The path is captured by value, so each entry opens its own file however the list changes
        // later.
        connect(action, &QAction::triggered, this, [this, path] { Choose(path); });
    }
    menu_->menuAction()->setEnabled(!files.isEmpty());
}

void RecentFiles::Choose(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        // The file was moved or deleted since: say so and forget it.
        Remove(path);
        Show(context_, messageParent_,
             Text(context_, msg::FileReadError) + QStringLiteral("\n\n") + path,
             QMessageBox::Warning);
        return;
    }
    if (open_) {
        open_(path);
    }
}

} // namespace krv::ui
