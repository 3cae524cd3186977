#pragma once
// What the main window asks of its editor windows beyond being widgets.

class QWidget;

namespace krv::ui {

// An editor that may hold a typed value not yet written into the codeplug
// (an open cell editor). Before a write to the radio every open editor
// commits it, as it would when the field lost the focus.
class PendingEditHolder {
  public:
    virtual ~PendingEditHolder() = default;
    virtual void CommitPendingEdit() = 0;
};

// Closes a child window whether it sits in the main window's client area or
// stands alone.
void CloseChildWindow(QWidget* window);

} // namespace krv::ui
