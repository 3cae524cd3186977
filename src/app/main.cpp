// The desktop program: the one place that wires core, io and ui together
// (in desktop_program.cpp, which the start-up benchmark shares).

#include "app/desktop_program.h"
#include "core/versions/version_table.h"
#include "io/program_folder.h"

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so they work without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", krv::VersionBanner("krv26t").c_str());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("Usage: krv26t [Qt options]\n"
                    "The KRV26T programming software's desktop program.\n"
                    "  --version  print the program's version and the build's, then exit\n"
                    "  --help     print this help, then exit\n"
                    "See krv26t(1) and krv26t-cli(1).\n");
        return 0;
    }
    QApplication application(argc, argv);
    // "krv26t FILE.dat" opens the file, as a double click in a file manager does.
    return krv::app::RunDesktopProgram(krv::io::ProgramFolder(), {},
                                       QCoreApplication::arguments().mid(1));
}
