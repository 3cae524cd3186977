#include "io/launch_program.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "core/lang/message_ids.h"
#include "core/versions/version_table.h"
#include "io/program_folder.h"

namespace krv::io {
namespace {

link::LinkMessage Critical(int messageId, std::vector<std::string> arguments = {}) {
    link::LinkMessage message;
    message.messageId = messageId;
    message.arguments = std::move(arguments);
    message.icon = NoticeIcon::Critical;
    return message;
}

} // namespace

std::optional<link::LinkMessage> LaunchProgramFor(const AppContext& context,
                                                  std::string_view dataVersion) {
    const std::string version = context.versions.ProgramFor(dataVersion);
    // The version names a folder; a table entry like "../x" must not lead
    // anywhere else.
    if (version.empty() || !IsSafeVersionFolder(version)) {
        return Critical(msg::NoProgramForVersion);
    }
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString folder = FromPath(context.state.folders.SettingsRoot / version);
    const QString program = folder + QLatin1Char('/') + ownName;
    const QFileInfo file(program);
    // Started directly, never through a shell.
    if (!file.isFile() || !file.isExecutable() ||
        !QProcess::startDetached(program, QStringList{}, folder)) {
        return Critical(msg::ProgramVersionMissing, {VersionDisplay(version), program.toStdString()});
    }
    return std::nullopt;
}

} // namespace krv::io
