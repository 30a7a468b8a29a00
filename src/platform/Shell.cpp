// The shell: starting a game's player as Windows' ShellExecuteEx does, or through Wine.
#include "platform/Shell.h"

#include <algorithm>

namespace keldrin {

// Builds the sentence from Failure: None returns an empty string, with no prefix or period, and
// every other case appends one clause before the period added after the switch.
std::string TStartOutcome::Message() const {
    // An empty Player gives "the player"; a Player of wine gives "the player \"wine\"".
    const std::string player = Player.empty() ? std::string("the player") : "the player \"" + Player + "\"";
    std::string text = "The game could not be started: ";
    switch (Failure) {
    case TStartFailure::None:
        return {};
    case TStartFailure::BadPlayerText:
        text += "KELDRIN_PLAYER has a quote that is not closed";
        break;
    case TStartFailure::ExecutableMissing:
        text += Status.Path + " was not found" + (Detail.empty() ? "" : "; " + Detail);
        break;
    case TStartFailure::ExecutableUnusable:
        text += Status.Path + " is " + Detail;
        break;
    case TStartFailure::FolderMissing:
        text += "the project folder " + Status.Path + " does not exist";
        break;
    case TStartFailure::PlayerMissing:
        // Wine is the player used when KELDRIN_PLAYER is unset, so the text points the user to
        // that variable instead of naming a program.
        text += Player == "wine"
                    ? std::string("wine is not installed, and KELDRIN_PLAYER names no other player")
                    : player + " (KELDRIN_PLAYER) was not found" + (Detail.empty() ? "" : "; " + Detail);
        break;
    case TStartFailure::PlayerNotExecutable:
        text += player + " is not an executable program";
        break;
    case TStartFailure::ExecFailed:
        // Detail, when set, replaces the system's reason, such as the explanation given for
        // ENOEXEC.
        text += player + " could not be run: " + (Detail.empty() ? Status.Reason() : Detail);
        break;
    case TStartFailure::SystemError:
        text += Status.Reason();
        break;
    }
    return text + ".";
}

// Splits on spaces only, so tabs and quotes stay inside words: "  a  b " gives "a" and "b".
std::vector<std::string> ParameterWords(std::string_view parameters) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < parameters.size()) {
        while (pos < parameters.size() && parameters[pos] == ' ')
            ++pos;
        // When no blank follows, find returns npos and min clamps it to the size, so the last word
        // is still taken.
        const std::size_t end = std::min(parameters.find(' ', pos), parameters.size());
        // end equals pos only when trailing blanks ran to the end, so no empty word is added.
        if (end > pos)
            words.emplace_back(parameters.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

} // namespace keldrin
