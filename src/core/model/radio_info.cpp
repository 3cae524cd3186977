/*
 * Builds the radio information shown for a new codeplug from the working record's model and band
 * and from a date and month the caller supplies. Every date field gets the same text, and most
 * blank texts are a single NUL.
 */
#include "core/model/radio_info.h"

#include <algorithm>
#include <string>

namespace krv {
namespace {

const std::string kNul(1, '\0');

} // namespace

RadioInfoRecord DefaultRadioInfo(const CodeplugRecord& working, std::string_view todayText,
                                 int month) {
    const std::string today = std::string(todayText) + kNul;
    const int shownMonth = std::clamp(month, 1, 12);
    // Month 3 gives "03-1-E-1" and month 11 gives "11-1-E-1". A month of 0 or 13 is first clamped
    // to 1 or 12.
    const std::string lot = (shownMonth < 10 ? "0" : "") + std::to_string(shownMonth) + "-1-E-1";

    RadioInfoRecord info;
    info.InfoBand = working.Model.Band;
    info.SerialNumber = kNul;
    info.ProductionDate = today;
    info.RepairDate = today;
    info.RepairReason = kNul;
    info.InfoVersion = "V1.00";
    info.SalesAreaCode = "";
    info.InfoModel = working.Model.ModelName.Trimmed();
    // Eight characters: the NUL that would follow is cut off by the field.
    info.LotNumber = lot + kNul;
    info.CustomerCode = "001A";
    info.DealerCode = kNul;
    info.StockInTime = today;
    info.SaleTime = today;
    info.Handler = kNul;
    return info;
}

} // namespace krv
