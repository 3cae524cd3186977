#include "fault_plan.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace radiosim {
namespace {

struct GoodRule {
    const char* text;
    RequestKind kind;
    std::optional<std::uint16_t> address;
    FaultAction action;
    std::optional<unsigned> count;
};

TEST(ParseFaultRule, ReadsEveryForm) {
    const GoodRule cases[] = {
        {"read:drop", RequestKind::Read, std::nullopt, FaultAction::Drop, 1},
        {"READ:0x1050:badsum", RequestKind::Read, 0x1050, FaultAction::BadChecksum, 1},
        {"write:4640:nak:3", RequestKind::Write, 0x1220, FaultAction::Nak, 3},
        {"write:0x1240:pieces:*", RequestKind::Write, 0x1240, FaultAction::Pieces, std::nullopt},
        {"identify:extra:2", RequestKind::Identify, std::nullopt, FaultAction::Extra, 2},
        {"read:0x1420:addr", RequestKind::Read, 0x1420, FaultAction::OtherAddress, 1},
        {"end:noend", RequestKind::End, std::nullopt, FaultAction::NoEnd, 1},
        {"handshake:hangup", RequestKind::Handshake, std::nullopt, FaultAction::Hangup, 1},
        {"handshake:drop:*", RequestKind::Handshake, std::nullopt, FaultAction::Drop, std::nullopt},
        {"write:0x1050:stick", RequestKind::Write, 0x1050, FaultAction::Stick, 1},
        {"stick:0x1050", RequestKind::Write, 0x1050, FaultAction::Stick, 1},
        {"stick:0x1240:*", RequestKind::Write, 0x1240, FaultAction::Stick, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto rule = ParseFaultRule(c.text);
        ASSERT_TRUE(rule) << rule.error;
        EXPECT_EQ(rule.value->kind, c.kind);
        EXPECT_EQ(rule.value->address, c.address);
        EXPECT_EQ(rule.value->action, c.action);
        EXPECT_EQ(rule.value->remaining, c.count);
    }
}

TEST(ParseFaultRule, RefusesWhatCannotHappen) {
    const char* cases[] = {
        "",                     // nothing
        "read",                 // no action
        "junk:drop",            // not a request kind
        "read:explode",         // not an action
        "read:0x1050",          // address without action
        "read:0x10000:drop",    // address beyond 16 bits
        "end:0x1050:drop",      // END has no address
        "identify:badsum",      // only a data reply has a checksum
        "write:addr",           // only a data reply carries an address back
        "read:noend",           // only END can go unanswered on purpose
        "read:drop:0",          // a fault that never fires
        "read:drop:x",          // count not a number
        "read:0x1050:drop:2:9", // too many fields
        "read:0x1050:stick",    // only a write can fail to stick
        "stick",                // no block named
        "stick:nak",            // the short form takes an address only
        "stick:0x1050:2:9",     // too many fields
    };
    for (const auto* text : cases) {
        SCOPED_TRACE(text);
        const auto rule = ParseFaultRule(text);
        EXPECT_FALSE(rule);
        EXPECT_FALSE(rule.error.empty());
    }
}

TEST(FaultPlan, UsesUpRulesInOrder) {
    FaultPlan plan(
        {*ParseFaultRule("read:0x1050:drop:2").value, *ParseFaultRule("read:nak").value});
    EXPECT_EQ(plan.take(RequestKind::Write, 0x1050), std::nullopt);
    EXPECT_EQ(plan.take(RequestKind::Read, 0x1040), FaultAction::Nak); // the general rule
    EXPECT_EQ(plan.take(RequestKind::Read, 0x1040), std::nullopt);     // used up
    EXPECT_EQ(plan.take(RequestKind::Read, 0x1050), FaultAction::Drop);
    EXPECT_EQ(plan.take(RequestKind::Read, 0x1050), FaultAction::Drop);
    EXPECT_EQ(plan.take(RequestKind::Read, 0x1050), std::nullopt);
}

} // namespace
} // namespace radiosim
