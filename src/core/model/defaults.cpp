/*
 * Sets a record's feature blocks, FM presets and test frequencies to built-in defaults, which a
 * template may later override. OptFeat is first reset to a value-initialised block, so fields not
 * named here keep that block's own initial values.
 */
#include "core/model/defaults.h"

namespace krv {

void ApplyFeatureDefaults(CodeplugRecord& record) {
    record.OptFeat = OptFeatBlock{};
    record.OptFeat.ChannelDisplayMode = 1;
    record.OptFeat.CtcssTailMode = 3;
    record.OptFeat.UhfWorkChannel = 1;
    record.OptFeat.FmWorkChannel = 1;
    record.OptFeat.DirectChannel1 = 1;
    record.OptFeat.DirectChannel2 = 1;
    // A one-character NUL text: Assign writes the NUL and pads with spaces, and TrimField reads
    // that field as "".
    const std::string_view nulThenBlanks("\0", 1);
    record.OptFeat.PowerOnText = nulThenBlanks;
    for (auto& line : record.EmbMsg) {
        line = nulThenBlanks;
    }
    record.Dtmf.Settings.fill(0);
    for (auto& entry : record.Dtmf.AutoDial) {
        entry.Length = 0;
        entry.Digits = "";
    }
    record.Alert.fill(0);
    record.Scan.fill(0);
    record.Scan[3] = 20;
    record.Scan[4] = 30;
    record.Scan[5] = 30;
    record.Scan[6] = 30;
    record.Scan[11] = 6;
    record.Keys.fill(0);
    record.Keys[0] = 20;
}

void ApplyPresetAndTestDefaults(CodeplugRecord& record) {
    for (auto& preset : record.FmPresets) {
        preset.Empty = 1;
        preset.Freq = "";
    }
    // Only the first test entry gets stored digits; every other entry gets the NUL-then-blanks
    // text.
    record.TestFreqs[0].RxFreq = "43510000";
    record.TestFreqs[0].TxFreq = "43510000";
    for (std::size_t k = 1; k < record.TestFreqs.size(); ++k) {
        record.TestFreqs[k].RxFreq = std::string_view("\0", 1);
        record.TestFreqs[k].TxFreq = std::string_view("\0", 1);
    }
}

} // namespace krv
