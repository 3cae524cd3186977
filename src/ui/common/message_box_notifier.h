#pragma once
// Shows core's notices as message boxes over a parent window.

#include "core/notice.h"
#include "core/shell/app_context.h"

class QWidget;

namespace krv::ui {

class MessageBoxNotifier final : public Notifier {
  public:
    MessageBoxNotifier(const AppContext& context, QWidget* parent);
    void Notify(const Notice& notice) override;

  private:
    const AppContext& context_;
    QWidget* parent_;
};

} // namespace krv::ui
