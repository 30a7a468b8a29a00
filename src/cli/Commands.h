// What the keldrin command's files share: the exit codes, the failure that ends a command, one
// subcommand's parser and work, the JSON and progress helpers, and each group of subcommands.
#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace keldrin {
class TEnvironment;
}

namespace keldrin::cli {

constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

class EFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One subcommand: its part of the command line and the work it does once that is parsed. Its options
// are shared between the two: the parser writes into them, the work reads them.
struct TCommand {
    CLI::App* Line;
    std::function<int()> Run;
};

// The options of a subcommand that takes a project and one value.
struct TValueOptions {
    std::string Project;
    std::string Value;
};

std::string DefaultProjectsDir(const TEnvironment& environment);

// Names from disk need not be UTF-8; JSON output must be.
std::string Dump(const nlohmann::ordered_json& value);

// The groups of subcommands, in the order the help lists them.
std::vector<TCommand> DefaultDirCommands(CLI::App& app, const TEnvironment& environment);
std::vector<TCommand> ProjectCommands(CLI::App& app, const TEnvironment& environment);
std::vector<TCommand> ExecutableCommands(CLI::App& app);
std::vector<TCommand> GameCommands(CLI::App& app, const TEnvironment& environment);

} // namespace keldrin::cli
