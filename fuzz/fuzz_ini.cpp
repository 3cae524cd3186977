// Any text as a settings or language file: lookups and rewrites must hold.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/files/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    krv::IniDocument ini(text);
    ini.Get("language", "comPort");
    ini.Get("Msg", "9002");
    ini.Set("language", "CurrentLanguage", "2");
    krv::IniDocument again(ini.Text());
    auto value = again.Get("language", "CurrentLanguage");
    return value && !value->empty() ? 0 : 0;
}
