// Reading the radio back after a write: which differences count, and how
// the first one is found.

#include "core/link/write_check.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace krv::link {
namespace {

// What a write of a new codeplug sends: FF where no value lives, so a
// block that "did not stick" (the radio kept FF) differs only in its values.
RadioMemory SentImage() {
    RadioMemory memory;
    FillImage(memory);
    BuildWriteImage(CodeplugRecord{}, memory);
    return memory;
}

struct Case {
    std::string name;
    std::vector<std::pair<std::uint32_t, std::uint8_t>> changes; // address, xor mask
    std::optional<WriteDifference> expected;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class CompareWrittenBlocksCases : public ::testing::TestWithParam<Case> {};

TEST_P(CompareWrittenBlocksCases, NamesTheFirstDifferingAddressAndCountsTheBytes) {
    const RadioMemory sent = SentImage();
    RadioMemory readBack = sent;
    for (const auto& [address, mask] : GetParam().changes) {
        const std::uint8_t value = static_cast<std::uint8_t>(*readBack.At(address) ^ mask);
        readBack.Store(address, std::vector<std::uint8_t>{value});
    }
    EXPECT_EQ(CompareWrittenBlocks(sent, readBack), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    , CompareWrittenBlocksCases,
    ::testing::Values(Case{"SameBytes", {}, std::nullopt},
                      Case{"OneByte", {{0x1055, 0x01}}, WriteDifference{0x1055, 1}},
                      // The lowest address is named, whatever order the bytes came in.
                      Case{"LowestOfSeveralBlocks",
                           {{0x1241, 0x80}, {0x1050, 0xFF}, {0x1057, 0x10}},
                           WriteDifference{0x1050, 3}},
                      Case{"FirstAndLastWrittenByte",
                           {{0x1040, 0x01}, {0x124F, 0x01}},
                           WriteDifference{0x1040, 2}},
                      // The block the write only reads first, the gap between the two
                      // ranges and the information area are never written.
                      Case{"UnwrittenAddressesDoNotCount",
                           {{0x1030, 0x01}, {0x10C0, 0x01}, {0x1210, 0x01}, {0x1430, 0x01}},
                           std::nullopt}),
    [](const auto& test) { return test.param.name; });

TEST(CompareWrittenBlocks, ABlockThatKeptItsOldBytesCountsEveryByteThatChanged) {
    const RadioMemory sent = SentImage();
    RadioMemory readBack = sent;
    Block old{};
    old.fill(0xFF);
    readBack.Store(0x1050, old);
    std::size_t differing = 0;
    for (std::uint32_t address = 0x1050; address < 0x1060; ++address) {
        differing += *sent.At(address) != 0xFF ? 1U : 0U;
    }
    ASSERT_GT(differing, 0U) << "the fixture's block 0x1050 must hold values";
    const auto difference = CompareWrittenBlocks(sent, readBack);
    ASSERT_TRUE(difference);
    EXPECT_GE(difference->firstAddress, 0x1050U);
    EXPECT_LT(difference->firstAddress, 0x1060U);
    EXPECT_EQ(difference->bytes, differing);
}

} // namespace
} // namespace krv::link
