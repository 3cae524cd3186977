#pragma once
// The start-up routine's order, free of any window: settings, language,
// codeplug context, then the pieces other parts of the program plug in.

#include <functional>

#include "core/notice.h"
#include "core/shell/app_state.h"

namespace krv {

// Shown when the operating system cannot be identified; never looked up.
inline constexpr std::string_view kUnknownOsText = "未知操作系统";

struct StartupHooks {
    bool systemIsChinese = false;            // the system locale is Chinese (PRC)
    bool osQuerySucceeded = true;            // the operating-system query answered
    Notifier* notifier = nullptr;            // for the unknown-system message
    std::function<void()> loadVersionTable;  // version bookkeeping, first
    std::function<void()> createNewCodeplug; // a new codeplug of the model
    std::function<void()> initFactoryTestMode;
};

// Runs the start-up steps in order up to (not including) showing the main
// window, which the caller does with the state this leaves.
void RunStartup(AppState& state, const StartupHooks& hooks);

} // namespace krv
