#pragma once
// Keeps the optional features' channel references valid after the channel
// table or the FM presets changed: a radio must never power up on a channel
// or preset that no longer exists.

#include "core/model/record.h"

#include <optional>

namespace krv {

// The open optional-features window refills its lists itself; when it is
// open it takes the re-check over.
class FeatureChannelsView {
  public:
    virtual ~FeatureChannelsView() = default;
    virtual bool IsOpen() const = 0;
    virtual void ReshowByCh() = 0;
};

// With the window closed, corrects the block directly: the priority channel
// must be a scanned channel with a frequency, the work and direct channels
// channels in use, the FM work channel a preset in use.
void RefreshFeatureChannels(CodeplugRecord& record, FeatureChannelsView* view = nullptr);

} // namespace krv
