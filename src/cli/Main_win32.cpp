// The command's entry on Windows: the arguments arrive in UTF-16 (wmain), whatever the ANSI code page,
// and become the UTF-8 texts the rest of the program works with; the output is UTF-8 for pipes and
// files, with the line ends of the Linux build, and UTF-16 for a console, which shows it whatever its
// code page.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Console_win32.h"
#include "platform/Win32Text_win32.h"

int KeldrinMain(int argc, char** argv);

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(keldrin::win32::Utf8(argv[i]));
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    int status = 0;
    {
        const keldrin::win32::TConsoleStreams console;
        status = KeldrinMain(argc, pointers.data());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}
