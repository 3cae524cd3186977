#include "core/shell/new_codeplug.h"

#include "core/lang/message_ids.h"
#include "core/shell/document_file.h"

#include <algorithm>

namespace krv {

void StoreModelInfo(AppContext& context) {
    ModelInfo& model = context.codeplug.Working.Model;
    model.ModelName = context.state.ModelWord;
    model.Band = static_cast<std::int16_t>(BandIndexOf(context.state.Band.BandText));
}

void ApplyModelInfo(AppContext& context) {
    const ModelInfo& model = context.codeplug.Working.Model;
    context.state.ModelWord = model.ModelName.Trimmed();
    context.state.Band.BandText = BandTextOf(model.Band);
    context.radioInfo.InfoModel = context.state.ModelWord;
    context.radioInfo.InfoBand = model.Band;
    ParseBand(context.state.Band);
}

std::vector<std::string_view> BandsOfModel(std::string_view model) {
    if (model != kModelWord) {
        return {};
    }
    return {kWideBandText, kFixedPlanBandText};
}

bool IsModelChange(const AppState& state, std::string_view model, std::string_view band) {
    return model != state.ModelWord || band != state.Band.BandText;
}

bool ChangeModelAndBand(AppContext& context, std::string_view model, std::string_view band) {
    const std::vector<std::string_view> bands = BandsOfModel(model);
    if (std::find(bands.begin(), bands.end(), band) == bands.end()) {
        return false;
    }
    AppState& state = context.state;
    state.ModelWord = std::string(model);
    state.Band.BandText = std::string(band);
    ParseBand(state.Band);
    StoreModelInfo(context);
    context.radioInfo.InfoBand = context.codeplug.Working.Model.Band;
    return true;
}

void ResetChannels(AppContext& context, ChannelViews* views) {
    CodeplugRecord& record = context.codeplug.Working;
    record.ChannelCount = 0;
    ChannelEditContext edit{record, context.state.Band, context.state.habits.UseOffsetFrequency,
                            nullptr, views};
    AddChannelEntry(edit, 1, kDefaultChannelFreq);
}

namespace {

// A model word comes from files and radios; only one of letters and digits
// names a template, so no word can lead the path out of the Init folder.
bool NamesATemplate(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

} // namespace

std::filesystem::path TemplatePath(const AppContext& context) {
    const std::string& word = context.state.ModelWord;
    const std::string model = NamesATemplate(word) ? word : std::string(kModelWord);
    return context.state.folders.InitDir() /
           (model + "_" + std::to_string(BandIndexOf(context.state.Band.BandText)) + ".dat");
}

void InitNewCodeplug(AppContext& context, Notifier* notifier) {
    MakeUntitled(context.state);
    ApplyFeatureDefaults(context.codeplug.Working);
    ResetChannels(context);
    ApplyPresetAndTestDefaults(context.codeplug.Working);
    StoreModelInfo(context);
    const auto [todayText, month] = context.today();
    context.radioInfo = DefaultRadioInfo(context.codeplug.Working, todayText, month);
    context.codeplug.CopyWorkingToSnapshot();

    const std::filesystem::path own = TemplatePath(context);
    std::error_code error;
    // A template written by another program version is as good as damaged:
    // its bytes may mean something else here. The built-in defaults stay,
    // and the user learns which file was passed over.
    auto otherVersion = [notifier](const std::filesystem::path& path) {
        Tell(notifier,
             Notice{msg::TemplateOfOtherVersion, {}, NoticeIcon::Warning, {path.string()}, {}});
    };
    if (std::filesystem::exists(own, error)) {
        const auto record = ReadRecordFromFile(own);
        if (record && !context.versions.IsPaired(kProgramVersion, record->VersionTag.Raw())) {
            otherVersion(own);
            return;
        }
        LoadRecord(context, own);
        return;
    }
    // A model without its own template for this band borrows the band-1
    // template's features, keeps its band and gets the one default channel.
    const std::string fallbackName = "KRV26T_1.dat";
    if (fallbackName.starts_with(context.state.ModelWord + "_")) {
        const std::filesystem::path fallback = context.state.folders.InitDir() / fallbackName;
        if (OpenRecord(context, fallback, notifier).outcome == FileOutcome::OtherVersion) {
            otherVersion(fallback);
        }
        ResetChannels(context);
        context.codeplug.CopyWorkingToSnapshot();
    }
}

} // namespace krv
