#pragma once
// The tool's commands, one file each. Every command returns an exit code.

#include <string>

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"

namespace krv::cli {

void AddNewCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);
void AddShowCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);
void AddBuildCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);
void AddSetCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);
void AddImageCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);
void AddReadCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);
void AddWriteCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);
void AddInfoCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);
void AddCheckCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);
void AddChannelCommand(CLI::App& app, GlobalOptions& options, int& exitCode, const char* argv0);

// Opens a codeplug file through the program's version test; on failure
// returns the exit code and has reported why.
int OpenCodeplug(AppContext& context, const std::string& path, StderrNotifier& notifier);

// The 80-channel band keeps its fixed plan: a channel number beyond the
// opened codeplug's band is a usage error naming the argument.
void CheckChannelOfBand(const AppContext& context, const std::string& argument, int number);

} // namespace krv::cli
