#include "core/channels/fixed_plan.h"

#include "core/channels/channel_update.h"
#include "core/model/band.h"
#include "core/model/codecs.h"
#include "core/model/decimal.h"
#include "core/model/defaults.h"
#include "core/model/program_version.h"

namespace krv {
namespace {

// Channels 1..40 from 476.425 MHz and 41..80 from 476.4375 MHz, 25 kHz apart.
std::int64_t PlanFrequency(int number) {
    return number <= 40 ? 47642500 + 2500 * (number - 1) : 47643750 + 2500 * (number - 41);
}

} // namespace

CodeplugRecord BuildFixedPlanTemplate() {
    CodeplugRecord record;
    record.VersionTag = kProgramVersion;
    ApplyFeatureDefaults(record);
    ApplyPresetAndTestDefaults(record);
    record.Model.ModelName = kModelWord;
    record.Model.Band = 1;

    const BandContext band = MakeBand(kFixedPlanBandText);
    ChannelEditContext edit{record, band, false, nullptr, nullptr};
    for (int number = 1; number <= 80; ++number) {
        AddChannelEntry(edit, number, FormatFreq(PlanFrequency(number)));
        ChannelEntry& entry = record.Channels[static_cast<std::size_t>(number - 1)];
        if (IsFixedPlanRepeater(number)) {
            entry.Duplex = 2; // repeater input 750 kHz above
            entry.Offset = "0075000";
        }
        if (number == 22 || number == 23) {
            entry.TxInhibit = 1; // data-only channels: receive only
        }
        // Channels 5 and 35 are emergency channels: their tones stay off,
        // as every new channel's do.
        SnapToRaster(entry, band, nullptr);
    }
    return record;
}

} // namespace krv
