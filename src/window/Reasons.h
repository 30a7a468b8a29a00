// Reasons in the window's language: the layers' reasons, given as data, worded through the translations.
#pragma once

#include <QString>
#include <QStringList>

#include "formats/IniFile.h"
#include "platform/FileNames.h"
#include "platform/Shell.h"
#include "platform/Status.h"
#include "project/Executable.h"
#include "game/GameData.h"
#include "game/ShipProblem.h"

namespace keldrin {

// The layers below give a reason as data (its kind and its values); these word it in the window's
// language. The command words the same data in English itself.

// The reason alone ("permission denied"), and with the path it concerns ("PATH: permission denied").
QString StatusReason(const TStatus& status);
QString StatusText(const TStatus& status);
// What RPG_RT.exe is, as a sentence of its own ("RPG_RT.exe is a Git LFS pointer, ..."); "" for a program.
QString ExecutableText(const TExecutableInfo& exe);
// Why a game did not start, one sentence.
QString StartFailureText(const TStartOutcome& outcome);
// The rule of Windows' names that a name breaks, as the end of a sentence ("the name ends in ...").
QString NameRuleText(const TNameProblem& problem);
// Items of a list in one line, with the window's language's separator (Japanese "\u3001").
QString ListText(const QStringList& items);
// A sentence's end in the window's language (Japanese ends with "\u3002").
QString SentenceText(const QString& text);
// Two sentences one after the other, as the window's language writes them (Japanese without a blank).
QString TwoSentences(const QString& first, const QString& second);
// Why a profile file (RPG_RT.ini, EasyRPG.ini) could not be written, one sentence.
QString IniWriteErrorText(const EIniFileException& e);
// Why a value was not written into the game's settings.
QString RefusalText(const EIniValueRefused& refusal);
// Where a game's data names a file: "Map0001.lmu: map 1 "Town", event 3 "Guard", page 1, command 5 (show
// picture)".
QString PlaceText(const TUsePlace& place);
// A data file that is missing or damaged; the byte where the damage begins is its own detail.
QString DamageText(const TDataDamage& damage);
// The name of one kind of file in the window's language, with the folder the editors keep it in where
// that is not the same word ("Musik (Music)").
QString AssetKindText(TAssetKind kind);
// Why an entry of a run-time package is not taken as the game's file, one sentence.
QString PackageRefusalText(const TPackageRefusal& refusal);
// Where a release's target goes: "Windows", "EasyRPG's web player", "EasyRPG Player".
QString ReleaseTargetText(unsigned target);
// Why a game was not made standalone or released: a sentence, or two where a lower layer adds its own.
QString ShipProblemText(const TShipProblem& problem);

} // namespace keldrin
