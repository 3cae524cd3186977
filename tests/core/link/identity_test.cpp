// What the radio's identity answer says, read as the transfer reads it.

#include "core/link/identity.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace krv::link {
namespace {

std::array<std::uint8_t, kIdentityLength> Answer(std::string_view model, std::string_view firmware,
                                                 std::uint8_t optionByte) {
    std::array<std::uint8_t, kIdentityLength> answer{};
    answer[0] = kIdentityMarker;
    std::copy(model.begin(), model.end(), answer.begin() + 1);
    answer[8] = 0x77; // belongs to no field
    std::copy(firmware.begin(), firmware.end(), answer.begin() + 9);
    answer[13] = optionByte;
    answer[14] = 'x';
    answer[15] = kAck;
    return answer;
}

TEST(Identity, ParsedAsTheRadioSendsIt) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, kIdentityLength> answer;
        RadioIdentity parsed;
    } cases[] = {
        {"seven letters and four", Answer("KRV26TX", "Z100", 0x0B), {"KRV26TX", "Z100", 0x0B}},
        {"cut at the first NUL",
         Answer(std::string_view("KR\0V26", 6), std::string_view("Z1\0Q", 4), 0),
         {"KR", "Z1", 0}},
        // Blanks go after the cut, so "AB " before a NUL still loses them.
        {"trailing blanks of the model", Answer("AB  ", "V101", 0x04), {"AB", "V101", 0x04}},
        {"only the low nibble is option bits",
         Answer("KRV26T", "Z100", 0xF5),
         {"KRV26T", "Z100", 0x05}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseIdentity(c.answer), c.parsed);
    }
}

} // namespace
} // namespace krv::link
