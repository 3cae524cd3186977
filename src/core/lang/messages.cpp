/*
 * Turns numeric message ids into texts from the current language file. MessageSection maps an id
 * to the file section that may hold it. GetMessage calls Refresh first: at most once per recheck
 * interval, Refresh compares the file's size and modification time with the cached ones and
 * re-reads the whole file into texts_ only when they differ. FillArguments and MessageText then
 * build a notice's shown text from the looked-up text or the notice's fixed text.
 */
#include "core/lang/messages.h"

#include <charconv>
#include <system_error>

#include "core/files/ini_file.h"

namespace krv {
namespace {

// An inclusive id range and the section that holds texts for those ids.
struct SectionRange {
    int first;
    int last;
    std::string_view name;
};

// The ranges ascend and meet without gaps, so ids 9000 to 29999 each fall in exactly one section.
constexpr SectionRange kSections[] = {
    {9000, 9999, "Msg"},           {10000, 10999, "Menu"},    {11000, 11999, "ToolBar"},
    {12000, 12999, "Main"},        {13000, 13999, "Model"},   {14000, 14999, "ChannelInfo"},
    {15000, 15999, "ChannelEdit"}, {16000, 16999, "Option"},  {17000, 17999, "Radio"},
    {18000, 18999, "DTMF"},        {19000, 19999, "TestFre"}, {20000, 20999, "EMG"},
    {21000, 21999, "Local"},       {22000, 22999, "Port"},    {23000, 23999, "Lang"},
    {24000, 24999, "About"},       {25000, 25999, "CHEdit"},  {26000, 26999, "CHBatch"},
    {27000, 27999, "AlertSet"},    {28000, 28999, "ScanSet"}, {29000, 29999, "KeySet"},
};

// At most 254 characters, cut on a character boundary of the UTF-8 text.
std::string LimitCharacters(std::string text) {
    // A byte not of the form 10xxxxxx starts a character; reaching the 255th such byte cuts the
    // text just before it, so no multi-byte character is split.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (++characters > 254) {
                text.resize(i);
                break;
            }
        }
    }
    return text;
}

} // namespace

// For example, 12005 gives "Main", 8999 gives "OTHER" and 30000 gives "Others".
std::string_view MessageSection(int id) {
    if (id < 9000) {
        return "OTHER";
    }
    for (const SectionRange& range : kSections) {
        if (id >= range.first && id <= range.last) {
            return range.name;
        }
    }
    return "Others";
}

MessageCatalog::MessageCatalog(std::filesystem::path languageDir, std::string languageFile)
    : languageDir_(std::move(languageDir)), languageFile_(std::move(languageFile)) {}

void MessageCatalog::SetLanguageDir(std::filesystem::path languageDir) {
    languageDir_ = std::move(languageDir);
    // Resetting checkedAt_ makes the next lookup re-check at once instead of after the interval.
    cacheValid_ = false;
    checkedAt_.reset();
}

void MessageCatalog::SetLanguageFile(std::string languageFile) {
    languageFile_ = std::move(languageFile);
    cacheValid_ = false;
    checkedAt_.reset();
}

void MessageCatalog::Refresh() const {
    const auto now = std::chrono::steady_clock::now();
    // Within the interval the current map is kept, even if the file has since changed or vanished.
    if (checkedAt_ && now - *checkedAt_ < recheckInterval_) {
        return;
    }
    // The time is stored before checking, so a failed check also waits a full interval.
    checkedAt_ = now;
    const std::filesystem::path path = languageDir_ / languageFile_;
    std::error_code error;
    Identity identity;
    identity.size = std::filesystem::file_size(path, error);
    if (!error) {
        identity.modified = std::filesystem::last_write_time(path, error);
    }
    // An unreadable or missing file empties the map, so every lookup gives "" until the file is
    // readable again.
    if (error) {
        texts_.clear();
        cacheValid_ = false;
        return;
    }
    if (cacheValid_ && cachedPath_ == path && cachedIdentity_ == identity) {
        return;
    }
    // Cleared before reading, so a failed read leaves no stale texts.
    texts_.clear();
    auto text = ReadTextFile(path);
    if (!text) {
        cacheValid_ = false;
        return;
    }
    // Read every line once; lookups then only check the map. The first
    // occurrence of a key in its own section wins.
    IniDocument(*text).ForEachEntry(
        [this](std::string_view section, std::string_view key, std::string_view value) {
            // The key is the id in decimal exactly: "09002" is another key.
            if (key.size() > 1 && key.front() == '0') {
                return;
            }
            int id = 0;
            // The whole key must parse: "12a" and "" are skipped.
            auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
            if (ec != std::errc{} || ptr != key.data() + key.size()) {
                return;
            }
            // Only the section the id's range selects holds its text.
            if (SameName(section, MessageSection(id))) {
                texts_.emplace(id, LimitCharacters(std::string(value))); // keeps the first
            }
        });
    // The identity is stored only after a successful parse, so a failed read is retried at the
    // next check.
    cachedPath_ = path;
    cachedIdentity_ = identity;
    cacheValid_ = true;
}

std::string MessageCatalog::GetMessage(int id) const {
    Refresh();
    auto found = texts_.find(id);
    return found != texts_.end() ? found->second : std::string{};
}

std::string FillArguments(const std::string& text, const std::vector<std::string>& arguments) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With "%1 of %2" and the single argument "a", the result is "a of %2".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < arguments.size()) {
                out += arguments[index];
                // Skips the digit that was just replaced.
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string MessageText(const MessageCatalog& messages, const Notice& message) {
    // Id 0 selects the fixed text, which gets no argument filling.
    std::string text =
        message.messageId != 0
            ? FillArguments(messages.GetMessage(message.messageId), message.arguments)
            : message.fixedText;
    for (const std::string& line : message.lines) {
        // Lines are added even when the main text is empty, so the result then begins with CR LF.
        text += "\r\n";
        text += line;
    }
    return text;
}

} // namespace krv
