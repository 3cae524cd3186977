#include "radio_memory.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace radiosim {

RadioMemory RadioMemory::Blank() {
    return RadioMemory{};
}

void RadioMemory::put(std::uint16_t address, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes_.begin() + address);
}

RadioMemory RadioMemory::Factory() {
    RadioMemory memory;
    auto& m = memory.bytes_;
    const auto fill = [&m](std::size_t from, std::size_t to_inclusive, std::uint8_t value) {
        std::fill(m.begin() + static_cast<std::ptrdiff_t>(from),
                  m.begin() + static_cast<std::ptrdiff_t>(to_inclusive) + 1, value);
    };

    // FM broadcast presets: 1 (87.50 MHz) and 2 (101.10 MHz) in use, the rest
    // empty; a preset's bit is 0 when it is in use. Frequencies are BCD digits.
    fill(0x1040, 0x104F, 0xFF);
    m[0x1040] = 0xFC;
    fill(0x1050, 0x10AF, 0x00);
    m[0x1050] = 0x09; // the extra frequency the radio keeps, 90.50 MHz
    m[0x1051] = 0x05;
    m[0x1060] = 0x08;
    m[0x1061] = 0x75;
    m[0x1064] = 0x10;
    m[0x1065] = 0x11;

    // Optional features, each value inside the range its editor offers.
    fill(0x10B0, 0x10BF, 0x00);
    m[0x10B0] = 0x30; // squelch level 3
    m[0x10B1] = 0x40; // channel display mode 1
    m[0x10B2] = 0x0B; // key beep on, beep volume 3 (stored as volume + 1)
    m[0x10B4] = 0x38; // CTCSS tail mode 3, FM radio on
    m[0x10B6] = 60;   // time-out timer 60 s
    m[0x10BA] = 1;    // working channel 1
    m[0x10BB] = 1;    // FM working preset 1

    // Programmable keys: long press 2.0 s, no functions; direct channels 1.
    fill(0x1220, 0x124F, 0x00);
    m[0x1228] = 20;
    m[0x123E] = 1;
    m[0x123F] = 1;
    // Power-on text "WELCOME", space padded to 12, in two halves of six.
    memory.put(0x1240, "WELCOM");
    memory.put(0x1248, "E     ");

    // Information area: texts end at the first 0xFF; repair date and reason
    // are blank because the radio has never been repaired.
    memory.put(0x1400, "A001");
    memory.put(0x1410, "06-1-E-1");
    memory.put(0x1420, "001A");
    memory.put(0x1430, "SN00012345");
    memory.put(0x1440, "2024-06-03");
    memory.put(0x15C0, "D-0042");
    memory.put(0x15D0, "2024-06-10");
    memory.put(0x15E0, "2024-07-01");
    memory.put(0x15F0, "QA-7");

    // Factory test data: trim and deviation values, the last five unused.
    const std::array<std::uint8_t, 11> test_data{0x80, 0xC8, 0x96, 0x5A, 0x64, 0x50,
                                                 0x5A, 0x46, 0x3C, 0x41, 0x48};
    std::copy(test_data.begin(), test_data.end(), m.begin() + 0x1FF0);
    return memory;
}

Parsed<RadioMemory> RadioMemory::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Parsed<RadioMemory>::Fail("cannot open memory file " + path.string());
    RadioMemory memory;
    in.read(reinterpret_cast<char*>(memory.bytes_.data()),
            static_cast<std::streamsize>(memory.bytes_.size()));
    const auto got = in.gcount();
    const bool longer = in && in.peek() != std::ifstream::traits_type::eof();
    if (static_cast<std::size_t>(got) != kMemorySize || longer) {
        return Parsed<RadioMemory>::Fail("memory file " + path.string() +
                                         " must hold exactly 8192 bytes");
    }
    return Parsed<RadioMemory>::Ok(memory);
}

std::string RadioMemory::save(const std::filesystem::path& path) const {
    auto temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes_.data()),
                  static_cast<std::streamsize>(bytes_.size()));
        out.close();
        if (!out)
            return "cannot write memory file " + temporary.string();
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        return "cannot replace memory file " + path.string() + ": " + error.message();
    return {};
}

std::span<const std::uint8_t> RadioMemory::read(std::uint16_t address, std::size_t length) const {
    return std::span<const std::uint8_t>(bytes_).subspan(address, length);
}

void RadioMemory::write(std::uint16_t address, std::span<const std::uint8_t> data) {
    std::copy(data.begin(), data.end(), bytes_.begin() + address);
}

void RadioMemory::setPassword(std::string_view password) {
    const auto first = bytes_.begin() + kPasswordAddress;
    if (password.empty()) {
        std::fill(first, first + kPasswordLength, 0xFF);
        return;
    }
    std::fill(first, first + kPasswordLength, 0x00);
    std::copy(password.begin(),
              password.begin() +
                  static_cast<std::ptrdiff_t>(std::min(password.size(), kPasswordLength)),
              first);
}

bool IsValidPassword(std::string_view password) {
    return password.size() <= kPasswordLength &&
           std::all_of(password.begin(), password.end(),
                       [](char c) { return c >= 0x20 && c <= 0x7E; });
}

} // namespace radiosim
