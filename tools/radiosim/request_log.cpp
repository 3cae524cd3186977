/*
 * Builds a LogRecord from a finished Exchange and renders it as one compact JSON object.
 * ordered_json keeps the keys in insertion order, so lines compare as text. An absent address,
 * reply end time or fault becomes null. RecordOf never sets replyEndMs, which is left for the
 * caller to fill once the reply has gone out.
 */
#include "request_log.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace radiosim {

namespace {

// Microsecond resolution is plenty and keeps the numbers short.
double Rounded(double ms) {
    // Rounds to three decimals of a millisecond, for example 12.3456789 becomes 12.346.
    return std::round(ms * 1000.0) / 1000.0;
}

} // namespace

LogRecord RecordOf(const Exchange& exchange, unsigned long seq, bool cable_echo) {
    LogRecord record;
    record.seq = seq;
    record.kind = exchange.kind;
    record.address = exchange.address;
    record.length = exchange.length;
    record.bytesIn = exchange.bytesIn;
    // With the cable echoing, every byte that came in goes back, so the echo count equals bytesIn.
    // Without the echo it is 0.
    record.echoBytes = cable_echo ? exchange.bytesIn : 0;
    record.bytesOut = exchange.replyLength();
    record.fault = exchange.fault;
    record.outcome = exchange.outcome;
    record.firstByteMs = exchange.firstByteAt;
    return record;
}

std::string FormatLogLine(const LogRecord& record) {
    nlohmann::ordered_json line;
    line["seq"] = record.seq;
    line["t_ms"] = Rounded(record.firstByteMs);
    // An unset end time is written as null rather than left out, so every line has the same keys.
    line["t_end_ms"] = record.replyEndMs ? nlohmann::ordered_json(Rounded(*record.replyEndMs))
                                         : nlohmann::ordered_json(nullptr);
    line["kind"] = RequestKindName(record.kind);
    line["addr"] =
        record.address ? nlohmann::ordered_json(*record.address) : nlohmann::ordered_json(nullptr);
    line["len"] = record.length;
    line["bytes_in"] = record.bytesIn;
    line["echo"] = record.echoBytes;
    line["bytes_out"] = record.bytesOut;
    line["fault"] = record.fault ? nlohmann::ordered_json(FaultActionName(*record.fault))
                                 : nlohmann::ordered_json(nullptr);
    line["result"] = OutcomeName(record.outcome);
    // dump() without an indent gives the single line the log needs.
    return line.dump();
}

} // namespace radiosim
