#include "core/files/ini_file.h"

#include "core/files/file_error.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <system_error>

namespace krv {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The section name of a "[name]" line, if it is one.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') {
        return std::nullopt;
    }
    auto close = line.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(1, close - 1));
}

// Key and value of a "key=value" line; comments and blank lines have none.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') {
        return std::nullopt;
    }
    auto equals = trimmed.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    return std::make_pair(Trim(trimmed.substr(0, equals)), Trim(trimmed.substr(equals + 1)));
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

IniDocument::IniDocument(std::string_view text) {
    // A byte-order mark belongs to the file, not to the first section name.
    std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (start == 3) {
        lines_.push_back({"\xEF\xBB\xBF", ""});
    }
    while (start < text.size()) {
        auto end = text.find('\n', start);
        Line line;
        if (end == std::string_view::npos) {
            line.text = std::string(text.substr(start));
            start = text.size();
        } else {
            line.text = std::string(text.substr(start, end - start));
            line.ending = "\n";
            start = end + 1;
        }
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.ending = "\r" + line.ending;
        }
        lines_.push_back(std::move(line));
    }
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = SectionName(lines_[i].text);
        if (name && SameName(*name, section)) {
            return i;
        }
    }
    return std::nullopt;
}

std::size_t IniDocument::SectionEnd(std::size_t sectionLine) const {
    std::size_t i = sectionLine + 1;
    while (i < lines_.size() && !SectionName(lines_[i].text)) {
        ++i;
    }
    return i;
}

std::optional<std::size_t> IniDocument::FindKey(std::size_t sectionLine,
                                                std::string_view key) const {
    std::size_t end = SectionEnd(sectionLine);
    for (std::size_t i = sectionLine + 1; i < end; ++i) {
        auto entry = KeyValue(lines_[i].text);
        if (entry && SameName(entry->first, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
    auto sectionLine = FindSection(section);
    if (!sectionLine) {
        return std::nullopt;
    }
    auto keyLine = FindKey(*sectionLine, key);
    if (!keyLine) {
        return std::nullopt;
    }
    return std::string(KeyValue(lines_[*keyLine].text)->second);
}

void IniDocument::ForEachEntry(
    const std::function<void(std::string_view, std::string_view, std::string_view)>& visit) const {
    std::string_view section;
    for (const Line& line : lines_) {
        if (auto name = SectionName(line.text)) {
            section = *name;
        } else if (auto entry = KeyValue(line.text)) {
            visit(section, entry->first, entry->second);
        }
    }
}

std::string IniDocument::NewlineStyle() const {
    for (const Line& line : lines_) {
        if (!line.ending.empty()) {
            return line.ending;
        }
    }
    return "\n";
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string newline = NewlineStyle();
    std::string entry = std::string(key) + "=" + std::string(value);
    auto sectionLine = FindSection(section);
    if (!sectionLine) {
        if (!lines_.empty() && lines_.back().ending.empty() && !lines_.back().text.empty()) {
            lines_.back().ending = newline;
        }
        lines_.push_back({"[" + std::string(section) + "]", newline});
        lines_.push_back({entry, newline});
        return;
    }
    if (auto keyLine = FindKey(*sectionLine, key)) {
        // Keep the key as it is spelt in the file; only the value changes.
        std::string_view old = lines_[*keyLine].text;
        auto equals = old.find('=');
        lines_[*keyLine].text = std::string(old.substr(0, equals + 1)) + std::string(value);
        return;
    }
    // A new key goes after the section's last non-blank line.
    std::size_t at = SectionEnd(*sectionLine);
    while (at > *sectionLine + 1 && Trim(lines_[at - 1].text).empty()) {
        --at;
    }
    if (lines_[at - 1].ending.empty()) {
        lines_[at - 1].ending = newline;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{entry, newline});
}

std::string IniDocument::Text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.ending;
    }
    return out;
}

namespace {

// The reason of the last system call that failed.
std::error_code LastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

} // namespace

std::optional<std::string> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes,
                                          std::error_code* why) {
    std::error_code ignored;
    std::error_code& error = why != nullptr ? *why : ignored;
    error.clear();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = LastError();
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = MakeFileError(FileProblem::NotRegularFile);
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = LastError();
        return std::nullopt;
    }
    std::string bytes(maxBytes, '\0');
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = ::read(fd, bytes.data() + got, maxBytes - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = LastError();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::error_code* why) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        // The read names the reason: a folder, a missing file, a device.
        if (ReadFilePrefix(path, 0, why) && why != nullptr) {
            *why = error;
        }
        return std::nullopt;
    }
    return ReadFilePrefix(path, static_cast<std::size_t>(size), why);
}

bool WriteFileAtomically(const std::filesystem::path& requested, std::string_view bytes,
                         std::error_code* why) {
    std::error_code ignored;
    std::error_code& result = why != nullptr ? *why : ignored;
    result.clear();
    // A link is followed, so the file it names is replaced, not the link.
    std::error_code error;
    std::filesystem::path path = requested;
    if (std::filesystem::symlink_status(requested, error).type() ==
        std::filesystem::file_type::symlink) {
        path = std::filesystem::canonical(requested, error);
        if (error) {
            result = error;
            return false; // a dangling link: nothing sensible to replace
        }
    }
    // A folder is never replaced: that is said before a temporary is made.
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        result = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    // A temporary of a name no other program picks, created by this call
    // alone (O_EXCL), so two programs saving into one folder never meet and
    // nothing left behind is ever written through.
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        result = LastError();
        return false;
    }
    auto fail = [&temporary, &result](int descriptor) {
        result = LastError(); // before close and unlink can change errno
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        ::unlink(temporary.c_str());
        return false;
    };
    // The replacement keeps the permissions the user gave the old file, and
    // has them before any byte is written: the new bytes are never open to
    // anyone the old ones were closed to. A new file gets what the umask allows.
    if (exists) {
        if (::fchmod(fd, old.st_mode & 07777) != 0) {
            return fail(fd);
        }
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) {
            return fail(fd);
        }
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC;
            }
            return fail(fd);
        }
        written += static_cast<std::size_t>(n);
    }
    // The bytes are on the disk before the name points at them, and the
    // folder's new entry is on the disk before the save is reported: a power
    // cut leaves either the old file or the new one, never an empty one.
    if (::fsync(fd) != 0) {
        return fail(fd);
    }
    if (::close(fd) != 0) {
        return fail(-1);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(-1);
    }
    std::filesystem::path folder = path.parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string ProfileValue(const IniDocument& document, std::string_view section,
                         std::string_view key) {
    auto value = document.Get(section, key).value_or("");
    if (value.size() > 1023) {
        value.resize(1023);
    }
    auto nul = value.find('\0');
    if (nul != std::string::npos) {
        value.resize(nul);
    }
    return std::string(Trim(value));
}

bool WriteIfChanged(const std::filesystem::path& path, const std::optional<std::string>& before,
                    const IniDocument& document) {
    const std::string text = document.Text();
    if (before && *before == text) {
        return true;
    }
    return WriteFileAtomically(path, text);
}

std::string ReadProfileString(const std::filesystem::path& path, std::string_view section,
                              std::string_view key) {
    auto text = ReadTextFile(path);
    return text ? ProfileValue(IniDocument(*text), section, key) : std::string();
}

bool WriteProfileString(const std::filesystem::path& path, std::string_view section,
                        std::string_view key, std::string_view value) {
    const std::optional<std::string> before = ReadTextFile(path);
    IniDocument document(before.value_or(""));
    document.Set(section, key, value);
    return WriteIfChanged(path, before, document);
}

} // namespace krv
