#pragma once
// Models, bands and new codeplugs: the band of the codeplug decides the legal
// frequencies and the channel rules; a new codeplug starts from built-in
// defaults and then from the model's template file, which overrides them.

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "core/channels/channel_update.h"
#include "core/model/defaults.h"
#include "core/notice.h"
#include "core/shell/app_context.h"

namespace krv {

// Working.Model = (ModelWord, band index of BandText).
void StoreModelInfo(AppContext& context);
// ModelWord, band and radio information follow Working.Model.
void ApplyModelInfo(AppContext& context);

// The bands a model is made for, in the model window's order; none for a
// model word this program does not know (it knows one model).
std::vector<std::string_view> BandsOfModel(std::string_view model);

// Whether choosing model and band changes the document's: a change starts a
// new codeplug, so it is confirmed first; the same choice changes nothing.
bool IsModelChange(const AppState& state, std::string_view model, std::string_view band);
// The document's model and band become the choice: the band's limits,
// Working.Model and the radio information's band follow. The caller then
// starts a new codeplug of them. A band the model is not made for changes
// nothing and returns false.
bool ChangeModelAndBand(AppContext& context, std::string_view model, std::string_view band);

// An empty channel table with channel 1 at 476.98750 MHz.
void ResetChannels(AppContext& context, ChannelViews* views = nullptr);

// Creates a new codeplug of the current model and band (defaults, then the
// template "Init/<model>_<band>.dat", or the band-1 template's features).
void InitNewCodeplug(AppContext& context, Notifier* notifier);
std::filesystem::path TemplatePath(const AppContext& context);

} // namespace krv
