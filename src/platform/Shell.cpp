#include "platform/Shell.h"

namespace keldrin {

std::string TStartOutcome::Message() const {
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
        text += Player == "wine"
                    ? std::string("wine is not installed, and KELDRIN_PLAYER names no other player")
                    : player + " (KELDRIN_PLAYER) was not found";
        break;
    case TStartFailure::PlayerNotExecutable:
        text += player + " is not an executable program";
        break;
    case TStartFailure::ExecFailed:
        text += player + " could not be run: " + (Detail.empty() ? Status.Reason() : Detail);
        break;
    case TStartFailure::SystemError:
        text += Status.Reason();
        break;
    }
    return text + ".";
}

} // namespace keldrin
