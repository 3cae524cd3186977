/*
 * Finds and starts the installed program of another version. FindProgramFor maps dataVersion
 * through the version table to a folder name and rejects empty or unsafe names. It then builds the
 * path to a file with this executable's own file name inside that folder under the settings root,
 * and checks that the file is an executable. MissingProgramFor only asks that question.
 * LaunchProgramFor asks it again, starts the program detached with its folder as the working
 * directory, and turns a failed start into the same missing-program notice.
 */
#include "io/launch_program.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "core/lang/message_ids.h"
#include "core/versions/version_table.h"
#include "io/program_folder.h"

namespace krv::io {
namespace {

// Every notice from here is critical, with the message's arguments and its other fields left
// empty.
Notice Critical(int messageId, std::vector<std::string> arguments = {}) {
    return Notice{messageId, {}, NoticeIcon::Critical, std::move(arguments), {}};
}

// The program of the version that handles dataVersion, or why there is none.
struct VersionProgram {
    QString program;
    QString folder;
    std::optional<Notice> problem;
};

VersionProgram FindProgramFor(const AppContext& context, std::string_view dataVersion) {
    const std::string version = context.versions.ProgramFor(dataVersion);
    // The version names a folder; a table entry like "../x" must not lead
    // anywhere else.
    if (version.empty() || !IsSafeVersionFolder(version)) {
        return {{}, {}, Critical(msg::NoProgramForVersion)};
    }
    const QString ownName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // For example, version "v2" and own name "prog" give the folder "<settings root>/v2" and the
    // program "<settings root>/v2/prog".
    const QString folder = FromPath(context.state.folders.SettingsRoot / version);
    const QString program = folder + QLatin1Char('/') + ownName;
    const QFileInfo file(program);
    // A missing file, a folder, or a file without execute rights is reported as missing, yet
    // program and folder are still filled in.
    if (!file.isFile() || !file.isExecutable()) {
        return {
            program, folder,
            Critical(msg::ProgramVersionMissing, {VersionDisplay(version), program.toStdString()})};
    }
    return {program, folder, std::nullopt};
}

} // namespace

std::optional<Notice> MissingProgramFor(const AppContext& context, std::string_view dataVersion) {
    return FindProgramFor(context, dataVersion).problem;
}

std::optional<Notice> LaunchProgramFor(const AppContext& context, std::string_view dataVersion) {
    const VersionProgram found = FindProgramFor(context, dataVersion);
    if (found.problem) {
        return found.problem;
    }
    // Started directly, never through a shell.
    if (!QProcess::startDetached(found.program, QStringList{}, found.folder)) {
        // The version is looked up again only for the message text, and FindProgramFor has already
        // accepted it.
        const std::string version = context.versions.ProgramFor(dataVersion);
        return Critical(msg::ProgramVersionMissing,
                        {VersionDisplay(version), found.program.toStdString()});
    }
    return std::nullopt;
}

} // namespace krv::io
