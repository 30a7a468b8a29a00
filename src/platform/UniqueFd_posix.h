#pragma once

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

} // namespace keldrin
