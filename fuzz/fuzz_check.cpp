// Any bytes as a codeplug file: the check and its fix never read or write
// outside the record, and one fix leaves nothing to find or change.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/model/record_io.h"
#include "core/shell/codeplug_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    krv::CodeplugRecord record;
    if (!krv::ParseRecord(std::span<const std::uint8_t>(data, size), record)) {
        return 0;
    }
    const krv::BandContext band = krv::MakeBand(krv::BandTextOf(record.Model.Band));
    krv::CheckCodeplug(record, band);
    krv::FixCodeplug(record, band);
    if (!krv::CheckCodeplug(record, band).empty() || krv::FixCodeplug(record, band)) {
        __builtin_trap();
    }
    return 0;
}
