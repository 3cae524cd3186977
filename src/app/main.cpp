// The desktop program: the one place that wires core, io and ui together
// (in desktop_program.cpp, which the start-up benchmark shares).

#include "app/desktop_program.h"
#include "io/program_folder.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // "krv26t FILE.dat" opens the file, as a double click in a file manager does.
    return krv::app::RunDesktopProgram(krv::io::ProgramFolder(), {},
                                       QCoreApplication::arguments().mid(1));
}
