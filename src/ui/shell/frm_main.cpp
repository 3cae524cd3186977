#include "ui/shell/frm_main.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMessageBox>
#include <QSettings>

#include "core/lang/message_ids.h"
#include "core/shell/settings_files.h"
#include "ui/common/captions.h"

namespace krv::ui {
namespace {

// The per-user store is keyed by the application title, as the placement
// always has been.
QSettings PlacementStore(const AppContext& context) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KRV26T"),
                     Text(context, msg::AppTitle));
}

int TwipsOf(const QSettings& store, const char* key, int fallback) {
    bool ok = false;
    int value = store.value(QLatin1String(key)).toString().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

frmMain::frmMain(AppContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), mdiArea_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("frmMain"));
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdiArea_);
    RestorePlacement();
    Change_Language();
}

void frmMain::Change_Language() { setWindowTitle(Text(context_, msg::AppTitle)); }

void frmMain::RestorePlacement() {
    QSettings store = PlacementStore(context_);
    store.beginGroup(QStringLiteral("Settings"));
    const int left = TwipsOf(store, "MainLeft", 1000);
    const int top = TwipsOf(store, "MainTop", 1000);
    const int width = TwipsOf(store, "MainWidth", 12500);
    const int height = TwipsOf(store, "MainHeight", 9500);
    store.endGroup();
    move(left / kTwipsPerPixel, top / kTwipsPerPixel);
    resize(std::max(width / kTwipsPerPixel, 200), std::max(height / kTwipsPerPixel, 150));
}

void frmMain::StorePlacement() {
    QSettings store = PlacementStore(context_);
    store.beginGroup(QStringLiteral("Settings"));
    const QRect frame = geometry();
    store.setValue(QStringLiteral("MainLeft"), QString::number(x() * kTwipsPerPixel));
    store.setValue(QStringLiteral("MainTop"), QString::number(y() * kTwipsPerPixel));
    store.setValue(QStringLiteral("MainWidth"), QString::number(frame.width() * kTwipsPerPixel));
    store.setValue(QStringLiteral("MainHeight"), QString::number(frame.height() * kTwipsPerPixel));
    store.endGroup();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!isMinimized()) {
        StorePlacement();
    }
    if (isDirty && isDirty()) {
        QMessageBox box(QMessageBox::Warning, Text(context_, msg::AppTitle),
                        Text(context_, msg::ConfirmSaveChanges),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("SaveChangesBox"));
        const int answer = box.exec();
        if (answer == QMessageBox::Cancel || answer == QMessageBox::Escape || answer == 0) {
            event->ignore();
            return;
        }
        if (answer == QMessageBox::Yes && saveDocument) {
            saveDocument();
        }
    }
    if (closePort) {
        closePort();
    }
    SaveLinkSettings(context_.state); // a failure here must not keep the program open
    event->accept();
}

} // namespace krv::ui
