#pragma once
// The radio information record: the production, sales and service data a
// radio keeps in its information area (serial number, dates, dealer data),
// with the model and band of the codeplug being edited. An information read
// fills it and the radio information window shows it; it is never saved in
// a codeplug file and never written to a radio.

#include "core/model/fixed_text.h"
#include "core/model/record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

struct RadioInfoRecord {
    std::int16_t InfoBand = 0; // the codeplug's band index, never the radio's
    FixedText<16> SerialNumber;
    FixedText<16> ProductionDate;
    FixedText<16> RepairDate;
    FixedText<96> RepairReason;
    std::string InfoVersion;   // always "V1.00"
    std::string InfoModel;     // the codeplug's model word, never the radio's
    std::string SalesAreaCode; // at most 4 characters from the radio, kept as they are
    FixedText<8> LotNumber;
    FixedText<4> CustomerCode;
    FixedText<16> DealerCode;
    FixedText<16> StockInTime;
    FixedText<16> SaleTime;
    FixedText<16> Handler;
    bool operator==(const RadioInfoRecord&) const = default;
};

// The record of a new codeplug. todayText is today's date in the user's
// short date format and month the current month (1..12): the caller reads
// the clock, so the defaults are the same on every machine for a given day.
// Dates end with a NUL before their padding, as the radio's own texts do.
RadioInfoRecord DefaultRadioInfo(const CodeplugRecord& working, std::string_view todayText,
                                 int month);

} // namespace krv
