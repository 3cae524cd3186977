/*
 * Sets up what every command-line command shares and reports to stderr. MakeContext takes the
 * program folder from the option or else from the running executable, selects the language by its
 * code with English as the fallback, syncs the texts, loads the version table and starts with the
 * fixed-plan band. StderrNotifier prints a notice as severity, id and catalogue text. A file-read
 * notice is printed through FileErrorLine instead, so it looks the same as a line from
 * PrintFileError.
 */
#include "cli/cli_context.h"

#include <unistd.h>

#include "core/files/file_error.h"
#include "core/lang/message_ids.h"
#include "core/link/transfer_text.h"
#include "core/model/band.h"
#include "core/shell/settings_files.h"
#include "io/program_folder.h"

namespace krv::cli {
namespace {

// Any icon not named here prints as "message".
const char* Severity(NoticeIcon icon) {
    switch (icon) {
    case NoticeIcon::Warning:
        return "warning";
    case NoticeIcon::Critical:
        return "error";
    case NoticeIcon::Question:
        return "question";
    default:
        return "message";
    }
}

std::filesystem::path OwnFolder(const char* argv0) {
    std::error_code error;
    // On Linux this link gives the executable's real path even when it was started through PATH.
    // If the link cannot be read, argv0 is made absolute against the current folder.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return self.parent_path();
    }
    return std::filesystem::absolute(argv0, error).parent_path();
}

} // namespace

void StderrNotifier::Notify(const Notice& notice) {
    // A file-read notice with exactly path and reason takes the shared file-error form. An id of 0
    // means the notice carries fixed text rather than a catalogue id.
    if (notice.messageId == msg::FileReadError && notice.arguments.size() == 2) {
        std::cerr << FileErrorLine(notice.arguments[0], notice.arguments[1]) << '\n';
    } else if (notice.messageId != 0) {
        std::cerr << Severity(notice.icon) << ' ' << notice.messageId << ": "
                  << context_.Text(notice.messageId) << '\n';
    } else {
        std::cerr << Severity(notice.icon) << ": " << notice.fixedText << '\n';
    }
}

std::string FileErrorLine(std::string_view path, std::string_view reason) {
    return "error " + std::to_string(msg::FileReadError) + ": " + FileErrorText(path, reason);
}

void PrintFileError(const std::filesystem::path& path, const std::error_code& error) {
    const Notice notice = FileErrorNotice(path, error);
    // The notice's first two arguments are printed as path and reason, the same line
    // StderrNotifier gives for a file-read notice.
    std::cerr << FileErrorLine(notice.arguments[0], notice.arguments[1]) << '\n';
}

AppContext MakeContext(const GlobalOptions& options, const char* argv0) {
    const std::filesystem::path programDir =
        options.programDir.empty() ? OwnFolder(argv0) : std::filesystem::path(options.programDir);
    AppContext context(io::RunFolders(programDir));
    const Language* language = LanguageOfCode(options.lang);
    // An unknown language code falls back to English. SyncLanguage must follow the selection so
    // that Text answers in the chosen language.
    SelectLanguage(context.state, language != nullptr ? language->id : kEnglishId);
    context.SyncLanguage();
    context.versions = VersionTable::Load(context.state.folders.VersionFile());
    context.codeplug.Working.VersionTag = kProgramVersion;
    context.state.Band = MakeBand(kFixedPlanBandText);
    return context;
}

void PrintError(const AppContext& context, int messageId,
                const std::vector<std::string>& arguments) {
    std::cerr << "error " << messageId << ": " << FillArguments(context.Text(messageId), arguments)
              << '\n';
}

} // namespace krv::cli
