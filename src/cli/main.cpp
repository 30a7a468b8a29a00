// keldrin: the tool's operations for terminals and scripts.
// Exit status: 0 success, 1 the operation failed or was refused (message on stderr), 2 usage error.

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "formats/IniFile.h"
#include "platform/Environment.h"
#include "platform/FileWriter.h"

using namespace keldrin;
using namespace keldrin::cli;

// The program with its arguments in UTF-8 (the Windows entry converts them first).
int KeldrinMain(int argc, char** argv) {
    // Read once here and handed down: nothing below reads the environment itself.
    const TEnvironment environment = TEnvironment::FromProcess();
    // In-place writes keep a journal; one that a killed run left is undone before any file is touched.
    SetWriteJournalFolder(UserWriteJournalFolder(environment));
    for (const std::string& note : RecoverInterruptedWrites().Notes)
        std::cerr << "keldrin: " << note << '\n';
    CLI::App app{"Keldrin 2000: RPG Maker 2000/2003 projects from the terminal"};
    app.require_subcommand(1);
    // "/x" is a path on every system, never an option in Windows' style.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string("keldrin ") + KELDRIN_VERSION);
    std::vector<TCommand> commands;
    for (auto group : {DefaultDirCommands(app, environment), ProjectCommands(app, environment),
                       ExecutableCommands(app), GameCommands(app, environment)})
        commands.insert(commands.end(), group.begin(), group.end());

    // A word in the subcommand's place that names none is called what it is, also with --help after it
    // (the parser would call it a missing subcommand, or show the general help and succeed).
    if (argc > 1 && argv[1][0] != '-') {
        const std::string word = argv[1];
        std::string names;
        bool known = false;
        for (const TCommand& command : commands) {
            known = known || command.Line->get_name() == word;
            names += (names.empty() ? "" : ", ") + command.Line->get_name();
        }
        if (!known) {
            std::cerr << "keldrin: unknown command \"" << word << "\"; the commands are: " << names << '\n';
            return ExitUsage;
        }
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return ExitUsage;
    }

    try {
        for (const TCommand& command : commands)
            if (*command.Line)
                return command.Run();
    } catch (const EIniFileException& e) {
        std::cerr << "keldrin: " << e.EnglishText() << '\n';
        return ExitFailed;
    } catch (const std::exception& e) {
        std::cerr << "keldrin: " << e.what() << '\n';
        return ExitFailed;
    }
    return ExitUsage;
}

#ifndef _WIN32
int main(int argc, char** argv) {
    return KeldrinMain(argc, argv);
}
#endif
