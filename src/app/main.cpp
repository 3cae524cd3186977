// The desktop program: the one place that wires core, io and ui together.

#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QLocale>
#include <clocale>

#include "core/files/codeplug_file.h"
#include "core/lang/message_ids.h"
#include "core/model/models.h"
#include "core/shell/app_context.h"
#include "core/shell/startup.h"
#include "io/program_folder.h"
#include "ui/common/captions.h"
#include "ui/common/message_box_notifier.h"
#include "ui/shell/frm_main.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Frequencies are parsed and written with "." whatever the user's
    // locale says; this holds for this process only.
    std::setlocale(LC_NUMERIC, "C");
    const QLocale userLocale = QLocale::system();
    QLocale::setDefault(QLocale::c());
    // Without a desktop icon theme the toolbar still finds its icons.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    }

    krv::AppContext context(krv::io::ProgramFolder());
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
    hooks.createNewCodeplug = [&] { krv::InitNewCodeplug(context, &notifier); };
    krv::RunStartup(context.state, hooks);
    context.SyncLanguage();
    QApplication::setApplicationName(krv::ui::Text(context, krv::msg::AppTitle));

    // Start-up made the new document; the window shows it.
    krv::ui::frmMain window(context);
    window.show();
    return QApplication::exec();
}
