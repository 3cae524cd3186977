#pragma once
// The programmable-key window: what each of the six side keys does on a
// long and on a short press, and how long a press counts as long.

#include "core/features/keys.h"
#include "ui/features/feature_window.h"

#include <array>

class QComboBox;

namespace krv::ui {

class FrmKey final : public FeatureWindow, public KeyListsView {
    Q_OBJECT
  public:
    explicit FrmKey(CodeplugDocument& document, QWidget* parent = nullptr);

    // Re-selects the twelve function lists from the stored keys.
    bool IsOpen() const override { return true; }
    void RefreshKeyLists() override;

  protected:
    void ShowValues() override;

  private:
    std::array<QComboBox*, 13> lists_{}; // by Keys entry; entry 0 the long-press time
};

} // namespace krv::ui
