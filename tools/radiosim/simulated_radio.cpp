/*
 * Plays the radio's side of the programming protocol one byte at a time. receive appends each fed
 * byte to pending_ and asks scanPending whether the buffer holds a complete request, needs more
 * bytes, or cannot be a request. Complete frames go to carryOut, which checks the session and the
 * address range, asks the fault plan for an action, serves the request through serveRead or
 * serveWrite, and then lets applyReplyFault reshape the reply. pending_, pending_since_,
 * in_session_ and memory_ carry over from one feed to the next, and bytes that fit no request are
 * reported as Junk exchanges through noteJunk.
 */
#include "simulated_radio.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace radiosim {

namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kResend = 0x0A;
constexpr std::uint8_t kIdentify = 0x02;
constexpr std::uint8_t kReadMarker = 'R';
constexpr std::uint8_t kDataMarker = 'W';
constexpr std::string_view kHandshake = "PROGRAM";
constexpr std::string_view kEnd = "END";
// A READ is the marker, two address bytes and one length byte, with no checksum.
constexpr std::size_t kReadFrameLength = 4;
constexpr std::size_t kDataFrameOverhead = 6; // marker, address, length, sum, 0x06
constexpr std::size_t kModelLength = 7;
constexpr std::size_t kFirmwareLength = 4;
constexpr std::size_t kMaxReplyPieces = 4;

// A tired cable's surplus: two more acknowledgements, so that a program that
// takes leftover bytes for the next answer is caught.
constexpr std::array<std::uint8_t, 2> kExtraBytes{kAck, kAck};

Bytes TextBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Compares what has arrived so far with a request spelled in letters.
bool PrefixOf(std::string_view word, const Bytes& pending) {
    // Compares only as many bytes as have arrived, so "PRO" still matches "PROGRAM" while "PX"
    // fails at once.
    const auto n = std::min(pending.size(), word.size());
    return std::equal(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(n),
                      word.begin(),
                      [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
}

// The address is big-endian: 'R' 0x1F 0xF0 gives 0x1FF0.
std::uint16_t AddressOf(std::span<const std::uint8_t> frame) {
    return static_cast<std::uint16_t>((frame[1] << 8) | frame[2]);
}

// Cuts a reply into at most four consecutive pieces, ending at size*(k+1)/count. A 21-byte frame
// ends pieces at 5, 10, 15 and 21, giving sizes 5, 5, 5 and 6. A reply shorter than four bytes
// gives one byte per piece, and an empty reply gives no pieces.
std::vector<Bytes> SplitIntoPieces(const Bytes& reply) {
    const auto count = std::min(kMaxReplyPieces, reply.size());
    std::vector<Bytes> pieces;
    std::size_t from = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const auto to = reply.size() * (k + 1) / count;
        pieces.emplace_back(reply.begin() + static_cast<std::ptrdiff_t>(from),
                            reply.begin() + static_cast<std::ptrdiff_t>(to));
        from = to;
    }
    return pieces;
}

} // namespace

std::string_view OutcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Served:
        return "ok";
    case Outcome::NotInSession:
        return "no-session";
    case Outcome::BadFrame:
        return "bad-frame";
    case Outcome::OutOfRange:
        return "out-of-range";
    case Outcome::Unrecognised:
        return "junk";
    }
    return "junk";
}

// Sums in unsigned and keeps the low byte: 0x1F + 0xF0 + 0x01 + 0x05 = 0x115, so the checksum is
// 0x15.
std::uint8_t FrameChecksum(std::span<const std::uint8_t> address_length_and_data) {
    const unsigned sum =
        std::accumulate(address_length_and_data.begin(), address_length_and_data.end(), 0u);
    return static_cast<std::uint8_t>(sum & 0xFFu);
}

// The checksum covers everything after the marker and is taken before the closing 0x06 is pushed.
// The length byte is data.size() cast to eight bits.
Bytes DataFrame(std::uint16_t address, std::span<const std::uint8_t> data) {
    Bytes frame;
    frame.reserve(data.size() + 6);
    frame.push_back(kDataMarker);
    frame.push_back(static_cast<std::uint8_t>(address >> 8));
    frame.push_back(static_cast<std::uint8_t>(address & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(data.size()));
    for (std::uint8_t byte : data) {
        frame.push_back(byte);
    }
    frame.push_back(FrameChecksum(std::span<const std::uint8_t>(frame).subspan(1)));
    frame.push_back(kAck);
    return frame;
}

// The model is cut to 7 bytes at offsets 1 to 7 and the firmware to 4 bytes at 9 to 12. Shorter
// strings leave zeros, and byte 14 always stays zero.
Bytes IdentityReply(const RadioIdentity& identity) {
    Bytes reply(16, 0x00);
    reply[0] = 'P';
    std::copy_n(identity.model.begin(), std::min(identity.model.size(), kModelLength),
                reply.begin() + 1);
    reply[8] = identity.identityByte;
    std::copy_n(identity.firmware.begin(), std::min(identity.firmware.size(), kFirmwareLength),
                reply.begin() + 9);
    reply[13] = identity.optionBits;
    reply[15] = kAck;
    return reply;
}

std::size_t Exchange::replyLength() const {
    std::size_t n = 0;
    for (const auto& piece : reply)
        n += piece.size();
    return n;
}

// The echo comes first, then every piece of every exchange in order.
Bytes LineResponse::wireBytes() const {
    Bytes all = echo;
    for (const auto& exchange : exchanges) {
        for (const auto& piece : exchange.reply)
            all.insert(all.end(), piece.begin(), piece.end());
    }
    return all;
}

SimulatedRadio::SimulatedRadio(RadioIdentity identity, RadioMemory memory, FaultPlan faults,
                               bool cable_echo)
    : identity_(std::move(identity)), memory_(std::move(memory)), faults_(std::move(faults)),
      cable_echo_(cable_echo) {}

// Decides from the first pending byte, so pending_ must not be empty. frame_length is set only
// once the request's length is known.
SimulatedRadio::Scan SimulatedRadio::scanPending(std::size_t& frame_length) const {
    const auto& p = pending_;
    const auto spelled = [&](std::string_view word) {
        if (!PrefixOf(word, p))
            return Scan::Invalid;
        frame_length = word.size();
        return p.size() >= word.size() ? Scan::Complete : Scan::NeedMore;
    };
    switch (p.front()) {
    case static_cast<std::uint8_t>('P'):
        return spelled(kHandshake);
    case static_cast<std::uint8_t>('E'):
        return spelled(kEnd);
    case kIdentify:
        frame_length = 1;
        return Scan::Complete;
    case kReadMarker:
        frame_length = kReadFrameLength;
        return p.size() >= kReadFrameLength ? Scan::Complete : Scan::NeedMore;
    // The length byte is the fourth byte, so at least 4 bytes are needed. A length of 16 makes a
    // 22-byte frame.
    case kDataMarker:
        if (p.size() < 4)
            return Scan::NeedMore;
        if (p[3] == 0)
            return Scan::Invalid;
        frame_length = p[3] + kDataFrameOverhead;
        return p.size() >= frame_length ? Scan::Complete : Scan::NeedMore;
    default:
        return Scan::Invalid;
    }
}

// A count of zero adds nothing, so callers can call this without checking first.
void SimulatedRadio::noteJunk(std::vector<Exchange>& out, std::size_t count, std::size_t end_offset,
                              double now) {
    if (count == 0)
        return;
    Exchange junk;
    junk.kind = RequestKind::Junk;
    junk.outcome = Outcome::Unrecognised;
    junk.bytesIn = count;
    junk.endOffset = end_offset;
    junk.firstByteAt = now;
    out.push_back(std::move(junk));
}

LineResponse SimulatedRadio::receive(std::span<const std::uint8_t> bytes, double now) {
    LineResponse response;
    if (cable_echo_)
        response.echo.assign(bytes.begin(), bytes.end());

    std::size_t junk = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A request is stamped with the time of the feed that brought its first byte, even when it
        // finishes in a later feed.
        if (pending_.empty())
            pending_since_ = now;
        pending_.push_back(bytes[i]);
        while (!pending_.empty()) {
            std::size_t length = 0;
            const Scan scan = scanPending(length);
            if (scan == Scan::NeedMore)
                break;
            if (scan == Scan::Invalid) {
                // Not a request after all. Like the radio's receiver, which does not
                // go back over bytes it has taken, drop what came before and look at
                // the byte that broke the request as a possible start of the next.
                junk += pending_.size() == 1 ? 1 : pending_.size() - 1;
                pending_.erase(pending_.begin(),
                               pending_.size() == 1 ? pending_.end() : pending_.end() - 1);
                continue;
            }
            // Junk gathered before this request is listed ahead of it in the exchanges.
            noteJunk(response.exchanges, junk, i + 1, now);
            junk = 0;
            const Bytes frame(pending_.begin(),
                              pending_.begin() + static_cast<std::ptrdiff_t>(length));
            pending_.erase(pending_.begin(),
                           pending_.begin() + static_cast<std::ptrdiff_t>(length));
            Exchange exchange = carryOut(frame);
            exchange.firstByteAt = pending_since_;
            exchange.endOffset = i + 1;
            pending_since_ = now;
            const bool hangup = exchange.hangup;
            response.exchanges.push_back(std::move(exchange));
            // Bytes left in this feed are not looked at, though the echo still holds all of them.
            if (hangup) {
                pending_.clear();
                return response;
            }
        }
    }
    // Bytes still waiting as a partial request are not counted here. They stay in pending_ for the
    // next feed or for forgetPartialRequest.
    noteJunk(response.exchanges, junk, bytes.size(), now);
    return response;
}

// Reports the whole buffer as one Junk exchange, stamped with the time its first byte arrived and
// with end offset 0. Returns nothing when no bytes are pending.
std::optional<Exchange> SimulatedRadio::forgetPartialRequest() {
    if (pending_.empty())
        return std::nullopt;
    std::vector<Exchange> out;
    noteJunk(out, pending_.size(), 0, pending_since_);
    pending_.clear();
    return out.front();
}

Exchange SimulatedRadio::carryOut(std::span<const std::uint8_t> frame) {
    Exchange exchange;
    exchange.bytesIn = frame.size();
    switch (frame[0]) {
    case static_cast<std::uint8_t>('P'):
        exchange.kind = RequestKind::Handshake;
        break;
    case kIdentify:
        exchange.kind = RequestKind::Identify;
        break;
    case kReadMarker:
        exchange.kind = RequestKind::Read;
        break;
    case kDataMarker:
        exchange.kind = RequestKind::Write;
        break;
    // The remaining case is END, since scanPending completes frames only for 'P', 'E', 0x02, 'R'
    // and 'W'.
    default:
        exchange.kind = RequestKind::End;
        break;
    }
    if (exchange.kind == RequestKind::Read || exchange.kind == RequestKind::Write) {
        exchange.address = AddressOf(frame);
        exchange.length = frame[3];
    }

    // Outside a session a request other than the handshake gets no reply, and no fault is taken
    // for it.
    if (exchange.kind != RequestKind::Handshake && !in_session_) {
        exchange.outcome = Outcome::NotInSession;
        return exchange;
    }
    // The address is present only for READ and WRITE. Out-of-range requests return before the
    // fault plan is consulted.
    if (exchange.address &&
        (exchange.length == 0 || !memory_.contains(*exchange.address, exchange.length))) {
        exchange.outcome = Outcome::OutOfRange;
        return exchange;
    }

    // These faults stop the request before the radio carries it out.
    exchange.fault = faults_.take(exchange.kind, exchange.address);
    // Drop, Hangup and Nak skip serving. A NAKed handshake therefore opens no session, and a NAKed
    // write leaves memory unchanged.
    if (exchange.fault == FaultAction::Drop)
        return exchange;
    if (exchange.fault == FaultAction::Hangup) {
        exchange.hangup = true;
        return exchange;
    }
    if (exchange.fault == FaultAction::Nak) {
        exchange.reply = {Bytes{kResend}};
        return exchange;
    }

    switch (exchange.kind) {
    case RequestKind::Handshake:
        in_session_ = true;
        exchange.reply = {TextBytes("RK\x06")};
        break;
    case RequestKind::Identify:
        exchange.reply = {IdentityReply(identity_)};
        break;
    case RequestKind::Read:
        serveRead(exchange);
        break;
    case RequestKind::Write:
        serveWrite(exchange, frame);
        break;
    case RequestKind::End:
        in_session_ = false;
        exchange.sessionEnded = true;
        // The session closes either way, but NoEnd withholds the 0x06.
        if (exchange.fault != FaultAction::NoEnd)
            exchange.reply = {Bytes{kAck}};
        break;
    case RequestKind::Junk:
        break;
    }
    // Reply faults reshape the answer only after the request has been served.
    applyReplyFault(exchange);
    return exchange;
}

void SimulatedRadio::serveRead(Exchange& exchange) {
    auto address = *exchange.address;
    const auto length = exchange.length;
    // The data frame carries the substituted address. With 16 bytes at 0x1FF0 in 8 KB, 0x2000 is
    // out of range, so the reply comes from 0x1FE0.
    if (exchange.fault == FaultAction::OtherAddress) {
        // The neighbouring block: the next one, or at the top of memory the one before.
        address = memory_.contains(address + length, length)
                      ? static_cast<std::uint16_t>(address + length)
                      : static_cast<std::uint16_t>(address - length);
    }
    exchange.reply = {DataFrame(address, memory_.read(address, length))};
}

void SimulatedRadio::serveWrite(Exchange& exchange, std::span<const std::uint8_t> frame) {
    const auto length = exchange.length;
    // For length n, bytes 1 to 3+n are the address, length and data. The checksum sits at 4+n and
    // the closing 0x06 at 5+n: with n=2 the frame has 8 bytes, the checksum at index 6 and 0x06 at
    // index 7.
    const auto checked = frame.subspan(1, 3 + length);
    const bool intact = FrameChecksum(checked) == frame[4 + length] && frame[5 + length] == kAck;
    if (!intact) {
        exchange.outcome = Outcome::BadFrame;
        // A damaged write asks for a resend and leaves memory untouched.
        exchange.reply = {Bytes{kResend}};
        return;
    }
    exchange.reply = {Bytes{kAck}};
    if (exchange.fault == FaultAction::Stick)
        return; // acknowledged, and the old bytes stay
    memory_.write(*exchange.address, frame.subspan(4, length));
    exchange.memoryChanged = true;
}

// Only the first piece is altered, and nothing happens without a fault or a reply. In a data frame
// the second-to-last byte is the checksum, so BadChecksum moves it by one. Extra appends two 0x06
// bytes, and Pieces replaces the reply with its split.
void SimulatedRadio::applyReplyFault(Exchange& exchange) const {
    if (!exchange.fault || exchange.reply.empty())
        return;
    Bytes& reply = exchange.reply.front();
    switch (*exchange.fault) {
    case FaultAction::BadChecksum:
        reply[reply.size() - 2] = static_cast<std::uint8_t>(reply[reply.size() - 2] + 1);
        break;
    case FaultAction::Extra:
        reply.insert(reply.end(), kExtraBytes.begin(), kExtraBytes.end());
        break;
    case FaultAction::Pieces:
        exchange.reply = SplitIntoPieces(reply);
        break;
    default:
        break;
    }
}

} // namespace radiosim
