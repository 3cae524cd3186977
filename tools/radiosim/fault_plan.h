// Faults the simulated radio injects on purpose, chosen per request kind and
// address, so the programming software can be tested against a radio and a
// cable that misbehave.
#pragma once

#include "request_kind.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace radiosim {

enum class FaultAction {
    Drop,         // the radio does not hear the request: no reply, nothing done
    BadChecksum,  // a READ answered with a corrupted checksum
    Nak,          // 0x0A instead of the reply; the request is not carried out
    Pieces,       // the reply dribbles out in several pieces with short gaps
    Extra,        // surplus bytes follow the reply
    OtherAddress, // a READ answered with the neighbouring block's frame
    NoEnd,        // END is carried out but not answered
    Hangup,       // the radio goes away: the simulator exits and the line dies
    Stick,        // a WRITE acknowledged as stored while the memory keeps its old bytes
};

std::string_view FaultActionName(FaultAction action);

struct FaultRule {
    RequestKind kind = RequestKind::Read;
    std::optional<std::uint16_t> address; // only READ and WRITE carry one
    FaultAction action = FaultAction::Drop;
    std::optional<unsigned> remaining = 1; // nullopt: every matching request
};

// Reads KIND[:ADDR]:ACTION[:COUNT], for example "read:0x1050:drop:2",
// "end:noend", "write:nak:*". COUNT is how many matching requests get the
// fault (default 1; "*" for all of them). "stick:ADDR[:COUNT]" is short for
// "write:ADDR:stick[:COUNT]": that block is acknowledged but not kept.
Parsed<FaultRule> ParseFaultRule(std::string_view text);

// The rules in the order given; the first matching rule with uses left wins,
// so "read:0x1050:drop" before "read:nak:*" drops that block once and refuses
// every other read.
class FaultPlan {
  public:
    FaultPlan() = default;
    explicit FaultPlan(std::vector<FaultRule> rules) : rules_(std::move(rules)) {}

    // Uses up one application of the first rule matching the request.
    std::optional<FaultAction> take(RequestKind kind, std::optional<std::uint16_t> address);

  private:
    std::vector<FaultRule> rules_;
};

} // namespace radiosim
