/*
 * Checks the factory hex view and workstation helpers. HexPageText turns a radio image into
 * address and byte text, 16 bytes to a CRLF-separated line, in pages of 48 lines; a start past the
 * end is moved back so the last page stays full. ProposedRomName builds a dated ROM file name.
 * IsFactoryWorkstation and ReadWorkstationNames decide from a name list whether the computer is a
 * factory workstation.
 */
#include "core/factory/hex_page.h"
#include "core/factory/workstation.h"
#include "core/link/radio_image.h"
#include "core/model/record.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace krv::factory {
namespace {

// Returns the line at index, with lines separated by CRLF; index must be below the line count.
std::string Line(std::string_view text, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = text.find("\r\n", start) + 2;
    }
    return std::string(text.substr(start, text.find("\r\n", start) - start));
}

// Counts separators plus one, so an empty text still counts as one line.
std::size_t LineCount(std::string_view text) {
    std::size_t count = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
         at = text.find("\r\n", at + 2)) {
        ++count;
    }
    return count;
}

// Joins the copies with commas, so Repeat("0x00", 2) is "0x00,0x00".
std::string Repeat(std::string_view item, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += (i ? "," : "") + std::string(item);
    }
    return out;
}

TEST(HexPage, PagesOfTheWriteImage) {
    link::RadioMemory memory;
    link::FillImage(memory);
    link::BuildWriteImage(CodeplugRecord{}, memory);
    const std::span<const std::uint8_t> image(memory.RadioImage);
    // 320 lines of 16 bytes each; the last page starts at 272, which is 320 minus one page of 48
    // lines.
    ASSERT_EQ(HexLineCount(image), 320u);
    EXPECT_EQ(HexLastFirstLine(image), 272u);

    struct Case {
        std::size_t first; // asked for
        std::size_t line;  // line of the page checked
        const char* address;
        std::string bytes;
    } cases[] = {
        {0, 0, "0000", Repeat("0x00", 16)},
        {0, 47, "02F0", {}},
        {0x102, 0, "1020", Repeat("0xFF", 16)},
        {272, 47, "13F0", {}},
        {1000, 0, "1100", {}}, // beyond the end: the last page
    };
    for (const Case& c : cases) {
        const HexPage page = HexPageText(image, c.first);
        EXPECT_EQ(LineCount(page.addresses), 48u) << c.first;
        EXPECT_EQ(LineCount(page.bytes), 48u) << c.first;
        EXPECT_FALSE(page.bytes.ends_with("\r\n"));
        EXPECT_EQ(Line(page.addresses, c.line), c.address) << c.first;
        if (!c.bytes.empty()) {
            EXPECT_EQ(Line(page.bytes, c.line), c.bytes) << c.first;
        }
    }
    // Upper-case digits, each byte of its line in order.
    std::vector<std::uint8_t> small(32);
    for (std::size_t i = 0; i < small.size(); ++i) {
        small[i] = static_cast<std::uint8_t>(i * 11);
    }
    const HexPage page = HexPageText(small, 0);
    EXPECT_EQ(page.addresses, "0000\r\n0010");
    EXPECT_TRUE(page.bytes.starts_with("0x00,0x0B,0x16,0x21,0x2C,0x37,0x42,0x4D,0x58,0x63,0x6E,"
                                       "0x79,0x84,0x8F,0x9A,0xA5\r\n0xB0,"));
    EXPECT_EQ(HexLastFirstLine(small), 0u);
}

TEST(HexPage, ProposedRomNameNeverHoldsASlash) {
    // Month and day are zero-padded and joined by dashes.
    EXPECT_EQ(ProposedRomName(2026, 12, 3), "KRV26T2026-12-03.ROM");
    EXPECT_EQ(ProposedRomName(1999, 1, 31), "KRV26T1999-01-31.ROM");
}

TEST(FactoryWorkstation, TheComputerNameContainsAListedName) {
    const std::vector<std::string> names{"FACT-LINE", "QA7"};
    struct Case {
        std::string computer;
        std::vector<std::string> names;
        bool workstation;
    } cases[] = {
        {"FACT-LINE-03", names, true},
        {"lab-QA7", names, true},
        {"fact-line-03", names, false}, // names are compared as written
        {"office-pc", names, false},
        {"office-pc", {}, false},                      // the shipped, empty list
        {"office-pc", {""}, false},                    // an empty name matches nothing
        {std::string(255, 'x') + "QA7", names, false}, // beyond what the system reports
    };
    for (const Case& c : cases) {
        // A computer counts when a listed name appears in it exactly as written; a 258-character
        // name that ends in QA7 does not count.
        EXPECT_EQ(IsFactoryWorkstation(c.computer, c.names), c.workstation) << c.computer;
    }
}

TEST(FactoryWorkstation, TheListFileSkipsCommentsAndBlanks) {
    test::TempInstall install;
    const auto list = install.ProgramDir() / kWorkstationListName;
    // The list file does not exist yet, and reading it gives an empty list.
    EXPECT_TRUE(ReadWorkstationNames(list).empty());
    // Lines starting with ; or # and blank lines are skipped and surrounding spaces trimmed; a
    // bare LF and a final line with no line end are both read.
    test::TempInstall::Write(list, "; comment\r\n  FACT-LINE  \r\n\r\n# other\nQA7");
    EXPECT_EQ(ReadWorkstationNames(list), (std::vector<std::string>{"FACT-LINE", "QA7"}));
    // The list shipped with the program names no computer.
    EXPECT_TRUE(
        ReadWorkstationNames(std::filesystem::path(KRV_SOURCE_DIR) / "data" / kWorkstationListName)
            .empty());
}

} // namespace
} // namespace krv::factory
