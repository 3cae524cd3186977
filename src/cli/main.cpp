// krv26t-cli: the program without a screen, for scripts and dealers.

#include <algorithm>
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/lang/languages.h"
#include "core/versions/version_table.h"

int main(int argc, char** argv) {
    // Numbers are read and printed in the C form, with a point as the decimal separator, whatever
    // the user's locale is.
    std::setlocale(LC_NUMERIC, "C");
    CLI::App app{
        "KRV26T programming software: edit codeplugs and program radios from the command line"};
    app.set_version_flag("--version", krv::VersionBanner("krv26t-cli"));
    // Exactly one command must be given; otherwise parse throws and the usage exit applies.
    app.require_subcommand(1);
    krv::cli::GlobalOptions options;
    // Each Add*Command keeps a reference to this variable, and the command's callback sets it
    // during parse.
    int exitCode = krv::cli::ExitDone;
    app.add_option(
        "--program-dir", options.programDir,
        "the program folder (templates, language files); default: the tool's own folder");
    // --lang accepts only the codes of the known languages.
    std::vector<std::string> languages;
    for (const krv::Language& language : krv::Languages()) {
        languages.emplace_back(language.code);
    }
    app.add_option("--lang", options.lang, "language of messages")->check(CLI::IsMember(languages));
    krv::cli::AddNewCommand(app, options, exitCode, argv[0]);
    krv::cli::AddShowCommand(app, options, exitCode, argv[0]);
    krv::cli::AddBuildCommand(app, options, exitCode, argv[0]);
    krv::cli::AddSetCommand(app, options, exitCode, argv[0]);
    krv::cli::AddImageCommand(app, options, exitCode, argv[0]);
    krv::cli::AddReadCommand(app, options, exitCode, argv[0]);
    krv::cli::AddWriteCommand(app, options, exitCode, argv[0]);
    krv::cli::AddInfoCommand(app, options, exitCode, argv[0]);
    krv::cli::AddBatchCommand(app, options, exitCode, argv[0]);
    krv::cli::AddChannelCommand(app, options, exitCode, argv[0]);
    krv::cli::AddCheckCommand(app, options, exitCode, argv[0]);
    krv::cli::AddExportCsvCommand(app, options, exitCode, argv[0]);
    krv::cli::AddImportCsvCommand(app, options, exitCode, argv[0]);
    krv::cli::AddDiffCommand(app, options, exitCode, argv[0]);
    // The first word that is not a global option names the command; CLI11
    // would only say that one is required.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // These two global options take a separate value, which is skipped so it is not mistaken
        // for the command; for example, "--program-dir dir show f.dat" skips "dir" and checks
        // "show".
        if (word == "--program-dir" || word == "--lang") {
            ++i;
            continue;
        }
        // Other words that start with a dash are skipped, including a joined form such as
        // --lang=xx, which is a single word.
        if (word.starts_with("-")) {
            continue;
        }
        const auto commands = app.get_subcommands([](CLI::App*) { return true; });
        const bool known =
            std::any_of(commands.begin(), commands.end(),
                        [&word](const CLI::App* command) { return command->get_name() == word; });
        if (!known) {
            std::cerr << "unknown command: " << word << "\nRun with --help for the commands.\n";
            return krv::cli::ExitUsage;
        }
        // Only the first non-option word is checked; the words after it belong to the command.
        break;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help, the version or the error message; --help and --version give 0,
        // and every other parse error, including a ValidationError thrown from a callback, gives
        // ExitUsage.
        const int code = app.exit(error);
        return code == 0 ? 0 : krv::cli::ExitUsage;
    }
    // This is the value set by the callback of the command that ran.
    return exitCode;
}
