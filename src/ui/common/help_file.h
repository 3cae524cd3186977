#pragma once
// The help file beside the program, in the language the texts are shown in.

#include "core/shell/app_context.h"

namespace krv::ui {

// The help file has no topic index a Linux viewer follows; it opens on its
// default page.
void OpenHelpFile(const AppContext& context);

} // namespace krv::ui
