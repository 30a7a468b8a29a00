// The helpers of Windows' wide API that every Windows file shares: UTF-16 texts, long paths, handles, errors.
#pragma once

// What every Windows file of the platform layer shares: our texts are UTF-8, Windows' wide APIs take
// UTF-16, and a handle is closed at the end of its scope.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/Status.h"

namespace keldrin {
class TEnvironment;
}

namespace keldrin::win32 {

// UTF-8 to UTF-16; malformed bytes become U+FFFD (no path of ours holds any).
std::wstring Wide(std::string_view utf8);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view wide);

// A path of ours as Windows' wide APIs take it: '/' turned into '\', and an absolute path longer than
// the old limit of 260 characters given the "\\?\" form, which lifts the limit (that form takes no '/',
// no "." and no "..", so the path is made full first).
std::wstring WidePath(std::string_view utf8Path);

// Makes the folder and every missing folder above it; false when one cannot be made.
bool MakeFolders(const std::string& path);

// The status of the last failed call of this thread (GetLastError), for the path.
TStatus LastError(std::string path);

// Owns a handle and closes it at the end of its scope. INVALID_HANDLE_VALUE and null both mean none.
class THandleOwner {
public:
    THandleOwner() = default;
    explicit THandleOwner(HANDLE handle) : FHandle(handle) {}
    ~THandleOwner() { Close(); }
    THandleOwner(THandleOwner&& other) noexcept : FHandle(other.Release()) {}
    THandleOwner& operator=(THandleOwner&& other) noexcept {
        if (this != &other) {
            Close();
            FHandle = other.Release();
        }
        return *this;
    }
    THandleOwner(const THandleOwner&) = delete;
    THandleOwner& operator=(const THandleOwner&) = delete;

    explicit operator bool() const { return FHandle != nullptr && FHandle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return FHandle; }
    HANDLE Release() {
        HANDLE handle = FHandle;
        FHandle = INVALID_HANDLE_VALUE;
        return handle;
    }
    void Close() {
        if (*this)
            CloseHandle(FHandle);
        FHandle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE FHandle = INVALID_HANDLE_VALUE;
};

// A known folder of the user (FOLDERID_LocalAppData, ...) as UTF-8; "" when Windows has none.
std::string KnownFolder(const GUID& id);
// This program's folder of the user's local data (journals, start logs): LOCALAPPDATA's keldrin, else the
// known folder's; "" when there is none.
std::string UserDataFolder(const TEnvironment& environment);

// Nanoseconds since 1970 of a FILETIME (which counts 100 ns steps since 1601), as the other system's
// stamps count them, so that portable code may read them as a time (before 1970, negative).
inline std::int64_t FileTimeNs(std::int64_t ticks) {
    constexpr std::int64_t TicksTo1970 = 116444736000000000;
    return (ticks - TicksTo1970) * 100;
}
inline std::int64_t FileTimeNs(const FILETIME& time) {
    return FileTimeNs(static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                                time.dwLowDateTime));
}

} // namespace keldrin::win32
