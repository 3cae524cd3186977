/*
 * Ties the working record to the model and band state and builds new codeplugs. InitNewCodeplug
 * marks the file untitled and runs the hooks. It then applies the feature defaults, the single
 * default channel, and the preset and test defaults, stores the model information, builds radio
 * information from today's date, and snapshots the result. After that, the model's own template
 * for the band is loaded over this if it exists, or else the fallback template is opened and its
 * channels are reset. The FM preset helpers sit alongside.
 */
#include "core/model/models.h"

#include "core/files/codeplug_file.h"
#include "core/model/decimal.h"

namespace krv {

void StoreModelInfo(AppContext& context) {
    ModelInfo& model = context.codeplug.Working.Model;
    model.ModelName = context.state.ModelWord;
    // The band is stored as its index, not as its text.
    model.Band = static_cast<std::int16_t>(BandIndexOf(context.state.Band.BandText));
}

void ApplyModelInfo(AppContext& context) {
    const ModelInfo& model = context.codeplug.Working.Model;
    context.state.ModelWord = model.ModelName.Trimmed();
    context.state.Band.BandText = BandTextOf(model.Band);
    context.radioInfo.InfoModel = context.state.ModelWord;
    context.radioInfo.InfoBand = model.Band;
    // Runs after BandText is set, so the parsed band context follows the stored band.
    ParseBand(context.state.Band);
}

void ApplyFeatureDefaults(CodeplugRecord& record) {
    record.OptFeat = OptFeatBlock{};
    record.OptFeat.ChannelDisplayMode = 1;
    record.OptFeat.CtcssTailMode = 3;
    record.OptFeat.UhfWorkChannel = 1;
    record.OptFeat.FmWorkChannel = 1;
    record.OptFeat.DirectChannel1 = 1;
    record.OptFeat.DirectChannel2 = 1;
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
    record.TestFreqs[0].RxFreq = "43510000";
    record.TestFreqs[0].TxFreq = "43510000";
    for (std::size_t k = 1; k < record.TestFreqs.size(); ++k) {
        record.TestFreqs[k].RxFreq = std::string_view("\0", 1);
        record.TestFreqs[k].TxFreq = std::string_view("\0", 1);
    }
}

void ResetChannels(AppContext& context, ChannelViews* views) {
    CodeplugRecord& record = context.codeplug.Working;
    // Clearing the count first leaves the default channel as the only entry. No notifier is
    // passed.
    record.ChannelCount = 0;
    ChannelEditContext edit{record, context.state.Band, context.state.habits.UseOffsetFrequency, nullptr,
                            views};
    AddChannelEntry(edit, 1, kDefaultChannelFreq);
}

std::filesystem::path TemplatePath(const AppContext& context) {
    return context.state.folders.InitDir() /
           (context.state.ModelWord + "_" + std::to_string(BandIndexOf(context.state.Band.BandText)) + ".dat");
}

void InitNewCodeplug(AppContext& context, Notifier* notifier, const NewCodeplugHooks& hooks) {
    // A hook left empty is skipped.
    auto call = [](const std::function<void()>& hook) {
        if (hook) {
            hook();
        }
    };
    context.state.Untitled = true;
    context.state.CurrentFile = "new.dat";
    call(hooks.resetTransfer);
    ApplyFeatureDefaults(context.codeplug.Working);
    ResetChannels(context);
    call(hooks.resetChannelGrid);
    ApplyPresetAndTestDefaults(context.codeplug.Working);
    StoreModelInfo(context);
    const auto [todayText, month] = context.today();
    context.radioInfo = DefaultRadioInfo(context.codeplug.Working, todayText, month);
    // Snapshots the defaults before any template is read.
    context.codeplug.CopyWorkingToSnapshot();

    const std::filesystem::path own = TemplatePath(context);
    std::error_code error;
    if (std::filesystem::exists(own, error)) {
        LoadRecord(context, own);
        return;
    }
    // A model without its own template for this band borrows the band-1
    // template's features, keeps its band and gets the one default channel.
    const std::string fallbackName = "KRV26T_1.dat";
    // Only a model word that the fallback name starts with, followed by "_", uses the fallback.
    // Other models keep the defaults alone.
    if (fallbackName.starts_with(context.state.ModelWord + "_")) {
        OpenRecord(context, context.state.folders.InitDir() / fallbackName, notifier);
        // The template's channels are replaced by the one default channel, and the snapshot is
        // then taken again.
        ResetChannels(context);
        context.codeplug.CopyWorkingToSnapshot();
    }
}

std::int64_t StepRadio(std::int64_t hundredths) {
    const std::int64_t r = hundredths % 5;
    // Rounds to the nearest multiple of 5: 10437 becomes 10435 and 10438 becomes 10440.
    return r <= 2 ? hundredths - r : hundredths - r + 5;
}

std::string CheckRadioFre(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // Text that is not a number becomes 76 MHz; values outside the range are clamped to 76 or 108
    // MHz.
    std::int64_t hundredths = 7600;
    if (auto value = ParseScaled(text, 2)) {
        if (*value < 7600) {
            hundredths = 7600;
        } else if (*value > 10800) {
            hundredths = 10800;
        } else {
            hundredths = StepRadio(*value);
        }
    }
    std::string formatted = FormatScaled(hundredths, 2, 5);
    // Pads "76.00000" to the nine-character "076.00000".
    formatted.insert(0, 9 - std::min<std::size_t>(formatted.size(), 9), '0'); // "000.00000"
    return formatted;
}

std::string GetSaveRadioFreData(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // Removing the point turns "076.00000" into "07600000".
    std::string s = IsNumber(text) ? std::string(text) : std::string("76");
    auto point = s.find('.');
    if (point == std::string::npos) {
        return s;
    }
    return s.substr(0, point) + s.substr(point + 1);
}

} // namespace krv
