// The editors' settings of the window's tests on Linux: a Wine prefix of the test's own.
#include "WindowSupport.h"

#include <cstdlib>
#include <unistd.h>

namespace keldrin::test {

// The old WINEPREFIX is kept for TearDown. The prefix gets drive_c and a c: device, so C:\Projects
// resolves to Projects(). Only after its settings exist is the variable pointed at it.
void TWindowTest::SetUp() {
    if (const char* old = std::getenv("WINEPREFIX"))
        FOldPrefix = old;
    MakeDirs(FDir / "pfx/dosdevices");
    MakeDirs(Projects());
    // The relative target resolves from dosdevices, so the link holds wherever FDir lies.
    ASSERT_EQ(symlink("../drive_c", (FDir / "pfx/dosdevices/c:").c_str()), 0);
    SetEditorsProjectsFolder("C:\\Projects");
    setenv("WINEPREFIX", (FDir / "pfx").c_str(), 1);
}

// A variable that was absent before is removed again, not left pointing at the deleted prefix.
void TWindowTest::TearDown() {
    if (FOldPrefix)
        setenv("WINEPREFIX", FOldPrefix->c_str(), 1);
    else
        unsetenv("WINEPREFIX");
}

void TWindowTest::SetEditorsProjectsFolder(const std::string& windowsPath) {
    std::string escaped;
    // The registry file doubles each backslash, so C:\Projects is written as C:\\Projects.
    for (const char c : windowsPath)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    WriteFile(FDir / "pfx/user.reg",
              "WINE REGISTRY Version 2\n\n#arch=win32\n\n[Software\\\\Enterbrain\\\\RPG2003] 1\n"
              "\"ProjectBasePath\"=\"" +
                  escaped + "\"\n");
}

} // namespace keldrin::test
