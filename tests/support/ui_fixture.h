#pragma once
// A program context over a temporary installed copy with the real language
// files and the built-in template, holding a new codeplug as after start-up,
// for window tests.

#include <QSettings>
#include <QStandardPaths>
#include <filesystem>
#include <memory>

#include "core/channels/fixed_plan.h"
#include "core/files/codeplug_file.h"
#include "core/shell/app_context.h"
#include "core/shell/new_codeplug.h"
#include "support/temp_folder.h"

namespace krv::test {

class UiContext {
  public:
    UiContext() {
        const std::filesystem::path source =
            std::filesystem::path(KRV_SOURCE_DIR) / "data" / "language";
        for (const char* file : {"english.ini", "chinese.ini"}) {
            std::filesystem::copy_file(source / file, install.ProgramDir() / "language" / file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // Window placement goes to a settings store of this test alone.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString((install.Root() / "user-settings").string()));
        WriteRecordToFile(install.ProgramDir() / "Init" / "KRV26T_1.dat", BuildFixedPlanTemplate());
        context = std::make_unique<AppContext>(install.ProgramDir());
        context->codeplug.Working.VersionTag = kProgramVersion;
        InitNewCodeplug(*context, nullptr);
    }
    TempInstall install;
    std::unique_ptr<AppContext> context;
};

} // namespace krv::test
