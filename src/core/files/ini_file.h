#pragma once
// Text INI files as the settings and language files use them: section and key
// are matched without regard to case, the first match wins, values come back
// trimmed of blanks. A write replaces the value in place, or adds the key (and
// its section), and leaves every other line of the file as it was.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace krv {

// Two section or key names match when they are equal but for the case of letters.
bool SameName(std::string_view a, std::string_view b);

class IniDocument {
  public:
    IniDocument() = default;
    explicit IniDocument(std::string_view text);

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Every key=value line in file order, with the section it stands in
    // (repeated keys and sections included); values trimmed as Get gives them.
    void ForEachEntry(const std::function<void(std::string_view section, std::string_view key,
                                               std::string_view value)>& visit) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    std::string Text() const;

  private:
    struct Line {
        std::string text;   // without its line ending
        std::string ending; // "\n", "\r\n" or "" for a last line without one
    };
    std::optional<std::size_t> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(std::size_t sectionLine, std::string_view key) const;
    std::size_t SectionEnd(std::size_t sectionLine) const;
    std::string NewlineStyle() const;

    std::vector<Line> lines_;
};

// Whole-file helpers. Reading a missing or unreadable file gives nullopt;
// on a failure, error (when given) holds the reason.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path,
                                        std::error_code* error = nullptr);
// At most maxBytes from the start of a regular file (fewer when it is
// shorter); nullopt when it is missing, not a file or unreadable. Outside
// files are never read further than the caller needs.
std::optional<std::string> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes,
                                          std::error_code* error = nullptr);
// Writes through a temporary file in the same folder and a rename, so a
// failure leaves the old file whole. Returns false on failure.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::error_code* error = nullptr);

// One key of a file, "" when the file, section or key is missing (the
// profile-string call's empty default). Values are cut to 1023 characters.
std::string ReadProfileString(const std::filesystem::path& path, std::string_view section,
                              std::string_view key);
bool WriteProfileString(const std::filesystem::path& path, std::string_view section,
                        std::string_view key, std::string_view value);

// One key of a document already read, as ReadProfileString gives it.
std::string ProfileValue(const IniDocument& document, std::string_view section,
                         std::string_view key);
// Writes the document unless the file already holds exactly its text
// (before: the file as read, nullopt when there was none), so settings that
// did not change never rewrite the file.
bool WriteIfChanged(const std::filesystem::path& path, const std::optional<std::string>& before,
                    const IniDocument& document);

} // namespace krv
