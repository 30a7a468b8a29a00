#include "WindowSupport.h"

#include <cstdlib>
#include <unistd.h>

namespace keldrin::test {

void TWindowTest::SetUp() {
    if (const char* old = std::getenv("WINEPREFIX"))
        FOldPrefix = old;
    MakeDirs(FDir / "pfx/dosdevices");
    MakeDirs(Projects());
    ASSERT_EQ(symlink("../drive_c", (FDir / "pfx/dosdevices/c:").c_str()), 0);
    WriteFile(FDir / "pfx/user.reg",
              "WINE REGISTRY Version 2\n\n#arch=win32\n\n[Software\\\\Enterbrain\\\\RPG2003] 1\n"
              "\"ProjectBasePath\"=\"C:\\\\Projects\"\n");
    setenv("WINEPREFIX", (FDir / "pfx").c_str(), 1);
}

void TWindowTest::TearDown() {
    if (FOldPrefix)
        setenv("WINEPREFIX", FOldPrefix->c_str(), 1);
    else
        unsetenv("WINEPREFIX");
}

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
    return dir;
}

} // namespace keldrin::test
