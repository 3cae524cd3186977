// The desktop program: the one place that wires core, io and ui together.

#include <QApplication>
#include <QLocale>
#include <clocale>

#include "core/files/codeplug_file.h"
#include "core/model/models.h"
#include "core/shell/app_context.h"
#include "core/shell/startup.h"
#include "io/program_folder.h"
#include "ui/common/message_box_notifier.h"
#include "ui/shell/frm_main.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Frequencies are parsed and written with "." whatever the user's
    // locale says; this holds for this process only.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());

    krv::AppContext context(krv::io::ProgramFolder());
    krv::ui::MessageBoxNotifier notifier(context, nullptr);

    krv::StartupHooks hooks;
    hooks.systemIsChinese = krv::io::SystemIsChinese();
    hooks.osQuerySucceeded = krv::io::OsQuerySucceeded();
    hooks.notifier = &notifier;
    hooks.loadVersionTable = [&] {
        context.versions = krv::VersionTable::Load(context.state.folders.VersionFile());
        context.codeplug.Working.VersionTag = krv::kProgramVersion;
    };
    hooks.createNewCodeplug = [&] { krv::InitNewCodeplug(context, &notifier); };
    krv::RunStartup(context.state, hooks);
    context.SyncLanguage();

    krv::ui::frmMain window(context);
    window.isDirty = [&] { return krv::IsDirty(context.codeplug.Working, context.codeplug.Snapshot); };
    window.show();
    return QApplication::exec();
}
