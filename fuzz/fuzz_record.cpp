// Any bytes as a codeplug file: parsing, the load-time rules and writing back
// must never read or write outside the record.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/model/codecs.h"
#include "core/model/record_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    krv::CodeplugRecord record;
    if (!krv::ParseRecord(std::span<const std::uint8_t>(data, size), record)) {
        return 0;
    }
    krv::ApplyIdCodeLimit(record);
    const krv::BandContext band = krv::MakeBand(krv::BandTextOf(record.Model.Band));
    for (int i = 0; i < record.UsedCount(); ++i) {
        krv::ChannelEntry& entry = record.Channels[static_cast<std::size_t>(i)];
        krv::TxColumnText(entry.RxFreq.Raw(), entry.Offset.Raw(), entry.Duplex, false, band,
                          nullptr);
        krv::ToneText(entry.RxTone, "Off");
        krv::SnapToRaster(entry, band, nullptr);
    }
    krv::FindChannel(record, 1);
    auto bytes = krv::SerialiseRecord(record);
    return bytes.size() == krv::kRecordSize ? 0 : 1;
}
