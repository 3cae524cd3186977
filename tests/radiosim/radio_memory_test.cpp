/*
 * Checks the radio's memory image on its own: what a factory radio holds, how a password is laid
 * into its block, and saving and loading the whole image as a file. Factory and Blank build
 * images, read, write and setPassword work on them in place, and save and Load carry them through
 * a temporary folder that the MemoryFile fixture makes before each test and removes after it.
 */
#include "radio_memory.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace radiosim {
namespace {

// Reads at most max bytes and stops at the first 0x00 or 0xFF, so a field that ends in zeros or
// erased bytes reads as the text before them, and a field whose first byte is erased reads as "".
std::string TextAt(const RadioMemory& memory, std::uint16_t address, std::size_t max) {
    std::string text;
    for (const auto b : memory.read(address, max)) {
        if (b == 0x00 || b == 0xFF)
            break;
        text.push_back(static_cast<char>(b));
    }
    return text;
}

class MemoryFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the process id and the test name, so concurrent runs, and tests
        // within one run, never share files.
        dir_ = std::filesystem::temp_directory_path() /
               ("radiosim-memory-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST(RadioMemory, FactoryRadioHasNoPasswordAndCarriesItsData) {
    const auto memory = RadioMemory::Factory();
    for (const auto b : memory.read(kPasswordAddress, kPasswordLength))
        EXPECT_EQ(b, 0xFF);
    // The information area and the test data are what the program shows, so
    // they must hold text and values rather than erased bytes.
    EXPECT_EQ(TextAt(memory, 0x1430, 16), "SN00012345");
    EXPECT_EQ(TextAt(memory, 0x1420, 4), "001A");
    EXPECT_EQ(TextAt(memory, 0x1450, 16), ""); // never repaired
    EXPECT_NE(memory.read(0x1FF0, 1)[0], 0xFF);
    // A preset in use has its bit cleared; the power-on text is space padded.
    EXPECT_EQ(memory.read(0x1040, 1)[0] & 0x03, 0);
    EXPECT_EQ(TextAt(memory, 0x1248, 6), "E     ");
}

TEST(RadioMemory, PasswordBytes) {
    struct Case {
        const char* password;
        std::array<std::uint8_t, 4> bytes;
    };
    // An empty password leaves all four bytes erased as 0xFF; a shorter one is padded with 0x00,
    // so "ab" becomes 'a', 'b', 0, 0.
    const Case cases[] = {
        {"", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"ab", {'a', 'b', 0x00, 0x00}},
        {"1234", {'1', '2', '3', '4'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        auto memory = RadioMemory::Factory();
        memory.setPassword(c.password);
        const auto got = memory.read(kPasswordAddress, kPasswordLength);
        EXPECT_TRUE(std::equal(got.begin(), got.end(), c.bytes.begin()));
        // The customer code shares the block and must survive.
        EXPECT_EQ(TextAt(memory, 0x1420, 4), "001A");
    }
    // A password of five characters is too long, and 0xFF is refused inside one because it is the
    // byte an empty password leaves behind.
    EXPECT_FALSE(IsValidPassword("12345"));
    EXPECT_FALSE(IsValidPassword("a\xFF"));
}

TEST_F(MemoryFile, SavesAndLoadsAllBytes) {
    auto memory = RadioMemory::Blank();
    const Bytes block{1, 2, 3};
    // The three bytes at 0x1FFD fill up to 0x2000, so the round trip covers the last bytes of the
    // image.
    memory.write(0x1FFD, block);
    const auto path = dir_ / "radio.bin";
    // save returns an empty string when it succeeds and an error text otherwise.
    ASSERT_EQ(memory.save(path), "");
    EXPECT_EQ(std::filesystem::file_size(path), kMemorySize);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "radio.bin.tmp"));

    const auto loaded = RadioMemory::Load(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value->bytes(), memory.bytes());
}

TEST_F(MemoryFile, RefusesAFileOfTheWrongSize) {
    for (const std::size_t size : {std::size_t{0}, kMemorySize - 1, kMemorySize + 1}) {
        SCOPED_TRACE(size);
        const auto path = dir_ / "odd.bin";
        // The temporary stream is flushed and closed at the end of this statement, before Load
        // opens the file.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(size, '\x11');
        EXPECT_FALSE(RadioMemory::Load(path));
    }
    EXPECT_FALSE(RadioMemory::Load(dir_ / "missing.bin"));
}

} // namespace
} // namespace radiosim
