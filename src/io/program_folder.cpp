/*
 * Answers where the program and the user's data live, and wraps a few system queries. RunFolders
 * hands the user data folder and the writability test to PlaceSettings to decide where settings
 * go.
 */
#include "io/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <sys/utsname.h>
#include <unistd.h>

#include "core/shell/settings_location.h"

namespace krv::io {

std::filesystem::path ProgramFolder() {
    return ToPath(QCoreApplication::applicationDirPath());
}

std::filesystem::path UserDataFolder() {
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!dataHome.isEmpty() && QDir::isAbsolutePath(dataHome)) {
        return ToPath(dataHome) / "krv26t";
    }
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) {
        return {};
    }
    return ToPath(home) / ".local" / "share" / "krv26t";
}

bool FolderIsWritable(const std::filesystem::path& folder) {
    // Needs both write and search rights on the folder; a folder that does not exist fails.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

Folders RunFolders(const std::filesystem::path& programDir) {
    return PlaceSettings(programDir, UserDataFolder(), FolderIsWritable);
}

std::filesystem::path ToPath(const QString& text) {
    // Goes through UTF-16 so non-ASCII folder names survive the trip between QString and path.
    return std::filesystem::path(text.toStdU16String());
}

QString FromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

bool SystemIsChinese() {
    // Only the exact name "zh_CN" counts; "zh_TW", for example, does not.
    return QLocale::system().name() == QLatin1String("zh_CN");
}

bool OsQuerySucceeded() {
    utsname name{};
    return uname(&name) == 0;
}

} // namespace krv::io
