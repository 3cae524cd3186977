#include "app/desktop_program.h"

#include <QDate>
#include <QIcon>
#include <QLocale>
#include <QMainWindow>
#include <QSysInfo>
#include <clocale>

#include "app/serial_radio_link.h"
#include "core/factory/test_data.h"
#include "core/factory/workstation.h"
#include "core/files/codeplug_file.h"
#include "core/lang/message_ids.h"
#include "core/shell/app_context.h"
#include "core/shell/new_codeplug.h"
#include "core/shell/startup.h"
#include "io/launch_program.h"
#include "io/program_folder.h"
#include "ui/common/captions.h"
#include "ui/common/message_box_notifier.h"
#include "ui/common/program_style.h"
#include "ui/link/radio_commands.h"
#include "ui/shell/desktop_habits.h"
#include "ui/shell/frm_main.h"

namespace krv::app {

int RunDesktopProgram(const std::filesystem::path& programDir,
                      const std::function<void(QMainWindow&)>& whenShown,
                      const QStringList& files) {
    // Frequencies are parsed and written with "." whatever the user's
    // locale says; this holds for this process only.
    std::setlocale(LC_NUMERIC, "C");
    const QLocale userLocale = QLocale::system();
    QLocale::setDefault(QLocale::c());
    // Without a desktop (offscreen, a bare X server) Qt knows no icon theme
    // and no place where themes live: take the system's folder and its
    // default theme, so the toolbar shows the usual icons.
    QStringList searchPaths = QIcon::themeSearchPaths();
    if (!searchPaths.contains(QStringLiteral("/usr/share/icons"))) {
        searchPaths.append(QStringLiteral("/usr/share/icons"));
        QIcon::setThemeSearchPaths(searchPaths);
    }
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    krv::ui::UseProgramStyle();

    // An installed copy keeps the settings in the user's data folder.
    krv::AppContext context(krv::io::RunFolders(programDir));
    // The radio information defaults carry today's date as the user writes it.
    context.today = [userLocale] {
        const QDate today = QDate::currentDate();
        const QString text =
            userLocale.toString(today, userLocale.dateFormat(QLocale::ShortFormat));
        return std::pair<std::string, int>{text.toLatin1().toStdString(), today.month()};
    };
    krv::ui::MessageBoxNotifier notifier(context, nullptr);

    krv::StartupHooks hooks;
    hooks.systemIsChinese = krv::io::SystemIsChinese();
    hooks.osQuerySucceeded = krv::io::OsQuerySucceeded();
    hooks.notifier = &notifier;
    hooks.loadVersionTable = [&] {
        context.versions = krv::VersionTable::Load(context.state.folders.VersionFile());
        context.codeplug.Working.VersionTag = krv::kProgramVersion;
    };
    hooks.createNewCodeplug = [&] {
        // The language is chosen by now: what creating the codeplug has to
        // say comes in that language.
        context.SyncLanguage();
        krv::InitNewCodeplug(context, &notifier);
    };
    hooks.initFactoryTestMode = [&] {
        const std::filesystem::path& folder = context.state.folders.ProgramDir;
        krv::factory::LoadTestMode(context.factory, folder);
        context.state.FactoryWorkstation = krv::factory::IsFactoryWorkstation(
            QSysInfo::machineHostName().toStdString(),
            krv::factory::ReadWorkstationNames(folder / krv::factory::kWorkstationListName));
    };
    krv::RunStartup(context.state, hooks);
    context.SyncLanguage();
    QApplication::setApplicationName(krv::ui::Text(context, krv::msg::AppTitle));
    // The installed desktop entry (and its icon) the desktop links the window to.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.krv26t.krv26t"));

    // Start-up made the new document; the window shows it.
    krv::ui::frmMain window(context);
    window.handOver = [&context, &window](const std::string& version) {
        StartProgramVersion(context, &window, version);
    };
    window.missingVersion = [&context](const std::string& version) {
        return krv::io::MissingProgramFor(context, version);
    };
    // One link to the radio for the whole run; it goes before the window.
    krv::ui::RadioCommands radio(context, window, SerialRadioLink(context));
    krv::ui::DesktopHabits habits(context, window);
    window.show();
    if (whenShown) {
        whenShown(window);
    }
    habits.OpenFromCommandLine(files);
    return QApplication::exec();
}

} // namespace krv::app
