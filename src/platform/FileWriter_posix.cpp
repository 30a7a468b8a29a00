#include "platform/FileWriter.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"

namespace keldrin {

namespace {

std::string FolderOf(const std::string& path) {
    const std::string dir = ExtractFilePath(path);
    return dir.empty() ? std::string(".") : ExcludeTrailingPathDelimiter(dir);
}

// The file a write lands in: a link is followed, so that the link itself stays a link.
std::string WriteTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved))
            return resolved;
    }
    return path;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t CurrentUmask() {
    // umask() can only be read by setting it; /proc tells without a change.
    if (FILE* f = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Umask: %o", &mask) == 1) {
                std::fclose(f);
                return static_cast<mode_t>(mask);
            }
        std::fclose(f);
    }
    return 022;
}

bool WriteInPlace(const std::string& path, std::string_view data) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, data) && ftruncate(fd, static_cast<off_t>(data.size())) == 0 && fsync(fd) == 0;
    return close(fd) == 0 && ok;
}

} // namespace

TWritableFile ProbeWritableFile(const std::string& path) {
    const std::string target = WriteTarget(path);
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return TWritableFile::Refused;
        // The read-only attribute: no write bit at all. Root passes access(W_OK) on such a file, and a
        // rename over it would succeed, so the bits are tested too.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(target.c_str(), W_OK) != 0)
            return TWritableFile::Refused;
        return TWritableFile::Exists;
    }
    if (errno != ENOENT)
        return TWritableFile::Refused;
    const std::string folder = FolderOf(target);
    if (!DirectoryExists(folder) || access(folder.c_str(), W_OK | X_OK) != 0)
        return TWritableFile::Refused;
    return TWritableFile::Missing;
}

bool ReplaceFileContents(const std::string& path, std::string_view data, TReplaceMode mode) {
    const std::string target = WriteTarget(path);
    struct stat old {};
    const bool existed = stat(target.c_str(), &old) == 0;
    const std::string folder = FolderOf(target);
    std::string temp = IncludeTrailingPathDelimiter(folder) + "." + ExtractFileName(target) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return existed && (errno == EACCES || errno == EPERM) && mode == TReplaceMode::AllowInPlace &&
               WriteInPlace(target, data);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    bool ok = WriteAll(fd, data);
    if (existed) {
        ok = ok && fchmod(fd, old.st_mode & 07777) == 0;
        if (fchown(fd, old.st_uid, old.st_gid) != 0) {
            // Only root may give a file away; an ordinary user keeps the file as its own.
        }
    } else {
        ok = ok && fchmod(fd, 0666 & ~CurrentUmask()) == 0;
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    // The new name must reach the disk too before the change counts as done.
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

} // namespace keldrin
