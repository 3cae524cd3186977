#include "app/serial_radio_link.h"

#include "core/link/transfer_text.h"
#include "io/guarded_write.h"
#include "io/launch_program.h"
#include "io/program_folder.h"
#include "io/serial_link.h"
#include "ui/common/message_boxes.h"

namespace krv::app {
namespace {

class SerialLinkToRadio final : public ui::RadioLink {
  public:
    SerialLinkToRadio(AppContext& context, io::LinkUser& user)
        : context_(context), link_(context, user, context.factory.TestDataMode) {}
    void Start(link::TransferKind kind) override {
        // The Settings menu may have switched the trace since the last transfer.
        link_.SetTrace(context_.state.SerialTraceFile);
        link_.Start(kind, WriteGuardsChosen(context_.state));
    }
    bool Running() const override { return link_.Running(); }
    void Cancel() override { link_.Cancel(); }
    bool Apply(const link::Finished& finished, link::TestDataBytes& testData) override {
        return link_.Apply(finished, testData);
    }

  private:
    AppContext& context_;
    io::GuardedLink link_;
};

} // namespace

io::WriteGuards WriteGuardsChosen(const AppState& state) {
    io::WriteGuards guards;
    guards.verify = state.VerifyAfterWrite;
    if (state.KeepCopyBeforeWriting) {
        // Beside the per-user settings, under a name that does not follow the
        // program's language (the application name does); without a home
        // folder, beside the program's own settings.
        const std::filesystem::path userData = io::UserDataFolder();
        guards.copyFolder =
            ((userData.empty() ? state.folders.WritableProgramDir() : userData) / "backups")
                .string();
    }
    return guards;
}

ui::RadioLinkFactory SerialRadioLink(AppContext& context) {
    return [&context](io::LinkUser& user) -> std::unique_ptr<ui::RadioLink> {
        return std::make_unique<SerialLinkToRadio>(context, user);
    };
}

void StartProgramVersion(const AppContext& context, QWidget* parent, const std::string& version) {
    if (const auto problem = io::LaunchProgramFor(context, version)) {
        ui::Show(context, parent, ui::BoxText(MessageText(context.messages, *problem)),
                 ui::BoxIcon(problem->icon));
    }
}

} // namespace krv::app
