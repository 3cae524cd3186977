// Any text as a language file: the catalogue reads it from disk as the
// program does, every id its lines name is looked up, and the texts are
// filled with arguments. A text is at most 254 characters, and arguments
// without markers of their own leave no marker they were meant to fill.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "core/files/ini_file.h"
#include "core/lang/messages.h"

namespace {

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

std::size_t Characters(const std::string& text) {
    std::size_t characters = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++characters;
        }
    }
    return characters;
}

const std::filesystem::path& LanguageDir() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("krv-fuzz-lang-" + std::to_string(getpid()));
        std::filesystem::create_directories(made);
        return made;
    }();
    return dir;
}

// The ids an input's keys name, plus a few at the section bounds.
std::vector<int> IdsToLookUp(std::string_view text) {
    std::vector<int> ids = {0, 8999, 9000, 9002, 9999, 10000, 29999, 30000};
    krv::IniDocument(text).ForEachEntry(
        [&ids](std::string_view, std::string_view key, std::string_view) {
            if (ids.size() >= 64 || key.empty() || key.size() > 9) {
                return;
            }
            int id = 0;
            for (char c : key) {
                if (c < '0' || c > '9') {
                    return;
                }
                id = id * 10 + (c - '0');
            }
            ids.push_back(id);
        });
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(LanguageDir() / "fuzz.ini", std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // A new catalogue each time: the cache is keyed on size and time, which
    // two inputs written within one clock tick may share.
    const krv::MessageCatalog catalog(LanguageDir(), "fuzz.ini");
    const std::vector<std::string> plain = {"A", "B", "C"};
    for (int id : IdsToLookUp(text)) {
        const std::string message = catalog.GetMessage(id);
        Check(Characters(message) <= 254);
        Check(krv::FillArguments(message, {}) == message);
        const std::string filled = krv::FillArguments(message, plain);
        for (std::string_view marker : {"%1", "%2", "%3"}) {
            Check(filled.find(marker) == std::string::npos);
        }
        const krv::Notice notice(id, {}, krv::NoticeIcon::Warning, {"%2", "x"}, {"line"});
        const std::string shown = krv::MessageText(catalog, notice);
        Check(shown.ends_with("\r\nline"));
    }
    return 0;
}
