#pragma once
// A program context over a temporary installed copy, with the real language
// files and the built-in template, for core tests of whole operations.

#include <filesystem>
#include <memory>

#include "core/channels/fixed_plan.h"
#include "core/files/codeplug_file.h"
#include "core/shell/app_context.h"
#include "support/temp_folder.h"

namespace krv::test {

class CoreContext {
  public:
    explicit CoreContext(bool withTemplate = true) {
        const std::filesystem::path source =
            std::filesystem::path(KRV_SOURCE_DIR) / "data" / "language";
        for (const char* file : {"english.ini", "chinese.ini"}) {
            std::filesystem::copy_file(source / file, install.ProgramDir() / "language" / file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        if (withTemplate) {
            WriteRecordToFile(install.ProgramDir() / "Init" / "KRV26T_1.dat",
                              BuildFixedPlanTemplate());
        }
        context = std::make_unique<AppContext>(install.ProgramDir());
    }
    AppContext& operator*() { return *context; }
    AppContext* operator->() { return context.get(); }
    std::filesystem::path File(const std::string& name) const { return install.Root() / name; }

    TempInstall install;
    std::unique_ptr<AppContext> context;
};

} // namespace krv::test
