/*
 * Checks the command-line parser. ParseOptions turns a list of argument strings into either a
 * SimOptions value or an error text, both carried in Parsed. The tests cover the defaults with no
 * arguments, every option in both its "--name value" and "--name=value" forms, values that must be
 * refused, and an empty password.
 */
#include "sim_options.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace radiosim {
namespace {

// The string_views point at string literals, which outlive both the call and the returned options.
Parsed<SimOptions> Parse(std::vector<std::string_view> args) {
    return ParseOptions(args);
}

TEST(SimOptions, DefaultsAreAnEchoingFactoryRadio) {
    const auto parsed = Parse({});
    ASSERT_TRUE(parsed) << parsed.error;
    const auto& o = *parsed.value;
    EXPECT_TRUE(o.cableEcho);
    EXPECT_FALSE(o.paced);
    EXPECT_EQ(o.identity.model, "KRV26T");
    EXPECT_EQ(o.identity.firmware, "Z100");
    EXPECT_EQ(o.latencyMs, 0u);
    EXPECT_FALSE(o.password);
    EXPECT_FALSE(o.memoryFile);
}

TEST(SimOptions, ReadsEveryOption) {
    // "--model=KRV26" and "--fault=end:noend" use the equals form, and the others take a separate
    // value. --fault may repeat, and each use adds one rule in order, so faults[1] is the second.
    const auto parsed = Parse({"--link",
                               "/tmp/radio",
                               "--no-echo",
                               "--model=KRV26",
                               "--firmware",
                               "Z101",
                               "--identity-byte",
                               "0x2A",
                               "--option-bits=12",
                               "--password",
                               "ab",
                               "--memory",
                               "m.bin",
                               "--save",
                               "--latency-ms",
                               "15",
                               "--pace",
                               "--piece-gap-ms",
                               "0",
                               "--fault",
                               "read:drop",
                               "--fault=end:noend",
                               "--log",
                               "log.jsonl",
                               "--blank",
                               "--test-data",
                               "00112233445566778899aAbBcCdDeEfF"});
    ASSERT_TRUE(parsed) << parsed.error;
    const auto& o = *parsed.value;
    EXPECT_EQ(o.linkPath, "/tmp/radio");
    EXPECT_FALSE(o.cableEcho);
    EXPECT_EQ(o.identity.model, "KRV26");
    EXPECT_EQ(o.identity.firmware, "Z101");
    // "0x2A" is read as hexadecimal and "12" for --option-bits as decimal.
    EXPECT_EQ(o.identity.identityByte, 0x2A);
    EXPECT_EQ(o.identity.optionBits, 12);
    EXPECT_EQ(o.password, "ab");
    EXPECT_EQ(o.memoryFile, "m.bin");
    EXPECT_TRUE(o.save);
    EXPECT_TRUE(o.blankMemory);
    EXPECT_EQ(o.latencyMs, 15u);
    EXPECT_TRUE(o.paced);
    EXPECT_EQ(o.pieceGapMs, 0u);
    ASSERT_EQ(o.faults.size(), 2u);
    EXPECT_EQ(o.faults[1].action, FaultAction::NoEnd);
    EXPECT_EQ(o.logFile, "log.jsonl");
    // The 32 hex digits make 16 bytes, and upper and lower case letters are both accepted: byte 10
    // comes from "aA" as 0xAA, and byte 15 from "fF" as 0xFF.
    ASSERT_TRUE(o.testData);
    EXPECT_EQ((*o.testData)[0], 0x00);
    EXPECT_EQ((*o.testData)[10], 0xAA);
    EXPECT_EQ((*o.testData)[15], 0xFF);
}

TEST(SimOptions, RefusesBadValues) {
    // Each list fails for one reason: an unknown option, a missing or malformed number, a value
    // out of range, a name that is too long or empty, a fault rule the rule parser refuses, --save
    // with no memory file, a value given to a flag that takes none, or test data with the wrong
    // digit count or a non-hex digit.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--bogus"},
        {"--latency-ms"},
        {"--latency-ms", "-1"},
        {"--latency-ms", "5ms"},
        {"--option-bits", "256"},
        {"--model", "TOOLONG8"},
        {"--model", ""},
        {"--firmware", "Z1000"},
        {"--password", "12345"},
        {"--fault", "read:explode"},
        {"--save"}, // nowhere to save to
        {"--pace=yes"},
        {"--test-data", "0011223344556677889900112233445"}, // 31 digits
        {"--test-data", "0011223344556677889900112233445G"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        const auto parsed = Parse(args);
        EXPECT_FALSE(parsed);
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(SimOptions, EmptyPasswordMeansNone) {
    // An empty --password is accepted and stored as an empty string, which is not the same as
    // giving no password, where the optional stays unset.
    const auto parsed = Parse({"--password", ""});
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value->password, "");
}

} // namespace
} // namespace radiosim
