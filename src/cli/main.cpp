// krv26t-cli: the program without a screen, for scripts and dealers.

#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"KRV26T programming software, command-line tool"};
    app.set_version_flag("--version", std::string("krv26t-cli ") + KRV_VERSION);
    CLI11_PARSE(app, argc, argv);
    std::cout << app.help();
    return 0;
}
