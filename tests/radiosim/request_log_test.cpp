/*
 * Checks how one exchange becomes a log line. RecordOf builds a record from an Exchange, a
 * sequence number and whether the cable echoes, FormatLogLine writes it as JSON, and the test
 * parses that back to check each field.
 */
#include "request_log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace radiosim {
namespace {

TEST(RequestLog, LineCarriesTheRequestAndItsTimes) {
    Exchange read;
    read.kind = RequestKind::Read;
    read.address = 0x1040;
    read.length = 16;
    read.bytesIn = 4;
    read.firstByteAt = 12.3456789;
    read.fault = FaultAction::Pieces;
    read.reply = {Bytes(10, 0), Bytes(12, 0)};
    auto record = RecordOf(read, 7, /*cable_echo=*/true);
    record.replyEndMs = 40.0;

    // bytes_out adds up the reply pieces, 10 + 12 = 22, and t_ms is rounded to three decimals, so
    // 12.3456789 becomes 12.346.
    const auto line = nlohmann::json::parse(FormatLogLine(record));
    EXPECT_EQ(line["seq"], 7);
    EXPECT_EQ(line["kind"], "READ");
    EXPECT_EQ(line["addr"], 0x1040);
    EXPECT_EQ(line["len"], 16);
    EXPECT_EQ(line["bytes_in"], 4);
    EXPECT_EQ(line["echo"], 4);
    EXPECT_EQ(line["bytes_out"], 22);
    EXPECT_EQ(line["fault"], "pieces");
    EXPECT_EQ(line["result"], "ok");
    EXPECT_DOUBLE_EQ(line["t_ms"].get<double>(), 12.346);
    EXPECT_DOUBLE_EQ(line["t_end_ms"].get<double>(), 40.0);
}

TEST(RequestLog, UnansweredRequestHasNoAddressOrReplyTime) {
    Exchange end;
    end.kind = RequestKind::End;
    end.bytesIn = 3;
    // With no echo and no reply, echo and bytes_out are 0, and the address, the reply end time and
    // the fault are all written as JSON null.
    const auto line = nlohmann::json::parse(FormatLogLine(RecordOf(end, 1, false)));
    EXPECT_EQ(line["kind"], "END");
    EXPECT_TRUE(line["addr"].is_null());
    EXPECT_TRUE(line["t_end_ms"].is_null());
    EXPECT_TRUE(line["fault"].is_null());
    EXPECT_EQ(line["echo"], 0);
    EXPECT_EQ(line["bytes_out"], 0);
}

} // namespace
} // namespace radiosim
