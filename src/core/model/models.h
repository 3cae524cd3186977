#pragma once
// Models, bands and new codeplugs: the band of the codeplug decides the legal
// frequencies and the channel rules; a new codeplug starts from built-in
// defaults and then from the model's template file, which overrides them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/channels/channel_update.h"
#include "core/notice.h"
#include "core/shell/app_context.h"

namespace krv {

// The receive frequency of the one channel a fresh channel table gets.
inline constexpr std::string_view kDefaultChannelFreq = "476.98750";

// Working.Model = (ModelWord, band index of BandText).
void StoreModelInfo(AppContext& context);
// ModelWord, band and radio information follow Working.Model.
void ApplyModelInfo(AppContext& context);

// The built-in defaults of the feature blocks, presets and test frequencies.
void ApplyFeatureDefaults(CodeplugRecord& record);
void ApplyPresetAndTestDefaults(CodeplugRecord& record);

// An empty channel table with channel 1 at 476.98750 MHz.
void ResetChannels(AppContext& context, ChannelViews* views = nullptr);

// What a new codeplug also resets outside the record.
struct NewCodeplugHooks {
    std::function<void()> resetTransfer;     // the link's transfer goes idle
    std::function<void()> resetChannelGrid;  // current row 1, no pending edit
};

// Creates a new codeplug of the current model and band (defaults, then the
// template "Init/<model>_<band>.dat", or the band-1 template's features).
void InitNewCodeplug(AppContext& context, Notifier* notifier, const NewCodeplugHooks& hooks = {});
std::filesystem::path TemplatePath(const AppContext& context);

// FM presets: a text becomes a frequency 76..108 MHz on the 50 kHz raster,
// formatted "000.00000"; "" stays "".
std::string CheckRadioFre(std::string_view text);
// The nearest 50 kHz step, in units of 0.01 MHz.
std::int64_t StepRadio(std::int64_t hundredths);
// The stored eight digits of a checked preset text ("" stays "").
std::string GetSaveRadioFreData(std::string_view text);

} // namespace krv
