#pragma once
// Models, bands and new codeplugs: the band of the codeplug decides the legal
// frequencies and the channel rules; a new codeplug starts from built-in
// defaults and then from the model's template file, which overrides them.

#include <filesystem>
#include <functional>

#include "core/channels/channel_update.h"
#include "core/model/defaults.h"
#include "core/notice.h"
#include "core/shell/app_context.h"

namespace krv {

// Working.Model = (ModelWord, band index of BandText).
void StoreModelInfo(AppContext& context);
// ModelWord, band and radio information follow Working.Model.
void ApplyModelInfo(AppContext& context);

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

} // namespace krv
