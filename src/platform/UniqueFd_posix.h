// Owners of POSIX descriptors, folder listings and streams, closed at the end of their scope.
#pragma once

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace keldrin {

// Owns one file descriptor of the POSIX side and closes it at the end of its scope, also when an
// exception passes.
class TUniqueFd {
public:
    TUniqueFd() = default;
    explicit TUniqueFd(int fd) : FFd(fd) {}
    ~TUniqueFd() { Close(); }
    TUniqueFd(TUniqueFd&& other) noexcept : FFd(other.Release()) {}
    TUniqueFd& operator=(TUniqueFd&& other) noexcept {
        if (this != &other) {
            Close();
            FFd = other.Release();
        }
        return *this;
    }
    TUniqueFd(const TUniqueFd&) = delete;
    TUniqueFd& operator=(const TUniqueFd&) = delete;

    explicit operator bool() const { return FFd >= 0; }
    int Get() const { return FFd; }
    int Release() {
        const int fd = FFd;
        FFd = -1;
        return fd;
    }
    // Gives close's result, so that a write's last error is not lost; -1 stays closed either way.
    int Close() {
        if (FFd < 0)
            return 0;
        const int result = ::close(FFd);
        FFd = -1;
        return result;
    }

private:
    int FFd = -1;
};

// A folder listing (DIR*) and an open stream (FILE*), closed at the end of their scope.
struct TCloseDir {
    void operator()(DIR* dir) const { closedir(dir); }
};
using TUniqueDir = std::unique_ptr<DIR, TCloseDir>;
struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TUniqueFile = std::unique_ptr<std::FILE, TCloseFile>;

// A listing of the folder `name` relative to dirFd (AT_FDCWD for a path) with a descriptor of its own,
// so that reading it moves no other handle's position; null when it cannot be opened.
inline TUniqueDir OpenListing(int dirFd, const char* name) {
    TUniqueFd fd(openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        return nullptr;
    DIR* dir = fdopendir(fd.Get());
    if (dir)
        fd.Release(); // the listing owns it now
    return TUniqueDir(dir);
}

} // namespace keldrin
