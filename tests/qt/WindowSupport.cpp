/*
 * Builds a small game folder for the window tests. It holds project settings with the given title
 * and, when asked, a 1152-byte database, numbered map files and an executable copied from the
 * icons fixture. The folder's path is returned in native spelling.
 */
#include "WindowSupport.h"

namespace keldrin::test {

std::string TWindowTest::MakeGame(const std::string& name, const std::string& title, bool database, int maps,
                                  bool executable, const std::string& parent) {
    const std::string dir = (parent.empty() ? Projects() : parent) + "/" + name;
    MakeProject(dir, "[RPG_RT]\r\nGameTitle=" + title + "\r\n");
    if (database)
        WriteFile(dir + "/RPG_RT.ldb", std::string(1152, 'd'));
    for (int i = 1; i <= maps; ++i)
        WriteFile(dir + "/Map000" + std::to_string(i) + ".lmu", "map");
    if (executable) {
        const auto exe = Fixture("icons.exe");
        WriteFile(dir + "/RPG_RT.exe", std::string(exe.begin(), exe.end()));
    }
    return Native(dir);
}

} // namespace keldrin::test
