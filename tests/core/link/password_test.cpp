// The radio password as the radio stores it against what the user typed.

#include "core/link/password.h"

#include <gtest/gtest.h>
#include <string>

namespace krv::link {
namespace {

// Bytes outside 12 to 15 are filled with 0x33, so a match can only come from those four bytes.
Block PasswordBlock(std::initializer_list<std::uint8_t> bytes12To15) {
    Block block;
    block.fill(0x33);
    std::copy(bytes12To15.begin(), bytes12To15.end(), block.begin() + 12);
    return block;
}

// All 0xFF or all 0x00 means no password and accepts any entry. Otherwise the stored password ends
// at the first 0x00 or 0xFF, which is why 'Q' after 0xFF is ignored. Trailing blanks are dropped,
// while letter case and leading blanks count.
TEST(Password, MatchesAsTheRadioStoresIt) {
    struct Case {
        const char* name;
        Block block;
        const char* entered;
        bool matches;
    } cases[] = {
        {"erased: no password", PasswordBlock({0xFF, 0xFF, 0xFF, 0xFF}), "", true},
        {"no password takes any entry", PasswordBlock({0x00, 0x00, 0x00, 0x00}), "WXYZ", true},
        {"four characters", PasswordBlock({'W', 'X', 'Y', 'Z'}), "WXYZ", true},
        {"two then NULs", PasswordBlock({'A', 'B', 0x00, 0x00}), "AB", true},
        {"two then 0xFF", PasswordBlock({'A', 'B', 0xFF, 'Q'}), "AB", true},
        {"trailing blanks in the radio", PasswordBlock({'A', 'B', ' ', ' '}), "AB", true},
        {"letter case counts", PasswordBlock({'A', 'B', 0x00, 0x00}), "ab", false},
        {"nothing entered", PasswordBlock({'A', 'B', 0x00, 0x00}), "", false},
        {"longer entry", PasswordBlock({'A', 'B', 0x00, 0x00}), "ABC", false},
        {"leading blank counts", PasswordBlock({' ', 'B', 0x00, 0x00}), "B", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry must equal the stored password exactly: "ABC" against "AB" fails, and so does
        // an empty entry.
        EXPECT_EQ(PasswordMatches(c.block, c.entered), c.matches);
    }
    // What the window keeps of a typed password.
    EXPECT_EQ(CleanEnteredPassword("AB  "), "AB");
    // The typed text is cut at the first NUL and then loses its trailing blanks; a leading blank
    // is kept.
    EXPECT_EQ(CleanEnteredPassword(std::string("AB\0CD", 5)), "AB");
    EXPECT_EQ(CleanEnteredPassword(" AB"), " AB");
}

} // namespace
} // namespace krv::link
