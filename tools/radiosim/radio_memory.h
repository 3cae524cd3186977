// The simulated radio's 8 KB of programmable memory, its factory contents and
// the file it is kept in between runs.
#pragma once

#include "request_kind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace radiosim {

inline constexpr std::size_t kMemorySize = 0x2000;

// Where the radio keeps its programming password: four characters, ended by
// 0x00 or 0xFF; four such bytes mean no password.
inline constexpr std::uint16_t kPasswordAddress = 0x142C;
inline constexpr std::size_t kPasswordLength = 4;

class RadioMemory {
  public:
    // Erased memory: every byte 0xFF.
    static RadioMemory Blank();

    // A radio as it leaves the factory: a sensible codeplug in the blocks the
    // programming software exchanges, a filled information area without a
    // password and factory test data; everything else erased.
    static RadioMemory Factory();

    // Reads a memory file, which must hold exactly 8192 bytes.
    static Parsed<RadioMemory> Load(const std::filesystem::path& path);

    // Writes the memory file whole, through a temporary file and a rename, so
    // that a reader never sees half of it. Returns an empty text or the reason.
    std::string save(const std::filesystem::path& path) const;

    bool contains(std::size_t address, std::size_t length) const {
        return address <= kMemorySize && length <= kMemorySize - address;
    }
    // The caller checks contains() first.
    std::span<const std::uint8_t> read(std::uint16_t address, std::size_t length) const;
    void write(std::uint16_t address, std::span<const std::uint8_t> data);

    // Sets the password bytes: the characters, then 0x00 up to four bytes; an
    // empty password erases them to 0xFF.
    void setPassword(std::string_view password);

    const std::array<std::uint8_t, kMemorySize>& bytes() const { return bytes_; }

  private:
    RadioMemory() { bytes_.fill(0xFF); }
    void put(std::uint16_t address, std::string_view text);

    std::array<std::uint8_t, kMemorySize> bytes_{};
};

// The password accepted by --password: up to four printable ASCII characters.
bool IsValidPassword(std::string_view password);

} // namespace radiosim
