// The radio's side of the programming protocol, without a port or a clock:
// it is fed the bytes that arrive on the line and answers with the bytes the
// radio (and the cable's echo) put back, faults included. Timing, pacing and
// the pseudo-terminal belong to the caller.
//
// The radio serves five requests, one at a time:
//   HANDSHAKE "PROGRAM"              -> "RK" 0x06 (opens a programming session)
//   IDENTIFY  0x02                   -> 16-byte identity, 'P' ... 0x06
//   READ      'R' addr-hi addr-lo n  -> 'W' addr-hi addr-lo n data... sum 0x06
//   WRITE     'W' addr-hi addr-lo n data... sum 0x06 -> 0x06, or 0x0A to resend
//   END       "END"                  -> 0x06 (closes the session)
// The checksum is the low byte of the sum of the address, length and data
// bytes. Outside a session the radio answers nothing but a handshake.
#pragma once

#include "fault_plan.h"
#include "radio_memory.h"
#include "request_kind.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace radiosim {

// What the radio says about itself in its identity reply.
struct RadioIdentity {
    std::string model = "KRV26T";  // up to 7 characters
    std::string firmware = "Z100"; // up to 4 characters
    std::uint8_t identityByte = 0x00;
    std::uint8_t optionBits = 0x00;
};

Bytes IdentityReply(const RadioIdentity& identity);

// A data frame as the radio sends it in answer to a READ.
Bytes DataFrame(std::uint16_t address, std::span<const std::uint8_t> data);
std::uint8_t FrameChecksum(std::span<const std::uint8_t> address_length_and_data);

enum class Outcome {
    Served,       // carried out (the reply may still be withheld by a fault)
    NotInSession, // no handshake yet, or after END: ignored
    BadFrame,     // a WRITE whose checksum or final byte is wrong: 0x0A
    OutOfRange,   // beyond the 8 KB of memory, or a length of 0: ignored
    Unrecognised, // junk bytes skipped while looking for a request
};

std::string_view OutcomeName(Outcome outcome);

// One request the radio took off the line, and what it did about it.
struct Exchange {
    RequestKind kind = RequestKind::Junk;
    std::optional<std::uint16_t> address; // READ and WRITE
    std::size_t length = 0;               // data bytes of a READ or WRITE
    std::size_t bytesIn = 0;              // bytes of the request (or of junk)
    std::size_t endOffset = 0;            // position just past its last byte in the bytes fed
    double firstByteAt = 0; // the time given with the feed that brought its first byte
    std::optional<FaultAction> fault;
    Outcome outcome = Outcome::Served;
    std::vector<Bytes> reply; // pieces to send in order; empty: no reply
    bool hangup = false;      // the radio goes away after this request
    bool memoryChanged = false;
    bool sessionEnded = false;

    std::size_t replyLength() const;
};

// What goes back on the line for one feed of bytes.
struct LineResponse {
    Bytes echo; // with an echoing cable, every byte fed, before any reply
    std::vector<Exchange> exchanges;

    // Echo and replies as the program receives them, ignoring timing.
    Bytes wireBytes() const;
};

class SimulatedRadio {
  public:
    SimulatedRadio(RadioIdentity identity, RadioMemory memory, FaultPlan faults, bool cable_echo);

    // Takes bytes from the line; `now` stamps any request that starts in them.
    // After an exchange that hangs up, the rest of the bytes are not looked at.
    LineResponse receive(std::span<const std::uint8_t> bytes, double now);

    // A radio forgets a half-received request when the line goes quiet; the
    // caller decides when that is. Reports the forgotten bytes as junk.
    std::optional<Exchange> forgetPartialRequest();
    bool hasPartialRequest() const { return !pending_.empty(); }

    bool inSession() const { return in_session_; }
    const RadioMemory& memory() const { return memory_; }

  private:
    enum class Scan { NeedMore, Complete, Invalid };
    Scan scanPending(std::size_t& frame_length) const;
    Exchange carryOut(std::span<const std::uint8_t> frame);
    void serveRead(Exchange& exchange);
    void serveWrite(Exchange& exchange, std::span<const std::uint8_t> frame);
    void applyReplyFault(Exchange& exchange) const;
    void noteJunk(std::vector<Exchange>& out, std::size_t count, std::size_t end_offset,
                  double now);

    RadioIdentity identity_;
    RadioMemory memory_;
    FaultPlan faults_;
    bool cable_echo_;
    bool in_session_ = false;
    Bytes pending_;
    double pending_since_ = 0;
};

} // namespace radiosim
