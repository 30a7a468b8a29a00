// The command's entry on Windows: the arguments arrive in UTF-16 (wmain), whatever the ANSI code page,
// and become the UTF-8 texts the rest of the program works with; the output is UTF-8 for pipes and
// files, with the line ends of the Linux build, and UTF-16 for a console, which shows it whatever its
// code page.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Console_win32.h"
#include "platform/WideApi_win32.h"

int KeldrinMain(int argc, char** argv);

namespace {

// Whether the command line ends inside double quotes, as the C runtime splits it: 2n backslashes and
// a quote give n backslashes and open or close quotes, 2n+1 give n and a quote of the text, and inside
// quotes "" gives a quote of the text.
bool EndsInsideQuotes(std::wstring_view line) {
    // The program's name ends at the first blank, or is quoted without escapes.
    std::size_t at = 0;
    if (line.starts_with(L'"')) {
        at = line.find(L'"', 1);
        if (at == std::wstring_view::npos)
            return true;
        ++at;
    } else {
        at = std::min(line.find_first_of(L" \t"), line.size());
    }
    bool quoted = false;
    while (at < line.size()) {
        std::size_t backslashes = 0;
        while (at < line.size() && line[at] == L'\\') {
            ++backslashes;
            ++at;
        }
        if (at == line.size())
            break;
        if (line[at] == L'"' && backslashes % 2 == 0) {
            if (quoted && at + 1 < line.size() && line[at + 1] == L'"')
                ++at;
            else
                quoted = !quoted;
        }
        ++at;
    }
    return quoted;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.push_back(keldrin::win32::Utf8(argv[i]));
    // cmd's completion writes a folder as "C:\Games\Hero\" with its separator inside the quotes, and the
    // C runtime reads that \" as a quote of the text: the last argument then ends with a quote where
    // the user meant the separator (no Windows path holds a quote).
    const std::wstring_view line = GetCommandLineW();
    if (argc > 1 && args.back().ends_with('"') && line.ends_with(L"\\\"") && EndsInsideQuotes(line))
        args.back().back() = '\\';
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
