#include "core/shell/startup.h"

#include "core/shell/settings_files.h"

namespace krv {
namespace {

void Call(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

} // namespace

void RunStartup(AppState& state, const StartupHooks& hooks) {
    Call(hooks.loadVersionTable);
    state.HelpEnabled = false;
    state.PrintEnabled = false;
    ChooseDefaultLanguage(state, hooks.systemIsChinese);
    state.ModelWord = std::string(kModelWord);
    state.Band = MakeBand(kFixedPlanBandText);
    // The entered password and the link's state start empty with the process.
    // The decimal point is fixed to "." for this process by the caller (the C
    // numeric locale); the user's own settings are never changed.
    if (!hooks.osQuerySucceeded) {
        Tell(hooks.notifier, Notice{0, std::string(kUnknownOsText), NoticeIcon::None});
    }
    state.ComPort = 1;
    LoadMySetup(state);
    Call(hooks.createNewCodeplug);
    Call(hooks.initFactoryTestMode);
    LoadBinarySettings(state);
    state.habits = LoadHabits(state.folders.HabitFile());
}

} // namespace krv
