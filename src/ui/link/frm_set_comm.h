#pragma once
// The port window: the user picks which of the 16 numbered serial ports the
// programming cable is on. Only ports whose device is present can be picked;
// the list follows devices being plugged in and out while the window is
// open. Each number stands for a device path, which the user may change.

#include <QDialog>
#include <QHash>
#include <array>

#include "core/link/port_numbers.h"
#include "core/shell/app_context.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace krv::ui {

class FrmSetComm : public QDialog {
    Q_OBJECT
  public:
    explicit FrmSetComm(AppContext& context, QWidget* parent = nullptr);

    // Enables exactly the buttons whose device is present now.
    void DiscoverPorts();

  protected:
    void done(int result) override;

  private:
    void ReCommTimer_Timer();
    void CommandOK_Click();
    void ShowSelectedPath();
    int SelectedNumber() const; // 1..16, or 0 when none is selected
    QString PathFor(int number) const;

    AppContext& context_;
    std::array<QRadioButton*, link::kPortCount> buttons_{};
    std::array<QLabel*, link::kPortCount> paths_{};
    QButtonGroup* group_;
    QLineEdit* pathEdit_;
    QTimer* refresh_;
    QHash<int, QString> typedPaths_; // device paths typed here, stored on OK
};

} // namespace krv::ui
