#pragma once
// The About window: the program's name, version, purpose and the licensing
// reminder, in the current language.

#include <QDialog>

#include "core/shell/app_context.h"

namespace krv::ui {

class frmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit frmAbout(const AppContext& context, QWidget* parent = nullptr);
};

} // namespace krv::ui
