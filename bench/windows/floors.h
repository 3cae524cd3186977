#pragma once
// Two floors under the cost of opening a window, each measured beside a bare
// window to say how far below a goal a window can go at all.
//
// PictureFloor: the least work that puts a window's picture on the screen with Qt's raster
// engine: filling its ground and drawing the texts it shows, each already laid
// out. No widget is built, laid out or styled, and no line, frame or bevel is
// drawn, so any program that shows the same texts on a window of the same
// size pays at least this much.
//
// WidgetFloor: making the same Qt widgets as the window has, of the same
// classes, with no text, no layout, not shown. Any window built of these
// controls with Qt Widgets pays at least this much before it shows anything.

#include "stopwatch.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStaticText>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace krv::bench {

class PictureFloor {
  public:
    // Collects what window shows now: the texts of its visible labels,
    // buttons, group boxes, lists, text boxes and tabs, the visible cells and
    // header sections of its item views, and its title.
    explicit PictureFloor(const QWidget& window)
        : size_(window.size()), ground_(window.palette().color(QPalette::Window)),
          image_(size_, QImage::Format_ARGB32_Premultiplied) {
        Add(window, window.windowTitle(), QPoint(8, 4));
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            if (widget->isVisibleTo(&window)) {
                Collect(window, *widget);
            }
        }
    }

    // Wall and CPU time of one picture: the ground filled and every text drawn.
    std::pair<double, double> Time() {
        const Stopwatch clock;
        image_.fill(ground_);
        QPainter painter(&image_);
        for (const Text& text : texts_) {
            painter.setFont(text.font);
            painter.drawStaticText(text.at, text.text);
        }
        painter.end();
        return clock.Read();
    }

    int TextCount() const { return static_cast<int>(texts_.size()); }

  private:
    struct Text {
        QPoint at;
        QFont font;
        QStaticText text;
    };

    void Add(const QWidget& from, const QString& text, QPoint at) {
        if (text.isEmpty()) {
            return;
        }
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), from.font());
        texts_.push_back({at, from.font(), laidOut});
    }

    void Collect(const QWidget& window, const QWidget& widget) {
        const QPoint origin = widget.mapTo(&window, QPoint(4, 2));
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            Add(widget, label->text(), origin);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            Add(widget, button->text(), origin);
        } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
            Add(widget, group->title(), origin);
        } else if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
            Add(widget, list->currentText(), origin);
        } else if (const auto* box = qobject_cast<const QLineEdit*>(&widget)) {
            Add(widget, box->text(), origin);
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                Add(widget, tabs->tabText(tab),
                    widget.mapTo(&window, tabs->tabRect(tab).topLeft()));
            }
        } else if (const auto* header = qobject_cast<const QHeaderView*>(&widget)) {
            CollectHeader(window, *header);
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) {
            CollectCells(window, *view);
        }
    }

    void CollectHeader(const QWidget& window, const QHeaderView& header) {
        const QAbstractItemModel* model = header.model();
        if (model == nullptr) {
            return;
        }
        const int count =
            header.orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
        for (int section = 0; section < count; ++section) {
            const int position = header.sectionViewportPosition(section);
            if (header.isSectionHidden(section) || position < 0 || position > header.width()) {
                continue;
            }
            const QPoint at = header.orientation() == Qt::Horizontal ? QPoint(position + 4, 2)
                                                                     : QPoint(2, position + 2);
            Add(header, model->headerData(section, header.orientation()).toString(),
                header.viewport()->mapTo(&window, at));
        }
    }

    void CollectCells(const QWidget& window, const QAbstractItemView& view) {
        const QAbstractItemModel* model = view.model();
        if (model == nullptr) {
            return;
        }
        const QRect shown = view.viewport()->rect();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                const QRect cell = view.visualRect(index);
                if (cell.isValid() && cell.intersects(shown)) {
                    Add(view, index.data().toString(),
                        view.viewport()->mapTo(&window, cell.topLeft() + QPoint(4, 2)));
                }
            }
        }
    }

    QSize size_;
    QColor ground_;
    QImage image_;
    std::vector<Text> texts_;
};

class WidgetFloor {
  public:
    // Notes the class of each widget the window made itself; the parts that
    // a compound control makes inside it (a list's popup, a view's scroll
    // bars and headers, a tab widget's bar) come with that control.
    explicit WidgetFloor(const QWidget& window) {
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            if (!InsideCompound(window, *widget)) {
                makers_.push_back(MakerFor(*widget));
            }
        }
    }

    // Wall and CPU time of making the widgets under one parent; they are
    // destroyed after the clock stops.
    std::pair<double, double> Time() const {
        auto parent = std::make_unique<QWidget>();
        const Stopwatch clock;
        for (const auto& make : makers_) {
            make(parent.get());
        }
        const std::pair<double, double> elapsed = clock.Read();
        parent.reset();
        return elapsed;
    }

    int WidgetCount() const { return static_cast<int>(makers_.size()); }

  private:
    using Maker = std::function<void(QWidget*)>;

    template <typename Widget> static Maker Make() {
        return [](QWidget* parent) { new Widget(parent); };
    }

    static bool IsCompound(const QWidget& widget) {
        return qobject_cast<const QComboBox*>(&widget) != nullptr ||
               qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
               qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr ||
               qobject_cast<const QTabWidget*>(&widget) != nullptr ||
               qobject_cast<const QLineEdit*>(&widget) != nullptr;
    }

    static bool InsideCompound(const QWidget& window, const QWidget& widget) {
        for (const QWidget* above = widget.parentWidget(); above != nullptr && above != &window;
             above = above->parentWidget()) {
            if (IsCompound(*above) && qobject_cast<const QTabWidget*>(above) == nullptr) {
                return true;
            }
        }
        // A tab widget's own bar and page stack; its pages are the window's.
        const QWidget* parent = widget.parentWidget();
        return parent != nullptr && qobject_cast<const QTabWidget*>(parent) != nullptr;
    }

    static Maker MakerFor(const QWidget& widget) {
        if (qobject_cast<const QComboBox*>(&widget)) {
            return Make<QComboBox>();
        }
        if (qobject_cast<const QLineEdit*>(&widget)) {
            return Make<QLineEdit>();
        }
        if (qobject_cast<const QLabel*>(&widget)) {
            return Make<QLabel>();
        }
        if (qobject_cast<const QCheckBox*>(&widget)) {
            return Make<QCheckBox>();
        }
        if (qobject_cast<const QRadioButton*>(&widget)) {
            return Make<QRadioButton>();
        }
        if (qobject_cast<const QAbstractButton*>(&widget)) {
            return Make<QPushButton>();
        }
        if (qobject_cast<const QGroupBox*>(&widget)) {
            return Make<QGroupBox>();
        }
        if (qobject_cast<const QTabWidget*>(&widget)) {
            return Make<QTabWidget>();
        }
        if (qobject_cast<const QAbstractSpinBox*>(&widget)) {
            return Make<QSpinBox>();
        }
        if (qobject_cast<const QTreeView*>(&widget)) {
            return Make<QTreeView>();
        }
        if (qobject_cast<const QAbstractItemView*>(&widget)) {
            return Make<QTableView>();
        }
        if (qobject_cast<const QFrame*>(&widget)) {
            return Make<QFrame>();
        }
        return Make<QWidget>();
    }

    std::vector<Maker> makers_;
};

} // namespace krv::bench
