#pragma once
// What every command of the command-line tool shares: the program context
// over the program folder, messages on stderr with their ids, and the exit
// codes scripts rely on.

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/notice.h"
#include "core/shell/app_context.h"

namespace krv::cli {

enum ExitCode : int {
    ExitDone = 0,
    ExitUsage = 1,
    ExitDifferent = 1, // diff --exit-code: the codeplugs differ (as git diff exits)
    ExitFile = 2, // a file cannot be read or written, is not a codeplug, or a CSV row is refused
    ExitNoAnswer = 3,     // the radio did not answer
    ExitRefused = 4,      // wrong password, mismatch, refused, out of range, another version
    ExitNotConfirmed = 5, // a question needed an answer and none could be given, or the
                          // transfer was cancelled (SIGINT, SIGTERM)
    ExitFound = 4,        // check: the codeplug holds values an editor would change
    ExitNotVerified = 6,  // write --verify: the radio read back differs from what was written
};

struct GlobalOptions {
    std::string programDir; // default: the tool's own folder
    std::string lang = "en";
};

// Prints notices as "warning 9021: <text>" on stderr; a file error in the
// form every file error of the tool takes (FileErrorLine).
class StderrNotifier final : public Notifier {
  public:
    explicit StderrNotifier(const AppContext& context) : context_(context) {}
    void Notify(const Notice& notice) override;

  private:
    const AppContext& context_;
};

// The program context as the desktop program sets it up: folders, language,
// the version table and the band defaults.
AppContext MakeContext(const GlobalOptions& options, const char* argv0);

// "error 9002: <path>: <reason>", the one form of a file that cannot be
// opened, read or written, whichever command met it.
std::string FileErrorLine(std::string_view path, std::string_view reason);
// Prints FileErrorLine on stderr.
void PrintFileError(const std::filesystem::path& path, const std::error_code& error);

// "error <id>: <text>" on stderr, the text's %1, %2 ... filled in.
void PrintError(const AppContext& context, int messageId,
                const std::vector<std::string>& arguments = {});

} // namespace krv::cli
