/*
 * Turns --fault option text into fault rules and deals those faults out while the simulator runs.
 * ParseFaultRule splits the text on colons, rewrites the stick short form, then reads kind,
 * optional address, action and optional count in that order, refusing actions that do not fit the
 * kind. FaultPlan::take walks the parsed rules in order and spends one use of the first match. One
 * name table serves both parsing and FaultActionName.
 */
#include "fault_plan.h"

#include <array>
#include <string>
#include <utility>

namespace radiosim {

namespace {

// One table maps in both directions, so a name added here is at once accepted by the parser and
// printed by FaultActionName.
constexpr std::array<std::pair<FaultAction, std::string_view>, 9> kActionNames{{
    {FaultAction::Drop, "drop"},
    {FaultAction::BadChecksum, "badsum"},
    {FaultAction::Nak, "nak"},
    {FaultAction::Pieces, "pieces"},
    {FaultAction::Extra, "extra"},
    {FaultAction::OtherAddress, "addr"},
    {FaultAction::NoEnd, "noend"},
    {FaultAction::Hangup, "hangup"},
    {FaultAction::Stick, "stick"},
}};

std::optional<FaultAction> ParseAction(std::string_view text) {
    for (const auto& [action, name] : kActionNames) {
        if (text == name)
            return action;
    }
    return std::nullopt;
}

// Always returns at least one part: empty text gives one empty part, and "read::drop" gives
// "read", "" and "drop", so an empty field reaches the later checks instead of vanishing.
std::vector<std::string_view> SplitOnColons(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto colon = text.find(':');
        parts.push_back(text.substr(0, colon));
        if (colon == std::string_view::npos)
            break;
        text.remove_prefix(colon + 1);
    }
    return parts;
}

bool CarriesAddress(RequestKind kind) {
    return kind == RequestKind::Read || kind == RequestKind::Write;
}

// Only a data frame has a checksum and an address to falsify, and only END
// can be carried out without its answer.
bool ActionFits(FaultAction action, RequestKind kind) {
    switch (action) {
    case FaultAction::BadChecksum:
    case FaultAction::OtherAddress:
        return kind == RequestKind::Read;
    case FaultAction::NoEnd:
        return kind == RequestKind::End;
    case FaultAction::Stick:
        return kind == RequestKind::Write;
    default:
        return true;
    }
}

} // namespace

// A value missing from the table falls back to "drop".
std::string_view FaultActionName(FaultAction action) {
    for (const auto& [a, name] : kActionNames) {
        if (a == action)
            return name;
    }
    return "drop";
}

Parsed<FaultRule> ParseFaultRule(std::string_view text) {
    const auto fail = [&](std::string_view why) {
        return Parsed<FaultRule>::Fail("--fault " + std::string(text) + ": " + std::string(why));
    };
    auto parts = SplitOnColons(text);
    // stick:ADDR[:COUNT], the short form of write:ADDR:stick[:COUNT].
    if (parts.size() >= 2 && parts.size() <= 3 && parts[0] == "stick") {
        if (!ParseNumber(parts[1], 0xFFFF))
            return fail("stick needs the address of a block, e.g. stick:0x1050");
        parts.insert(parts.begin() + 2, "stick");
        parts[0] = "write";
    }
    if (parts.size() < 2 || parts.size() > 4)
        return fail("expected KIND[:ADDR]:ACTION[:COUNT]");

    FaultRule rule;
    const auto kind = ParseRequestKind(parts[0]);
    if (!kind)
        return fail("unknown request kind (handshake, identify, read, write, end)");
    rule.kind = *kind;

    // The field after the kind is tried as an action first; only if no action name matches is it
    // read as an address, which then needs an action after it.
    std::size_t next = 1;
    auto action = ParseAction(parts[next]);
    if (!action) {
        const auto address = ParseNumber(parts[next], 0xFFFF);
        if (!address)
            return fail("unknown action or bad address");
        if (!CarriesAddress(rule.kind))
            return fail("only read and write requests carry an address");
        rule.address = static_cast<std::uint16_t>(*address);
        ++next;
        if (next >= parts.size())
            return fail("missing action");
        action = ParseAction(parts[next]);
        if (!action) {
            return fail(
                "unknown action (drop, badsum, nak, pieces, extra, addr, noend, hangup, stick)");
        }
    }
    if (!ActionFits(*action, rule.kind)) {
        return fail("this action does not apply to this request kind");
    }
    rule.action = *action;
    ++next;

    // Without a COUNT the rule keeps the FaultRule default of one use; zero is refused so no rule
    // starts out already spent.
    if (next < parts.size()) {
        if (parts[next] == "*") {
            rule.remaining = std::nullopt;
        } else {
            const auto count = ParseNumber(parts[next], 1000000);
            if (!count || *count == 0)
                return fail("COUNT must be a positive number or *");
            rule.remaining = static_cast<unsigned>(*count);
        }
        ++next;
    }
    if (next != parts.size())
        return fail("too many fields");
    return Parsed<FaultRule>::Ok(rule);
}

// A rule with an address matches only that address, and a request carrying none never matches it;
// spent rules stay in place and are skipped, letting later rules take over.
std::optional<FaultAction> FaultPlan::take(RequestKind kind, std::optional<std::uint16_t> address) {
    for (auto& rule : rules_) {
        if (rule.kind != kind)
            continue;
        if (rule.address && rule.address != address)
            continue;
        if (rule.remaining) {
            if (*rule.remaining == 0)
                continue;
            --*rule.remaining;
        }
        return rule.action;
    }
    return std::nullopt;
}

} // namespace radiosim
