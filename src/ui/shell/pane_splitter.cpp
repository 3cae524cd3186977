/*
 * Gives the splitter a handle that turns a left-button drag into MovePane calls, and the splitter
 * applies each call only when the pane's new width stays between the minimum and the client width.
 * The offset is measured from the press point inside the handle, and an applied move carries the
 * handle along, so each call sends only the distance not yet applied.
 */
#include "ui/shell/pane_splitter.h"

#include <QMouseEvent>
#include <QSplitterHandle>

namespace krv::ui {
namespace {

class PaneSplitterHandle final : public QSplitterHandle {
  public:
    PaneSplitterHandle(PaneSplitter* parent)
        : QSplitterHandle(Qt::Horizontal, parent), owner_(parent) {
        setCursor(Qt::SizeHorCursor);
    }

  protected:
    // The base handler is not called, so QSplitter's own dragging never starts.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            moveTree_ = true;
            pressX_ = qRound(event->position().x());
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            moveTree_ = false;
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (moveTree_) {
            owner_->MovePane(qRound(event->position().x()) - pressX_);
        }
    }

  private:
    PaneSplitter* owner_;
    bool moveTree_ = false; // true while the bar is being dragged
    int pressX_ = 0;
};

} // namespace

PaneSplitter::PaneSplitter(int minimumPaneWidth, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), minimumPaneWidth_(minimumPaneWidth) {}

QSplitterHandle* PaneSplitter::createHandle() {
    return new PaneSplitterHandle(this);
}

int PaneSplitter::ClientWidth() const {
    return width() - handleWidth();
}

bool PaneSplitter::MovePane(int dx) {
    if (count() < 2 || dx == 0) {
        return false;
    }
    const int paneWidth = widget(0)->width();
    const int wanted = paneWidth + dx;
    // A move past a limit is refused, not clamped: pane 40, minimum 20 and dx -25 give 15, so
    // nothing moves.
    if (wanted < minimumPaneWidth_ || wanted > ClientWidth()) {
        return false;
    }
    setSizes({wanted, ClientWidth() - wanted});
    return true;
}

} // namespace krv::ui
