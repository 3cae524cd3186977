// The radio information of a new codeplug.

#include "core/model/radio_info.h"

#include <gtest/gtest.h>
#include <string>

namespace krv {
namespace {

TEST(RadioInfo, DefaultsOfANewCodeplug) {
    CodeplugRecord working;
    working.Model.ModelName = "KRV26T";
    working.Model.Band = 1;
    const RadioInfoRecord info = DefaultRadioInfo(working, "2024/3/7", 3);

    EXPECT_EQ(info.InfoBand, 1);
    EXPECT_EQ(info.InfoModel, "KRV26T");
    EXPECT_EQ(info.InfoVersion, "V1.00");
    EXPECT_EQ(info.SalesAreaCode, "");
    EXPECT_EQ(info.SerialNumber.Raw(), std::string("\0", 1) + std::string(15, ' '));
    EXPECT_EQ(info.ProductionDate.Raw(), std::string("2024/3/7\0       ", 16));
    EXPECT_EQ(info.ProductionDate.Trimmed(), "2024/3/7");
    EXPECT_EQ(info.RepairDate, info.ProductionDate);
    EXPECT_EQ(info.StockInTime, info.ProductionDate);
    EXPECT_EQ(info.SaleTime, info.ProductionDate);
    EXPECT_EQ(info.RepairReason.Trimmed(), "");
    EXPECT_EQ(info.LotNumber.Raw(), "03-1-E-1"); // eight characters: the NUL is cut off
    EXPECT_EQ(info.CustomerCode.Raw(), "001A");
    EXPECT_EQ(info.DealerCode.Trimmed(), "");
    EXPECT_EQ(info.Handler.Trimmed(), "");

    EXPECT_EQ(DefaultRadioInfo(working, "x", 12).LotNumber.Raw(), "12-1-E-1");
    // A date longer than the field loses its end, and its NUL with it.
    EXPECT_EQ(DefaultRadioInfo(working, "Thursday, 7 March 2024", 3).ProductionDate.Raw(),
              "Thursday, 7 Marc");
}

} // namespace
} // namespace krv
