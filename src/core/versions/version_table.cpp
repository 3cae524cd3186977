/*
 * Holds pairs of program version and data version read from a profile file, answers whether a pair
 * exists and which program version takes a given data version, and formats versions for display.
 * Load falls back to the default table, holding only kProgramVersion paired with itself, whenever
 * the file or its count cannot be used; otherwise each entry is split into its first and last four
 * characters. The text helpers all build on VersionDisplay.
 */
#include "core/versions/version_table.h"

#include <algorithm>
#include <cctype>

#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "core/lang/messages.h"
#include "core/model/decimal.h"

namespace krv {
namespace {

// Entries beyond this are not read: a count from a damaged file must not
// make start-up loop for ever.
constexpr int kMaxEntries = 1000;

} // namespace

VersionTable::VersionTable()
    : pairs_{{std::string(kProgramVersion), std::string(kProgramVersion)}} {}

VersionTable::VersionTable(std::vector<std::pair<std::string, std::string>> pairs)
    : pairs_(std::move(pairs)) {}

VersionTable VersionTable::Load(const std::filesystem::path& versionFile) {
    auto text = ReadTextFile(versionFile);
    if (!text) {
        return VersionTable();
    }
    const IniDocument ini(*text);
    // A table without a single pair would not even open this program's own
    // files: a count below 1 counts as damage like one that is no number.
    auto count = ParseInt(ProfileValue(ini, "Version", "FirmVersionCount"));
    if (!count || *count <= 0) {
        return VersionTable();
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // The count is capped, so a count of 5000 reads only Firm0 to Firm999; entries beyond the
    // count are never read.
    for (int i = 0; i < std::min(*count, kMaxEntries); ++i) {
        std::string entry = ProfileValue(ini, "Firm", "Firm" + std::to_string(i));
        // The first four characters give the program version and the last four the data version,
        // so "A100-B200" pairs "A100" with "B200"; an entry shorter than four gives the whole
        // entry for both.
        std::string program = entry.substr(0, std::min<std::size_t>(4, entry.size()));
        std::string data = entry.size() >= 4 ? entry.substr(entry.size() - 4) : entry;
        pairs.emplace_back(program, data);
    }
    return VersionTable(std::move(pairs));
}

bool VersionTable::IsPaired(std::string_view program, std::string_view data) const {
    return std::any_of(pairs_.begin(), pairs_.end(), [&](const auto& pair) {
        return pair.first == program && pair.second == data;
    });
}

std::string VersionTable::ProgramFor(std::string_view data) const {
    // Pairs are searched in file order, so when several program versions share a data version the
    // first one listed wins.
    for (const auto& [program, paired] : pairs_) {
        if (paired == data) {
            return program;
        }
    }
    return {};
}

std::string VersionDisplay(std::string_view version) {
    std::string out = "V";
    // "A205" gives '2', then ".", then "05", which makes "V2.05"; a one-character version "7"
    // gives "V.7".
    if (version.size() >= 2) {
        out += version[1];
    }
    out += '.';
    out += version.size() >= 2 ? std::string(version.substr(version.size() - 2))
                               : std::string(version);
    return out;
}

std::string VersionMismatchText(const MessageCatalog& messages, std::string_view program,
                                std::string_view data, VersionKind kind) {
    const int dataLabel =
        kind == VersionKind::RadioFirmware ? msg::VersionLabelFirmware : msg::VersionLabelFile;
    // Each part goes on its own line, separated by "\r\n".
    return messages.GetMessage(msg::VersionMismatchQuestion) + "\r\n" +
           messages.GetMessage(dataLabel) + " " + VersionDisplay(data) + "\r\n" +
           messages.GetMessage(msg::VersionLabelProgram) + " " + VersionDisplay(program);
}

std::string VersionBanner(std::string_view programName) {
    return std::string(programName) + " " + VersionDisplay(kProgramVersion) + " (build " +
           KRV_VERSION + ")";
}

bool IsSafeVersionFolder(std::string_view version) {
    // isalnum alone may accept letters above 0x7F in some locales; the second test keeps only
    // ASCII.
    return version.size() == 4 && std::all_of(version.begin(), version.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0 &&
                      static_cast<unsigned char>(c) < 0x80;
           });
}

} // namespace krv
