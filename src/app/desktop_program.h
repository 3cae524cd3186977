#pragma once
// The desktop program's start-up and run, shared by main() and the start-up
// benchmark so that what is measured is exactly what users start.

#include <QApplication>
#include <filesystem>
#include <functional>

class QMainWindow;

namespace krv::app {

// Runs the program from a program folder until its main window closes;
// the QApplication must exist.
// whenShown, if given, runs once the main window has been shown; the first
// of files (the command line's arguments) that is not an option opens then.
int RunDesktopProgram(const std::filesystem::path& programDir,
                      const std::function<void(QMainWindow&)>& whenShown = {},
                      const QStringList& files = {});

} // namespace krv::app
