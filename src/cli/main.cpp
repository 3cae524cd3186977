// krv26t-cli: the program without a screen, for scripts and dealers.

#include <clocale>

#include "cli/commands.h"

int main(int argc, char** argv) {
    std::setlocale(LC_NUMERIC, "C");
    CLI::App app{"KRV26T programming software: edit codeplugs and program radios from the command line"};
    app.set_version_flag("--version", std::string("krv26t-cli ") + KRV_VERSION);
    app.require_subcommand(1);
    krv::cli::GlobalOptions options;
    int exitCode = krv::cli::ExitDone;
    app.add_option("--program-dir", options.programDir,
                   "the program folder (templates, language files); default: the tool's own folder");
    app.add_option("--lang", options.lang, "language of messages")->check(CLI::IsMember({"en", "zh"}));
    krv::cli::AddNewCommand(app, options, exitCode, argv[0]);
    krv::cli::AddShowCommand(app, options, exitCode, argv[0]);
    krv::cli::AddBuildCommand(app, options, exitCode, argv[0]);
    krv::cli::AddSetCommand(app, options, exitCode, argv[0]);
    krv::cli::AddImageCommand(app, options, exitCode, argv[0]);
    krv::cli::AddReadCommand(app, options, exitCode, argv[0]);
    krv::cli::AddWriteCommand(app, options, exitCode, argv[0]);
    krv::cli::AddInfoCommand(app, options, exitCode, argv[0]);
    krv::cli::AddCheckCommand(app, options, exitCode, argv[0]);
    krv::cli::AddChannelCommand(app, options, exitCode, argv[0]);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? 0 : krv::cli::ExitUsage;
    }
    return exitCode;
}
