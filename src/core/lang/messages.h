#pragma once
// Message lookup: every text a user sees is a numeric id looked up in the
// current language file. The file is re-read whenever it changed on disk (a
// cache keyed on its size and modification time), so an edited language
// file shows within a second. Whether it changed is asked at most once in
// that time: a window that opens looks up a hundred texts. Lookups happen on
// the user-interface thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/notice.h"

namespace krv {

// The section of the language file that holds an id's text.
std::string_view MessageSection(int id);

class MessageCatalog {
  public:
    MessageCatalog() = default;
    // languageDir is the program folder's "language" subfolder.
    MessageCatalog(std::filesystem::path languageDir, std::string languageFile);

    void SetLanguageDir(std::filesystem::path languageDir);
    void SetLanguageFile(std::string languageFile);
    const std::string& LanguageFile() const { return languageFile_; }
    std::filesystem::path FilePath() const { return languageDir_ / languageFile_; }

    // The text of an id, trimmed of blanks and at most 254 characters; ""
    // when the file, section or key is missing (no fall-back language).
    std::string GetMessage(int id) const;

    // How long the file is taken as unchanged after a look at it (1 s).
    void SetRecheckInterval(std::chrono::steady_clock::duration interval) {
        recheckInterval_ = interval;
    }

  private:
    struct Identity {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified{};
        bool operator==(const Identity&) const = default;
    };
    void Refresh() const;

    std::filesystem::path languageDir_;
    std::string languageFile_;
    mutable std::filesystem::path cachedPath_;
    mutable Identity cachedIdentity_;
    mutable bool cacheValid_ = false;
    mutable std::map<int, std::string> texts_;
    std::chrono::steady_clock::duration recheckInterval_ = std::chrono::seconds(1);
    mutable std::optional<std::chrono::steady_clock::time_point> checkedAt_;
};

// %1 .. %9 of a language text replaced by the arguments in one pass, so an
// argument that itself holds "%2" stays as it is; a marker without an
// argument stays.
std::string FillArguments(const std::string& text, const std::vector<std::string>& arguments);

// A notice's text: its language text with %1, %2 ... filled in and its extra
// lines below, CR LF separated; or its fixed text.
std::string MessageText(const MessageCatalog& messages, const Notice& message);

} // namespace krv
