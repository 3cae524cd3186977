#include "io/program_folder.h"

#include <QCoreApplication>
#include <QLocale>
#include <sys/utsname.h>

namespace krv::io {

std::filesystem::path ProgramFolder() { return ToPath(QCoreApplication::applicationDirPath()); }

std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

QString FromPath(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

bool SystemIsChinese() { return QLocale::system().name() == QLatin1String("zh_CN"); }

bool OsQuerySucceeded() {
    utsname name{};
    return uname(&name) == 0;
}

} // namespace krv::io
