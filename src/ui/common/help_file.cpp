/*
 * Opens the help file for the language in use, found in the program folder, with the desktop's
 * default handler for local files.
 */
#include "ui/common/help_file.h"

#include "core/shell/settings_files.h"
#include "io/program_folder.h"

#include <QDesktopServices>
#include <QUrl>

namespace krv::ui {

void OpenHelpFile(const AppContext& context) {
    const std::string_view file = LanguageInUse(context.state).helpFile;
    QDesktopServices::openUrl(
        QUrl::fromLocalFile(io::FromPath(context.state.folders.ProgramDir / file)));
}

} // namespace krv::ui
