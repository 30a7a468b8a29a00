// Reasons in the window's language: the layers' reasons, given as data, worded through the translations.
#include "window/Reasons.h"

#include <QCoreApplication>

#include "platform/FileNames.h"
#include "project/RM2kMain.h"
#include "game/Release.h"
#include "window/Translations.h"

namespace keldrin {

namespace {

// The words the game's data uses for its records and fields, as the lower layer names them.
[[maybe_unused]] constexpr const char* PlaceWords[] = {
    QT_TRANSLATE_NOOP("GamePlaces", "actor"),
    QT_TRANSLATE_NOOP("GamePlaces", "battle animation"),
    QT_TRANSLATE_NOOP("GamePlaces", "battler animation"),
    QT_TRANSLATE_NOOP("GamePlaces", "chipset"),
    QT_TRANSLATE_NOOP("GamePlaces", "common event"),
    QT_TRANSLATE_NOOP("GamePlaces", "map"),
    QT_TRANSLATE_NOOP("GamePlaces", "monster"),
    QT_TRANSLATE_NOOP("GamePlaces", "skill"),
    QT_TRANSLATE_NOOP("GamePlaces", "system"),
    QT_TRANSLATE_NOOP("GamePlaces", "terrain"),
    QT_TRANSLATE_NOOP("GamePlaces", "troop"),
    QT_TRANSLATE_NOOP("GamePlaces", "animation sheet"),
    QT_TRANSLATE_NOOP("GamePlaces", "battle backdrop"),
    QT_TRANSLATE_NOOP("GamePlaces", "battle graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "battle system graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "face"),
    QT_TRANSLATE_NOOP("GamePlaces", "footstep sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "game over screen"),
    QT_TRANSLATE_NOOP("GamePlaces", "music"),
    QT_TRANSLATE_NOOP("GamePlaces", "page graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "panorama"),
    QT_TRANSLATE_NOOP("GamePlaces", "pose"),
    QT_TRANSLATE_NOOP("GamePlaces", "screen frame"),
    QT_TRANSLATE_NOOP("GamePlaces", "sound effect"),
    QT_TRANSLATE_NOOP("GamePlaces", "start battle"),
    QT_TRANSLATE_NOOP("GamePlaces", "system graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "tileset graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "timing sound effect"),
    QT_TRANSLATE_NOOP("GamePlaces", "title screen"),
    QT_TRANSLATE_NOOP("GamePlaces", "walking graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "weapon animation"),
    QT_TRANSLATE_NOOP("GamePlaces", "frame A"),
    QT_TRANSLATE_NOOP("GamePlaces", "frame B"),
    QT_TRANSLATE_NOOP("GamePlaces", "boat graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "ship graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "airship graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "title music"),
    QT_TRANSLATE_NOOP("GamePlaces", "battle music"),
    QT_TRANSLATE_NOOP("GamePlaces", "victory music"),
    QT_TRANSLATE_NOOP("GamePlaces", "inn music"),
    QT_TRANSLATE_NOOP("GamePlaces", "boat music"),
    QT_TRANSLATE_NOOP("GamePlaces", "ship music"),
    QT_TRANSLATE_NOOP("GamePlaces", "airship music"),
    QT_TRANSLATE_NOOP("GamePlaces", "game over music"),
    QT_TRANSLATE_NOOP("GamePlaces", "cursor sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "decision sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "cancel sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "buzzer sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "battle start sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "escape sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "monster attack sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "monster hurt sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "actor hurt sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "evasion sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "monster defeated sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "item use sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "show face graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "change actor graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "change actor face"),
    QT_TRANSLATE_NOOP("GamePlaces", "change vehicle graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "change system BGM"),
    QT_TRANSLATE_NOOP("GamePlaces", "change system sound"),
    QT_TRANSLATE_NOOP("GamePlaces", "change system graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "show picture"),
    QT_TRANSLATE_NOOP("GamePlaces", "play BGM"),
    QT_TRANSLATE_NOOP("GamePlaces", "play sound effect"),
    QT_TRANSLATE_NOOP("GamePlaces", "play movie"),
    QT_TRANSLATE_NOOP("GamePlaces", "change panorama"),
    QT_TRANSLATE_NOOP("GamePlaces", "change battle backdrop"),
    QT_TRANSLATE_NOOP("GamePlaces", "move route: change graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "move route: play sound effect"),
    QT_TRANSLATE_NOOP("GamePlaces", "set move route: change graphic"),
    QT_TRANSLATE_NOOP("GamePlaces", "set move route: play sound effect"),
};

// A word of the game's data in the window's language; one the table lacks shows as it is.
QString PlaceWord(std::string_view word) {
    // The view need not end in a NUL, so it is copied into a std::string to give translate a C
    // string. The context "GamePlaces" must match the one in PlaceWords, or lupdate's entries
    // would never be found at run time.
    const std::string text(word);
    return QCoreApplication::translate("GamePlaces", text.c_str());
}

// The quote marks are part of a translatable pattern, so a language can put in its own marks. The
// name, held as UTF-8, goes in through %1.
QString Quoted(const std::string& name) {
    return QCoreApplication::translate("Reasons", "\u201C%1\u201D").arg(Utf8(name));
}

} // namespace

// Each named kind maps to a fixed phrase with no capital and no full stop, so callers can set it
// inside their own sentences. None gives an empty string. Only the fallback uses Code, and Path is
// never read here.
QString StatusReason(const TStatus& status) {
    switch (status.Kind) {
    case TErrorKind::None:
        return {};
    case TErrorKind::NotFound:
        return QCoreApplication::translate("Reasons", "no such file or folder");
    case TErrorKind::Exists:
        return QCoreApplication::translate("Reasons", "the name is taken");
    case TErrorKind::NoPermission:
        return QCoreApplication::translate("Reasons", "permission denied");
    case TErrorKind::DiskFull:
        return QCoreApplication::translate("Reasons", "the disk is full");
    case TErrorKind::Locked:
        return QCoreApplication::translate("Reasons", "another program holds the file locked");
    case TErrorKind::NotRegularFile:
        return QCoreApplication::translate(
            "Reasons", "not a regular file (a device, pipe, socket or folder is never replaced)");
    case TErrorKind::TooLarge:
        return QCoreApplication::translate("Reasons", "the file is too large");
    case TErrorKind::ChangedOnDisk:
        return QCoreApplication::translate("Reasons", "the file keeps changing on disk");
    case TErrorKind::BadName:
        return QCoreApplication::translate("Reasons", "a name that cannot be stored as it is");
    case TErrorKind::NameTooLong:
        return QCoreApplication::translate("Reasons", "the name is too long");
    // Other leaves the switch for the shared fallback below. Since there is no default, any value
    // the cases do not list lands there as well.
    case TErrorKind::Other:
        break;
    }
    // The system's own words for a rare error, with its number for whoever helps.
    return QCoreApplication::translate("Reasons", "error %1 of the system (%2)")
        .arg(status.Code)
        .arg(Utf8(TStatus::SystemErrorText(status.Code)));
}

// Example: Path "Map0001.lmu" with kind NotFound gives "Map0001.lmu: no such file or folder". With
// an empty Path the reason stands alone. The ": " separator is not translated.
QString StatusText(const TStatus& status) {
    return status.Path.empty() ? StatusReason(status)
                               : Utf8(status.Path) + QStringLiteral(": ") + StatusReason(status);
}

// A usable program gives an empty string, so a caller can test isEmpty() to learn whether there is
// anything to report. Every other state is a full sentence with its own full stop.
QString ExecutableText(const TExecutableInfo& exe) {
    switch (exe.State) {
    case TExecutableState::Program:
        return {};
    case TExecutableState::Missing:
        // An empty OtherPlayer means no other executable was recorded, so the sentence names only
        // the missing RPG_RT.exe.
        if (exe.OtherPlayer.empty())
            return QCoreApplication::translate("Reasons", "There is no RPG_RT.exe.");
        // The comparison ignores ASCII case, so "PLAYER.EXE" also gets this wording. The name is
        // shown as it is stored.
        if (EqualsNoCaseAscii(exe.OtherPlayer, "Player.exe"))
            return QCoreApplication::translate("Reasons", "There is no RPG_RT.exe; the folder holds %1, "
                                                          "EasyRPG Player's program, which plays the "
                                                          "game without it.")
                .arg(Utf8(exe.OtherPlayer));
        // Any other recorded executable gets the general wording, with its name in %1.
        return QCoreApplication::translate(
                   "Reasons",
                   "There is no RPG_RT.exe; the folder holds %1, which reads the game's data as a run-time "
                   "program does.")
            .arg(Utf8(exe.OtherPlayer));
    case TExecutableState::Unreadable:
        return QCoreApplication::translate("Reasons", "RPG_RT.exe cannot be read.");
    case TExecutableState::Empty:
        return QCoreApplication::translate("Reasons", "RPG_RT.exe is an empty file, not the program.");
    case TExecutableState::GitLfsPointer:
        return QCoreApplication::translate(
            "Reasons",
            "RPG_RT.exe is a Git LFS pointer, not the program; fetch the real file (git lfs pull).");
    case TExecutableState::Text:
        return QCoreApplication::translate("Reasons", "RPG_RT.exe is a text file, not a program.");
    case TExecutableState::DosProgram:
        return QCoreApplication::translate(
            "Reasons", "RPG_RT.exe is a DOS program (or a damaged one), not a Windows program.");
    case TExecutableState::Program64:
        return QCoreApplication::translate(
            "Reasons", "RPG_RT.exe is a 64-bit Windows program, not the games' 32-bit run-time program.");
    case TExecutableState::OtherMachine:
        return QCoreApplication::translate("Reasons",
                                           "RPG_RT.exe is a Windows program for another processor.");
    // NotAProgram breaks out to the shared final sentence, which any unlisted state also reaches.
    case TExecutableState::NotAProgram:
        break;
    }
    return QCoreApplication::translate("Reasons", "RPG_RT.exe is not a Windows program.");
}

// The reason is built without its own full stop. The last line wraps it into one sentence that
// adds the stop, so no branch below may end in "." or the sentence would carry two. None returns
// empty before that wrap.
QString StartFailureText(const TStartOutcome& outcome) {
    const QString player = Utf8(outcome.Player);
    QString why;
    switch (outcome.Failure) {
    case TStartFailure::None:
        return {};
    case TStartFailure::BadPlayerText:
        why = QCoreApplication::translate("Reasons", "KELDRIN_PLAYER has a quote that is not closed");
        break;
    case TStartFailure::ExecutableMissing:
        why = QCoreApplication::translate("Reasons", "%1 was not found").arg(Utf8(outcome.Status.Path));
        break;
    // The file at Status.Path is read again so that its state can be worded through
    // ExecutableText. The final "." is chopped because the wrapper adds one. Example: "RPG_RT.exe
    // is a text file, not a program." becomes "The game could not be started: RPG_RT.exe is a text
    // file, not a program." Only a final ASCII '.' is removed.
    case TStartFailure::ExecutableUnusable: {
        // What the program is, read again: the outcome carries it only as an English sentence.
        why = ExecutableText(DescribeExecutableFile(outcome.Status.Path));
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        break;
    }
    case TStartFailure::FolderMissing:
        why = QCoreApplication::translate("Reasons", "the project folder %1 does not exist")
                  .arg(Utf8(outcome.Status.Path));
        break;
    // The test is an exact, case-sensitive match on "wine". That value gets the "not installed"
    // wording, and any other player is named in quotes.
    case TStartFailure::PlayerMissing:
        why = outcome.Player == "wine"
                  ? QCoreApplication::translate(
                        "Reasons", "wine is not installed, and KELDRIN_PLAYER names no other player")
                  : QCoreApplication::translate("Reasons",
                                                "the player \u201C%1\u201D (KELDRIN_PLAYER) was not found")
                        .arg(player);
        break;
    case TStartFailure::PlayerNotExecutable:
        why = QCoreApplication::translate("Reasons", "the player \u201C%1\u201D is not an executable program")
                  .arg(player);
        break;
    // The two-argument arg fills %1 and %2 in one pass, so a "%2" inside the player's name is not
    // replaced by the reason.
    case TStartFailure::ExecFailed:
        why = QCoreApplication::translate("Reasons", "the player \u201C%1\u201D could not be run: %2")
                  .arg(player, StatusReason(outcome.Status));
        break;
    case TStartFailure::SystemError:
        why = StatusReason(outcome.Status);
        break;
    }
    // No case has a default, so a Failure value outside the listed ones reaches this line with why
    // still empty.
    return QCoreApplication::translate("Reasons", "The game could not be started: %1.").arg(why);
}

// Number() is used as a code page for Unencodable and UnknownCodePage, and as a byte count for
// TooLong. Value() is the refused text, held as UTF-8.
QString RefusalText(const EIniValueRefused& refusal) {
    switch (refusal.Reason()) {
    case EIniValueRefused::TReason::Unencodable:
        // Two single-argument calls fill the pattern in turn: %1 gets the value and %2 the code
        // page number.
        return QCoreApplication::translate("Reasons", "\u201C%1\u201D cannot be written in code page %2: it "
                                                      "has characters that code page has no "
                                                      "place for.")
            .arg(Utf8(refusal.Value()))
            .arg(refusal.Number());
    case EIniValueRefused::TReason::LineBreak:
        return QCoreApplication::translate("Reasons", "A line break cannot be part of the value.");
    case EIniValueRefused::TReason::NotText:
        return QCoreApplication::translate("Reasons", "The value is not valid text.");
    case EIniValueRefused::TReason::TooLong:
        return QCoreApplication::translate(
                   "Reasons", "The value is longer than the %1 bytes that the game's settings take.")
            .arg(refusal.Number());
    case EIniValueRefused::TReason::UnknownEngine:
        return QCoreApplication::translate("Reasons", "\u201C%1\u201D is not an engine EasyRPG Player knows.")
            .arg(Utf8(refusal.Value()));
    // UnknownCodePage breaks out to the final sentence, which also covers any unlisted reason.
    case EIniValueRefused::TReason::UnknownCodePage:
        break;
    }
    return QCoreApplication::translate("Reasons",
                                       "Code page %1 is not one the games use or this system knows.")
        .arg(refusal.Number());
}

// Like StatusReason, each rule is a lower-case fragment without a full stop, meant for a caller's
// own sentence. Hidden, and any unlisted rule, reaches the final line.
QString NameRuleText(const TNameProblem& problem) {
    switch (problem.Rule) {
    case TNameRule::Empty:
        return QCoreApplication::translate("Reasons", "the name is empty");
    case TNameRule::DotName:
        return QCoreApplication::translate("Reasons", "\u201C.\u201D and \u201C..\u201D name folders that "
                                                      "already exist");
    case TNameRule::ControlCharacter:
        return QCoreApplication::translate("Reasons", "the name holds a control character");
    case TNameRule::ReservedCharacter:
        return QCoreApplication::translate(
            "Reasons", "the name holds a character that Windows forbids (\\ / : * ? \" < > |)");
    case TNameRule::TrailingDotOrBlank:
        return QCoreApplication::translate("Reasons",
                                           "the name ends in a dot or a blank, which Windows drops");
    // Device holds the reserved name that was found, for example "COM1". It is quoted through %1,
    // and the list in parentheses is fixed text.
    case TNameRule::DeviceName:
        return QCoreApplication::translate(
                   "Reasons", "\u201C%1\u201D is a device name that Windows reserves (CON, PRN, AUX, "
                              "NUL, CONIN$, CONOUT$, COM1-9, LPT1-9, also with \u00B9 \u00B2 \u00B3)")
            .arg(Utf8(problem.Device));
    case TNameRule::Hidden:
        break;
    }
    return QCoreApplication::translate("Reasons", "a name that begins with a dot hides the project");
}

// Unknown leaves why empty, so the file's sentence ends with SentenceText alone. The other two
// kinds add the reason in parentheses. Example: file "RPG_RT.ini" with a System status of
// NoPermission gives the SIniWriteError sentence followed by " (permission denied)." The
// disambiguation lets translators keep this "%1 (%2)." apart from other patterns with the same
// source text.
QString IniWriteErrorText(const EIniFileException& e) {
    QString why;
    switch (e.Why()) {
    case EIniFileException::TWhy::Unknown:
        break;
    case EIniFileException::TWhy::System:
        why = StatusReason(e.Status());
        break;
    case EIniFileException::TWhy::LinkOutside:
        why = QCoreApplication::translate(
            "Reasons", "it is a link to a file outside the project folder, which is never written");
        break;
    }
    const QString text = Str(SIniWriteError).arg(Utf8(e.FileName()));
    return why.isEmpty() ? SentenceText(text)
                         : QCoreApplication::translate("Reasons", "%1 (%2).", "a sentence with its reason")
                               .arg(text, why);
}

// The separator is itself translatable, with a note for translators. QStringList::join gives an
// empty string for no items and adds no separator for one item.
QString ListText(const QStringList& items) {
    return items.join(QCoreApplication::translate("Reasons", ", ", "between the items of a list"));
}

// The full stop is a translatable pattern, so a language whose sentences end in another mark can
// supply it.
QString SentenceText(const QString& text) {
    return QCoreApplication::translate("Reasons", "%1.", "the end of a sentence").arg(text);
}

// Parts are added in a fixed order (record, event, page, then command or field), each one only
// when its value is set, and are joined after the file name. If no part is set, the text ends in
// ": ". The file name is not translated.
QString PlaceText(const TUsePlace& place) {
    QStringList parts;
    // Builds the record's word, a blank and its number, then the quoted name if one is given.
    // QString::number writes the digits without any locale.
    auto named = [](std::string_view what, std::int32_t id, const std::string& name) {
        QString text = PlaceWord(what) + QLatin1Char(' ') + QString::number(id);
        return name.empty() ? text : text + QLatin1Char(' ') + Quoted(name);
    };
    // A record with Id 0 shows its word alone. Example: "system" stays "system". A map always
    // shows its number, so Record "map" with Id 0 gives "map 0".
    if (!place.Record.empty())
        parts.push_back(place.Id != 0 || place.Record == "map" ? named(place.Record, place.Id, place.Name)
                                                               : PlaceWord(place.Record));
    // An EventId of 0 means the place is outside any event, so no event part is added. The same
    // holds for a Page of 0.
    if (place.EventId != 0)
        parts.push_back(QCoreApplication::translate("Reasons", "event %1").arg(place.EventId) +
                        (place.EventName.empty() ? QString() : QLatin1Char(' ') + Quoted(place.EventName)));
    if (place.Page != 0)
        parts.push_back(QCoreApplication::translate("Reasons", "page %1").arg(place.Page));
    // A set Command carries the field's word in parentheses, for example "command 5 (show
    // picture)". Without a command, a non-empty Field stands as its own part.
    if (place.Command != 0)
        parts.push_back(QCoreApplication::translate("Reasons", "command %1 (%2)")
                            .arg(place.Command)
                            .arg(PlaceWord(place.Field)));
    else if (!place.Field.empty())
        parts.push_back(PlaceWord(place.Field));
    return Utf8(place.File) + QStringLiteral(": ") + ListText(parts);
}

// Missing is checked first, so a missing file is never also reported as damaged.
QString DamageText(const TDataDamage& damage) {
    if (damage.Missing)
        return QCoreApplication::translate(
                   "Reasons", "%1 is missing or cannot be read: the game cannot start without it.")
            .arg(Utf8(damage.File));
    return QCoreApplication::translate("Reasons", "%1 is damaged: what comes after the damage was not read.")
        .arg(Utf8(damage.File));
}

// Names is indexed by the kind's enum value, so its entries must keep TAssetKind's order.
// QT_TRANSLATE_NOOP only marks them for lupdate, and they are translated below under the same
// "AssetKinds" context.
QString AssetKindText(TAssetKind kind) {
    // In the order of the kinds.
    static constexpr const char* Names[AssetKindCount] = {
        QT_TRANSLATE_NOOP("AssetKinds", "Battle backgrounds"),
        QT_TRANSLATE_NOOP("AssetKinds", "Battle animations"),
        QT_TRANSLATE_NOOP("AssetKinds", "Battle animations 2"),
        QT_TRANSLATE_NOOP("AssetKinds", "Battle characters"),
        QT_TRANSLATE_NOOP("AssetKinds", "Battle weapons"),
        QT_TRANSLATE_NOOP("AssetKinds", "Walking graphics"),
        QT_TRANSLATE_NOOP("AssetKinds", "Tile sets"),
        QT_TRANSLATE_NOOP("AssetKinds", "Faces"),
        QT_TRANSLATE_NOOP("AssetKinds", "Screen frames"),
        QT_TRANSLATE_NOOP("AssetKinds", "Game over screens"),
        QT_TRANSLATE_NOOP("AssetKinds", "Monsters"),
        QT_TRANSLATE_NOOP("AssetKinds", "Music"),
        QT_TRANSLATE_NOOP("AssetKinds", "Panoramas"),
        QT_TRANSLATE_NOOP("AssetKinds", "Pictures"),
        QT_TRANSLATE_NOOP("AssetKinds", "Sound effects"),
        QT_TRANSLATE_NOOP("AssetKinds", "System graphics"),
        QT_TRANSLATE_NOOP("AssetKinds", "Battle system graphics"),
        QT_TRANSLATE_NOOP("AssetKinds", "Title screens"),
        QT_TRANSLATE_NOOP("AssetKinds", "Movies"),
        QT_TRANSLATE_NOOP("AssetKinds", "Fonts"),
    };
    const auto index = static_cast<std::size_t>(kind);
    const QString folder = Utf8(std::string(AssetFolder(kind)));
    // A kind beyond the table shows its folder's name untranslated rather than reading past the
    // array.
    if (index >= std::size(Names))
        return folder;
    const QString name = QCoreApplication::translate("AssetKinds", Names[index]);
    // The folder's name is what a game maker finds on disk and in the command's report; a name that is
    // the folder's word itself, or its plural, says it already.
    if (name.compare(folder, Qt::CaseInsensitive) == 0 ||
        name.compare(folder + QLatin1Char('s'), Qt::CaseInsensitive) == 0)
        return name;
    // Example: for a folder named "Monster", the name "Monsters" equals the folder plus "s" and
    // was returned alone above. A name that differs, such as a translated word, gets the folder
    // after it in parentheses.
    return QCoreApplication::translate("AssetKinds", "%1 (%2)", "a kind of file and its folder")
        .arg(name, folder);
}

// Unfollowable breaks out to the final sentence, which also covers any unlisted reason. Target is
// shown only for a link that leads outside the package.
QString PackageRefusalText(const TPackageRefusal& refusal) {
    const QString path = Utf8(refusal.Path);
    switch (refusal.Why) {
    case TPackageRefusal::TWhy::Unfollowable:
        break;
    case TPackageRefusal::TWhy::LinkOutside:
        return QCoreApplication::translate("Reasons",
                                           "%1 is a link that leads out of the run-time package (to %2).")
            .arg(path, Utf8(refusal.Target));
    case TPackageRefusal::TWhy::NotRegularFile:
        return QCoreApplication::translate("Reasons", "%1 is no regular file (a device, pipe or socket).")
            .arg(path);
    case TPackageRefusal::TWhy::Unreadable:
        // The read failure's reason comes from StatusReason, which ends without a stop, so the
        // pattern adds one.
        return QCoreApplication::translate("Reasons", "%1 cannot be read: %2.")
            .arg(path, StatusReason(refusal.Status));
    }
    return QCoreApplication::translate("Reasons", "%1 cannot be followed to a file.").arg(path);
}

// The switch matches exact values only, so any other value, including 0, is worded as "EasyRPG
// Player".
QString ReleaseTargetText(unsigned target) {
    switch (target) {
    case ReleaseWindows:
        return QCoreApplication::translate("Reasons", "Windows");
    case ReleaseWeb:
        return QCoreApplication::translate("Reasons", "EasyRPG's web player");
    default:
        break;
    }
    return QCoreApplication::translate("Reasons", "EasyRPG Player");
}

// An empty second sentence gives the first unchanged. Callers can therefore pass a lower layer's
// optional addition without testing it first. The join pattern is translatable for languages that
// write no blank between sentences.
QString TwoSentences(const QString& first, const QString& second) {
    return second.isEmpty()
               ? first
               : QCoreApplication::translate("Reasons", "%1 %2", "two sentences").arg(first, second);
}

// path and status are worked out once, before the switch, for the cases that use them. count is
// the int that translate's %n plural form takes.
QString ShipProblemText(const TShipProblem& problem) {
    using TWhy = TShipProblem::TWhy;
    const QString path = Utf8(problem.Path), status = StatusText(problem.Status);
    // (A plain name: Qt 6.4's lupdate hangs on an expression as the count.)
    const int count = static_cast<int>(problem.Count);
    switch (problem.Why) {
    case TWhy::None:
        return {};
    case TWhy::DataDamaged:
        return TwoSentences(
            QCoreApplication::translate("ShipProblems", "The game's data is damaged or incomplete."),
            DamageText(problem.Damage));
    // One file has its own English sentence; more than one goes through the %n form, whose plural
    // forms each translation supplies. Every package refusal is then added as a sentence of its
    // own. Example: count 3 with two refusals gives three sentences.
    case TWhy::Unresolved: {
        // One and more each have a sentence of their own in English; the translations have their forms.
        QString text =
            count == 1
                ? QCoreApplication::translate("ShipProblems",
                                              "One file is found neither in the project nor in a run-time "
                                              "package, so the game cannot hold everything it uses.")
                : QCoreApplication::translate("ShipProblems",
                                              "%n files are found neither in the project nor in a run-time "
                                              "package, so the game cannot hold everything it uses.",
                                              nullptr, count);
        for (const TPackageRefusal& refused : problem.Refusals)
            text = TwoSentences(text, PackageRefusalText(refused));
        return text;
    }
    // When count is above 1, Path names only the first missing file, as the pattern's "the first"
    // says.
    case TWhy::MissingFiles:
        return (count == 1 ? QCoreApplication::translate("ShipProblems",
                                                         "One file is found neither in the project nor in a "
                                                         "run-time package: %1.")
                           : QCoreApplication::translate("ShipProblems",
                                                         "%n files are found neither in the project nor in a "
                                                         "run-time package (the first: %1).",
                                                         nullptr, count))
            .arg(path);
    // Only the first refusal is worded. An empty list gives an empty string, as None does.
    case TWhy::PackageRefused:
        return problem.Refusals.empty() ? QString() : PackageRefusalText(problem.Refusals.front());
    case TWhy::FolderIsLink:
        return QCoreApplication::translate(
                   "ShipProblems", "%1 is a link: files are copied only into the project's own folders.")
            .arg(path);
    // Both kinds share one wording, with the failing path and reason taken from the status text.
    case TWhy::CannotMakeFolder:
    case TWhy::CannotMake:
        return QCoreApplication::translate("ShipProblems", "A folder cannot be made: %1.").arg(status);
    case TWhy::CannotRead:
        return QCoreApplication::translate("ShipProblems", "A file cannot be read: %1.").arg(status);
    case TWhy::CannotWrite:
        return QCoreApplication::translate("ShipProblems", "A file cannot be written: %1.").arg(status);
    case TWhy::CannotList:
        return QCoreApplication::translate("ShipProblems", "The project folder cannot be listed: %1.")
            .arg(status);
    case TWhy::CannotCopy:
        return QCoreApplication::translate("ShipProblems", "A file cannot be copied: %1.").arg(status);
    case TWhy::CannotFlush:
        return QCoreApplication::translate("ShipProblems",
                                           "The written files cannot be flushed to the disk: %1.")
            .arg(status);
    case TWhy::CannotName:
        return QCoreApplication::translate("ShipProblems", "The written copy cannot be given its name: %1.")
            .arg(status);
    case TWhy::StillMissing:
        return QCoreApplication::translate("ShipProblems",
                                           "After the copies, %1 is still not found in the project.")
            .arg(path);
    case TWhy::FlagNotSet:
    // The first sentence depends on the kind. The reason comes from the first of Ini, Refusal and
    // Detail that is present, with Ini checked first. Detail, a system exception's own text, is
    // used when neither of the others is set.
    case TWhy::ReleaseFlagNotSet: {
        const QString what =
            problem.Why == TWhy::FlagNotSet
                ? QCoreApplication::translate("ShipProblems", "FullPackageFlag could not be set.")
                : QCoreApplication::translate("ShipProblems",
                                              "FullPackageFlag cannot be set in the release's RPG_RT.ini.");
        const QString why = problem.Ini       ? IniWriteErrorText(*problem.Ini)
                            : problem.Refusal ? RefusalText(*problem.Refusal)
                                              : Utf8(problem.Detail); // an exception of the system's own
        return TwoSentences(what, why);
    }
    case TWhy::FlagNotReadBack:
        return QCoreApplication::translate("ShipProblems",
                                           "FullPackageFlag was written but does not read back as 1.");
    case TWhy::NoTarget:
        return QCoreApplication::translate("ShipProblems", "No target is chosen.");
    case TWhy::NoOutput:
        return QCoreApplication::translate("ShipProblems", "No output folder is given.");
    case TWhy::OutputInsideProject:
        return QCoreApplication::translate(
            "ShipProblems", "The output folder lies inside the project; choose one outside it.");
    case TWhy::Exists:
        return QCoreApplication::translate("ShipProblems",
                                           "%1 exists already; remove it or choose another output folder.")
            .arg(path);
    case TWhy::Cancelled:
        return QCoreApplication::translate("ShipProblems", "It was cancelled.");
    case TWhy::NoSettings:
        return QCoreApplication::translate("ShipProblems", "The project has no RPG_RT.ini.");
    // The target's name and the damage make two sentences, the second from DamageText.
    case TWhy::ReadsBackDamaged:
        return TwoSentences(
            QCoreApplication::translate("ShipProblems", "The release for %1 reads back damaged.")
                .arg(ReleaseTargetText(problem.Target)),
            DamageText(problem.Damage));
    case TWhy::ProofMissing:
        return QCoreApplication::translate("ShipProblems",
                                           "The check of the release for %1 finds %2 missing.")
            .arg(ReleaseTargetText(problem.Target), path);
    case TWhy::CannotMakeStage:
        return QCoreApplication::translate("ShipProblems", "A folder cannot be made in %1.").arg(path);
    case TWhy::ChangedWhileRead:
        return QCoreApplication::translate("ShipProblems", "%1 changed while it was read.").arg(path);
    case TWhy::ChangedWhileWritten:
        return QCoreApplication::translate("ShipProblems", "%1 changed while the release was written.")
            .arg(path);
    case TWhy::NoUnicodeLibrary:
        return QCoreApplication::translate(
            "ShipProblems",
            "The web player's index needs ICU's library (libicu72), which this system lacks.");
    case TWhy::CannotRemoveMarker:
        return QCoreApplication::translate("ShipProblems", "The marker of %1 cannot be removed.").arg(path);
    case TWhy::TargetExists:
        return QCoreApplication::translate("ShipProblems", "%1 exists already.").arg(path);
    case TWhy::ArchiveNotWritten:
        // The archive's own words on a few rare failures stay out: its status says what matters.
        return QCoreApplication::translate("ShipProblems", "The archive was not written: %1.").arg(status);
    case TWhy::ArchiveOutside:
        return QCoreApplication::translate("ShipProblems", "The archive holds %1 outside the game's folder.")
            .arg(path);
    case TWhy::ArchiveUnlisted:
        return QCoreApplication::translate("ShipProblems",
                                           "The archive holds %1, which the release does not list.")
            .arg(path);
    case TWhy::ArchiveUnreadable:
        return QCoreApplication::translate("ShipProblems", "The archive cannot be read back: %1.")
            .arg(status);
    // ArchiveShort breaks out to the final sentence below, which any unlisted kind also reaches.
    case TWhy::ArchiveShort:
        break;
    }
    return QCoreApplication::translate("ShipProblems",
                                       "The archive holds fewer files than the release lists.");
}

} // namespace keldrin
