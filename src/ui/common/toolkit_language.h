#pragma once
// Qt's own texts (the file dialog's labels, its buttons) follow the
// program's language, so a Chinese user does not meet English dialogs.

#include "core/shell/app_context.h"

namespace krv::ui {

void ApplyToolkitLanguage(const AppContext& context);

} // namespace krv::ui
