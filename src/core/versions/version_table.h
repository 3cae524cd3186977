#pragma once
// Which program version goes with which radio firmware and file version.
// Several program versions can be installed side by side under one settings
// root; a radio or a file of another version is handed over to its program.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/program_version.h"

namespace krv {

class MessageCatalog;

class VersionTable {
  public:
    // Only this program's own pair: what a damaged installation falls back to.
    VersionTable();
    explicit VersionTable(std::vector<std::pair<std::string, std::string>> pairs);

    // Reads the Firm entries of Version.ini. A missing or unreadable file, or
    // a count that is not a positive number, gives the table of this program
    // alone.
    static VersionTable Load(const std::filesystem::path& versionFile);

    bool IsPaired(std::string_view program, std::string_view data) const;
    // The program version of the first pair for the data version, or "".
    std::string ProgramFor(std::string_view data) const;
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

  private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// "V", the second character, ".", the last two: Z100 shows as V1.00.
std::string VersionDisplay(std::string_view version);

// What --version prints: the program's name, its version as users know it
// and the version of this build, e.g. "krv26t-cli V1.00 (build 1.0.0)".
std::string VersionBanner(std::string_view programName);

enum class VersionKind { RadioFirmware = 0, File = 1 };

// The question shown when a radio or file belongs to another program version:
// the question, then the data version and this program's version, each on
// its own line with its label.
std::string VersionMismatchText(const MessageCatalog& messages, std::string_view program,
                                std::string_view data, VersionKind kind);

// A program version names a folder, so only four letters or digits count.
bool IsSafeVersionFolder(std::string_view version);

} // namespace krv
