// Starting the game through Windows' shell (ShellExecuteExW), as a Windows user's double click does, or
// the program KELDRIN_PLAYER names through CreateProcessW with its error output in a log file.
#include "platform/Shell.h"

// shellapi.h needs windows.h before it.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/WideApi_win32.h"

namespace keldrin {

using win32::THandleOwner;
using win32::Wide;
using win32::WidePath;

namespace {

// Start logs kept per user; older ones are removed when a new one is made.
constexpr std::size_t KeptStartLogs = 10;

std::vector<std::string> CommandLineWords(const std::string& text) {
    std::vector<std::string> words;
    if (text.find_first_not_of(" \t") == std::string::npos)
        return words;
    int count = 0;
    wchar_t** split = CommandLineToArgvW(Wide(text).c_str(), &count);
    for (int i = 0; split && i < count; ++i)
        words.push_back(win32::Utf8(split[i]));
    LocalFree(split);
    return words;
}

// One word of a command line as the C runtime's parser (CommandLineToArgvW) splits it back: quoted
// when it holds a blank or a quote, with the backslashes before a quote doubled. Nothing in a word can
// then begin another.
void AppendQuoted(std::wstring& line, const std::wstring& word) {
    if (!line.empty())
        line += L' ';
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += word;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

// A new log file for one start, named by its time so that the names sort as the starts did; the
// handle is inheritable, for the player's error output.
std::string CreateStartLog(THandleOwner& handle, const TEnvironment& environment) {
    const std::string folder = StartLogFolder(environment);
    if (folder.empty())
        return {};
    win32::MakeFolders(folder);
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_s(&local, &seconds);
    char stamp[48];
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
    std::snprintf(stamp + length, sizeof stamp - length, ".%09lld", static_cast<long long>(nanoseconds));
    const std::string base =
        IncludeTrailingPathDelimiter(folder) + "start-" + stamp + "-" + std::to_string(GetCurrentProcessId());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    std::string path;
    for (int attempt = 0; attempt < 10 && !handle; ++attempt) {
        path = base + (attempt ? "-" + std::to_string(attempt) : std::string()) + ".log";
        handle = THandleOwner(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    if (!handle)
        return {};
    std::vector<std::string> logs;
    for (const TFolderEntry& entry : ListFolder(folder).Value)
        if (entry.IsFile && entry.Name.size() > 10 && entry.Name.starts_with("start-") &&
            entry.Name.ends_with(".log"))
            logs.push_back(entry.Name);
    std::sort(logs.begin(), logs.end());
    // An old log that will not go is tried again at the next start; the start does not wait on it.
    for (std::size_t i = 0; i + KeptStartLogs < logs.size(); ++i) {
        [[maybe_unused]] const TStatus removed = RemoveFile(IncludeTrailingPathDelimiter(folder) + logs[i]);
    }
    return path;
}

TStartOutcome Failed(TStartOutcome outcome, TStartFailure failure, TStatus status) {
    outcome.Failure = failure;
    outcome.Status = std::move(status);
    return outcome;
}

TStartFailure FailureOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return TStartFailure::ExecutableMissing;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
        return TStartFailure::FolderMissing;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
    case ERROR_ACCESS_DENIED:
        return TStartFailure::ExecFailed;
    default:
        return TStartFailure::SystemError;
    }
}

// The program of an unquoted KELDRIN_PLAYER whose path holds a blank (C:\Program Files\...): the
// longest run of its words up to a blank that names a file; "" when there is none.
std::string UnquotedProgramPath(const std::string& text) {
    if (text.empty() || text.front() == '"')
        return {};
    for (std::size_t end = text.size(); end != std::string::npos && end > 0; end = text.rfind(' ', end - 1)) {
        const std::string path = text.substr(0, end);
        if (path.find(' ') == std::string::npos)
            break;
        const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return path;
    }
    return {};
}

// The program KELDRIN_PLAYER names, with its own words and the game's.
TStartOutcome StartPlayer(const TShellRequest& request, const TEnvironment& environment,
                          std::vector<std::string> args, const std::string& text) {
    TStartOutcome outcome;
    outcome.Player = args.front();
    // A name without a folder is looked up as Windows looks up programs: the program's folder, the
    // system's folders, PATH.
    std::wstring program(MAX_PATH, L'\0');
    const DWORD found = SearchPathW(nullptr, Wide(args.front()).c_str(), L".exe",
                                    static_cast<DWORD>(program.size()), program.data(), nullptr);
    if (found == 0 || found >= program.size()) {
        outcome = Failed(outcome, TStartFailure::PlayerMissing, win32::LastError(args.front()));
        // Windows splits the command line at its blanks; the user meant the whole path.
        if (const std::string meant = UnquotedProgramPath(text); !meant.empty())
            outcome.Detail = "a path with blanks needs double quotes in KELDRIN_PLAYER: \"" + meant + "\"";
        return outcome;
    }
    program.resize(found);
    const DWORD attributes = GetFileAttributesW(program.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Failed(outcome, TStartFailure::PlayerNotExecutable,
                      TStatus::Fail(static_cast<int>(ERROR_ACCESS_DENIED), args.front()));
    for (std::string& word : ParameterWords(request.Parameters))
        args.push_back(std::move(word));
    std::wstring line;
    AppendQuoted(line, program);
    for (std::size_t i = 1; i < args.size(); ++i)
        AppendQuoted(line, Wide(args[i]));

    THandleOwner log;
    outcome.LogFile = CreateStartLog(log, environment);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    THandleOwner nul(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherit, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(request.ShowCmd);
    startup.hStdInput = nul.Get();
    startup.hStdOutput = nul.Get();
    startup.hStdError = log ? log.Get() : nul.Get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_NEW_PROCESS_GROUP | DETACHED_PROCESS, nullptr,
                        WidePath(request.Directory).c_str(), &startup, &process)) {
        const DWORD error = GetLastError();
        outcome.Status = TStatus::Fail(static_cast<int>(error), win32::Utf8(program));
        outcome.Failure = FailureOf(error) == TStartFailure::FolderMissing ? TStartFailure::FolderMissing
                                                                           : TStartFailure::ExecFailed;
        if (outcome.Failure == TStartFailure::FolderMissing)
            outcome.Status.Path = request.Directory;
        return outcome;
    }
    // Not waited for: Windows keeps no zombie of a process whose handles are closed.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return outcome;
}

} // namespace

TStartOutcome StartProgram(const TShellRequest& request, const TEnvironment& environment) {
    TStartOutcome outcome;
    if (const auto player = environment.Get("KELDRIN_PLAYER")) {
        // Split as Windows splits a command line (C:\Games\player.exe needs no quotes, a path with
        // blanks takes double quotes), not by a shell's rules.
        auto words = CommandLineWords(*player);
        if (words.empty())
            return Failed(outcome, TStartFailure::PlayerMissing, TStatus::Fail(TErrorKind::NotFound, {}));
        if (!DirectoryExists(request.Directory))
            return Failed(outcome, TStartFailure::FolderMissing,
                          TStatus::Fail(TErrorKind::NotFound, request.Directory));
        return StartPlayer(request, environment, std::move(words), *player);
    }
    outcome.Player = ExtractFileName(request.File);
    if (!DirectoryExists(request.Directory))
        return Failed(outcome, TStartFailure::FolderMissing,
                      TStatus::Fail(TErrorKind::NotFound, request.Directory));
    // The shell's own boxes stay away: the caller reports every failure in its own words.
    const std::wstring verb = Wide(request.Verb), file = WidePath(request.File),
                       parameters = Wide(request.Parameters), directory = WidePath(request.Directory);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC | SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = verb.c_str();
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpDirectory = directory.c_str();
    info.nShow = request.ShowCmd;
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const BOOL started = ShellExecuteExW(&info);
    const DWORD error = started ? 0 : GetLastError();
    if (SUCCEEDED(com))
        CoUninitialize();
    if (!started) {
        const TStartFailure failure = FailureOf(error);
        return Failed(outcome, failure,
                      TStatus::Fail(static_cast<int>(error), failure == TStartFailure::FolderMissing
                                                                 ? request.Directory
                                                                 : request.File));
    }
    if (info.hProcess)
        CloseHandle(info.hProcess);
    return outcome;
}

} // namespace keldrin
