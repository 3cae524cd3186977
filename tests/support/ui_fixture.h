#pragma once
// A program context over a temporary installed copy with the real language
// files, for window tests.

#include <QSettings>
#include <QStandardPaths>
#include <filesystem>
#include <memory>

#include "core/shell/app_context.h"
#include "support/temp_folder.h"

namespace krv::test {

class UiContext {
public:
    UiContext() {
        const std::filesystem::path source = std::filesystem::path(KRV_SOURCE_DIR) / "data" / "language";
        for (const char* file : {"english.ini", "chinese.ini"}) {
            std::filesystem::copy_file(source / file, install.ProgramDir() / "language" / file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // Window placement goes to a settings store of this test alone.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((install.Root() / "user-settings").string()));
        context = std::make_unique<AppContext>(install.ProgramDir());
    }
    TempInstall install;
    std::unique_ptr<AppContext> context;
};

} // namespace krv::test
