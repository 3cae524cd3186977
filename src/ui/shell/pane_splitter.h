#pragma once
// The bar between the navigation pane and the editors. Dragging it resizes
// the pane only while the pane stays at least its minimum width and no wider
// than the client area; a drag beyond either limit leaves the layout as it
// was rather than pinning the pane to the limit.

#include <QSplitter>

namespace krv::ui {

class PaneSplitter final : public QSplitter {
    Q_OBJECT
  public:
    PaneSplitter(int minimumPaneWidth, QWidget* parent = nullptr);

    // The widest the pane (the first widget) may become.
    int ClientWidth() const;
    int MinimumPaneWidth() const { return minimumPaneWidth_; }
    // Resizes the pane by dx when the result stays inside the limits.
    bool MovePane(int dx);

  protected:
    QSplitterHandle* createHandle() override;

  private:
    int minimumPaneWidth_;
};

} // namespace krv::ui
