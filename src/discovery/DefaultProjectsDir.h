// The default projects folder: where RPG Maker 2000 and 2003 keep their projects, from their settings.
#pragma once

#include <string>

namespace keldrin {

class TCodePage;
class TEditorHost;

// The default projects folder from the settings that RPG Maker 2000 (registry and rpg2000.ini) and
// RPG Maker 2003 (registry) leave on the editors' host, as a path of this system without a trailing
// separator. May be empty, relative, or name a folder that does not exist. Never fails: every missing
// setting falls back to its default silently.
std::string LookupDefaultProjectsDir(const TEditorHost& host, const TCodePage& codePage);

} // namespace keldrin
