// The request log: one JSON object per line for every request the radio took
// off the line, written when its reply has gone out, so that a test can check
// what the program asked for and a benchmark can time a whole transfer.
#pragma once

#include "fault_plan.h"
#include "request_kind.h"
#include "simulated_radio.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace radiosim {

struct LogRecord {
    unsigned long seq = 0;
    RequestKind kind = RequestKind::Junk;
    std::optional<std::uint16_t> address;
    std::size_t length = 0;
    std::size_t bytesIn = 0;
    std::size_t echoBytes = 0;
    std::size_t bytesOut = 0;
    std::optional<FaultAction> fault;
    Outcome outcome = Outcome::Served;
    double firstByteMs = 0;           // the request's first byte reached the radio
    std::optional<double> replyEndMs; // the reply's last byte was handed over
};

LogRecord RecordOf(const Exchange& exchange, unsigned long seq, bool cable_echo);

// One line of JSON without the newline, for example
// {"seq":3,"t_ms":12.5,"t_end_ms":36.4,"kind":"READ","addr":4160,"len":16,
//  "bytes_in":4,"echo":4,"bytes_out":22,"fault":null,"result":"ok"}
std::string FormatLogLine(const LogRecord& record);

} // namespace radiosim
