/*
 * A dialog listing the numbered ports as radio buttons with their device paths in two columns.
 * Below them is a field for changing the selected number's path, and a one-second timer
 * rediscovers which devices are present. Typed paths wait in typedPaths_. OK stores all of them
 * and saves the selected number as ComPort, while Cancel drops them. PathFor prefers a typed path
 * to the stored one, so labels, tips and presence all reflect unsaved edits. done stops the timer
 * however the dialog closes.
 */
#include "ui/link/frm_set_comm.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/lang/message_ids.h"
#include "core/shell/settings_files.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/routine_guard.h"
#include "ui/common/text_box_rules.h"

namespace krv::ui {
namespace {

// Ports 1..8 in the left column, 9..16 in the right.
using link::kPortCount;
// Rows per column. With 16 ports that is 8.
constexpr int kRows = kPortCount / 2;

} // namespace

FrmSetComm::FrmSetComm(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), group_(new QButtonGroup(this)),
      pathEdit_(new QLineEdit(this)), refresh_(new QTimer(this)) {
    setObjectName(QStringLiteral("FrmSetComm"));
    setWindowTitle(Text(context, msg::PortTitle));

    auto* frame = new QGroupBox(Text(context, msg::PortFrame), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    const QString prefix = Text(context, msg::PortButtonPrefix);
    for (int i = 0; i < kPortCount; ++i) {
        auto* button = new QRadioButton(prefix + QString::number(i + 1), frame);
        button->setObjectName(QStringLiteral("Option1_%1").arg(i));
        auto* path = new QLabel(frame);
        path->setObjectName(QStringLiteral("LabelPath_%1").arg(i));
        path->setTextFormat(Qt::PlainText); // a path from the settings file is never markup
        path->setEnabled(false);            // shown in the muted colour of secondary text
        // A long path typed below must not widen the window with every key:
        // the label keeps the width of a usual device name and shows the
        // whole path as its tip.
        path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        path->setMinimumWidth(
            path->fontMetrics().horizontalAdvance(QStringLiteral("/dev/ttyUSB15")));
        // The button id is zero-based, and SelectedNumber adds one to get the port number.
        group_->addButton(button, i);
        buttons_[static_cast<std::size_t>(i)] = button;
        paths_[static_cast<std::size_t>(i)] = path;
        // Example: i = 10 (port 11) lands in row 2, column 2, with its path label in column 3.
        const int row = i % kRows;
        const int column = (i / kRows) * 2;
        grid->addWidget(button, row, column);
        grid->addWidget(path, row, column + 1);
    }
    // Only the path-label columns 1 and 3 take spare width; the button columns keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* pathLabel = new QLabel(Text(context, msg::PortDevicePathLabel), this);
    pathLabel->setObjectName(QStringLiteral("Label1"));
    pathLabel->setBuddy(pathEdit_);
    pathEdit_->setObjectName(QStringLiteral("Text1"));
    ApplyTextBoxRules(pathEdit_);
    // textEdited fires only for user edits, not for setText in ShowSelectedPath, so showing a path
    // never records it as typed. The text is trimmed, and an emptied entry is kept so that PathFor
    // falls back to the default device.
    connect(pathEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const int number = SelectedNumber(); number != 0) {
            typedPaths_.insert(number, text.trimmed());
            DiscoverPorts();
        }
    });

    auto* buttons = MakeOkCancelButtons(this, context, [this] { CommandOK_Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(frame);
    layout->addWidget(pathLabel);
    layout->addWidget(pathEdit_);
    layout->addWidget(buttons);

    // Runs before the stored port is checked so that every label and enabled state is filled. A
    // ComPort outside 1..kPortCount leaves nothing selected and the path field disabled.
    DiscoverPorts();
    const int stored = context.state.ComPort;
    if (stored >= 1 && stored <= kPortCount) {
        buttons_[static_cast<std::size_t>(stored - 1)]->setChecked(true);
    }
    ShowSelectedPath();
    // Connected after the initial check, which is why ShowSelectedPath is called once by hand just
    // above.
    connect(group_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) {
            ShowSelectedPath();
        }
    });

    refresh_->setObjectName(QStringLiteral("ReCommTimer"));
    refresh_->setInterval(1000);
    connect(refresh_, &QTimer::timeout, this, [this] {
        RunRoutine(this, QStringLiteral("ReCommTimer_Timer"), [this] { ReCommTimer_Timer(); });
    });
    refresh_->start();
}

QString FrmSetComm::PathFor(int number) const {
    if (auto typed = typedPaths_.find(number); typed != typedPaths_.end()) {
        // An emptied field gives the number its default device back.
        return typed->isEmpty() ? QString::fromStdString(link::DefaultDevicePath(number)) : *typed;
    }
    return QString::fromStdString(link::DevicePathFor(context_.state.folders, number));
}

void FrmSetComm::DiscoverPorts() {
    std::array<bool, kPortCount> present = link::DiscoverPorts(context_.state.folders);
    // A path typed here counts before it is stored.
    for (auto it = typedPaths_.cbegin(); it != typedPaths_.cend(); ++it) {
        // Keys come only from SelectedNumber, so they lie in 1..kPortCount and key - 1 is a valid
        // index. A typed path counts as present only if that file exists now.
        present[static_cast<std::size_t>(it.key() - 1)] = QFileInfo::exists(PathFor(it.key()));
    }
    for (int i = 0; i < kPortCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Enabled only reflects presence, so a checked button can become disabled.
        buttons_[index]->setEnabled(present[index]);
        const QString path = PathFor(i + 1);
        paths_[index]->setText(path);
        paths_[index]->setToolTip(path);
        buttons_[index]->setToolTip(path);
    }
}

void FrmSetComm::ReCommTimer_Timer() {
    // Enabling never changes the selection: a port that went away stays
    // chosen, only greyed.
    QAbstractButton* selected = group_->checkedButton();
    DiscoverPorts();
    if (selected != nullptr) {
        selected->setChecked(true);
    }
}

int FrmSetComm::SelectedNumber() const {
    const int id = group_->checkedId();
    // checkedId is -1 when no button is checked, which maps to 0.
    return id >= 0 ? id + 1 : 0;
}

void FrmSetComm::ShowSelectedPath() {
    const int number = SelectedNumber();
    pathEdit_->setEnabled(number != 0);
    // With no selection, the field is emptied and disabled, so nothing can be typed for number 0.
    pathEdit_->setText(number != 0 ? PathFor(number) : QString());
}

void FrmSetComm::CommandOK_Click() {
    AppState& state = context_.state;
    for (auto it = typedPaths_.cbegin(); it != typedPaths_.cend(); ++it) {
        // Every typed path is stored, an emptied one as an empty string, before the port number is
        // saved.
        link::StoreDevicePath(state.folders, it.key(), it.value().toStdString());
    }
    // With no port selected, ComPort and its stored value stay unchanged, though the typed paths
    // above are already stored.
    if (const int number = SelectedNumber(); number != 0) {
        state.ComPort = static_cast<std::int16_t>(number);
        StoreComPort(state); // a failed write keeps the choice for this run only
    }
    accept();
}

void FrmSetComm::done(int result) {
    // Stopping here covers OK, Cancel and closing the window, so no refresh runs after the dialog
    // has finished.
    refresh_->stop();
    QDialog::done(result);
}

} // namespace krv::ui
