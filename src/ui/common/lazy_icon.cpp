/*
 * Wraps an icon factory in a QIconEngine that calls the factory on the first query and forwards
 * that query, and every later one, to the QIcon it made. LazyIcon hands a new engine to a QIcon,
 * which then owns it. When an engine is cloned, the copy gets the factory and any icon already
 * made.
 */
#include "ui/common/lazy_icon.h"

#include <QIconEngine>
#include <optional>
#include <utility>

namespace krv::ui {
namespace {

// Every question is passed to the icon once made. Copies of the icon share
// one engine, so it is made once for all of them.
class LazyIconEngine final : public QIconEngine {
  public:
    explicit LazyIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // QIcon::paint is given centred alignment, since the engine interface passes no alignment
        // of its own.
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The size is divided by scale before it is passed along with scale. For example, a 32×32
        // request at scale 2 becomes 16×16 at ratio 2.
        return Made().pixmap(size / scale, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        // Adding an image first makes the icon, so the addition lands on the made icon and is not
        // lost when the factory runs later.
        Made().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override {
        Made().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Made().availableSizes(mode, state);
    }
    QString iconName() override { return Made().name(); }
    bool isNull() override { return Made().isNull(); }
    QString key() const override { return QStringLiteral("krv-lazy"); }
    QIconEngine* clone() const override {
        auto* copy = new LazyIconEngine(make_);
        // A copy cloned after first use keeps the made icon instead of running the factory again.
        copy->made_ = made_;
        return copy;
    }

  private:
    // Every override goes through this function, so the factory runs at most once per engine, on
    // the first query of any kind.
    QIcon& Made() {
        if (!made_) {
            made_ = make_();
        }
        return *made_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> made_;
};

} // namespace

QIcon LazyIcon(std::function<QIcon()> make) {
    return QIcon(new LazyIconEngine(std::move(make)));
}

} // namespace krv::ui
