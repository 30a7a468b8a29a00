#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/PeFile.h"

namespace fs = std::filesystem;

namespace keldrin::test {

TTempDir::TTempDir() {
    std::string pattern = (fs::temp_directory_path() / "keldrin-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    FPath = pattern;
}

TTempDir::~TTempDir() {
    std::error_code ec;
    // Tests take rights away; give them back so that everything can be removed.
    for (auto it = fs::recursive_directory_iterator(FPath, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(FPath, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(FPath, ec);
}

std::string TTempDir::operator/(std::string_view relative) const {
    return FPath + "/" + std::string(relative);
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void MakeDirs(const std::string& path) {
    fs::create_directories(path);
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

int RunUnprivileged(const std::function<int()>& fn) {
    if (geteuid() != 0)
        return fn();
    const pid_t pid = fork();
    if (pid == 0) {
        constexpr uid_t Nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0)
            _exit(255);
        _exit(fn());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

int RunInChild(const std::function<int()>& fn) {
    const pid_t pid = fork();
    if (pid == 0)
        _exit(fn());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const TCodePage& Cp1252() {
    static const TCodePage cp(1252);
    return cp;
}

std::string MakeProject(const std::string& path, std::string_view ini) {
    MakeDirs(path);
    WriteFile(path + "/RPG_RT.ini", ini);
    return path;
}

std::vector<std::uint8_t> Fixture(const std::string& name) {
    const std::string text = ReadFile(std::string(KELDRIN_FIXTURES) + "/exe/" + name);
    return {text.begin(), text.end()};
}

std::string GitLfsPointer() {
    return "version http://git-media.io/v/2\n"
           "oid sha256:4d7a214614ab2935c943f9e0ff69d22eadbb8f32b1258daaa5e2ca24d17e2393\n"
           "size 1032704\n";
}

std::string GameExecutable() {
    const auto bytes = Fixture("icons.exe");
    return std::string(bytes.begin(), bytes.end());
}

std::vector<TIcoImage> IcoImages(const std::vector<std::uint8_t>& ico) {
    std::vector<TIcoImage> images;
    for (std::size_t i = 0; i < pe::Get16(&ico[4]); ++i) {
        const std::uint8_t* e = &ico[6 + 16 * i];
        const std::uint32_t size = pe::Get32(e + 8), offset = pe::Get32(e + 12);
        images.push_back({e[0] ? e[0] : 256, e[1] ? e[1] : 256, pe::Get16(e + 6),
                          std::vector<std::uint8_t>(ico.begin() + offset, ico.begin() + offset + size)});
    }
    return images;
}

} // namespace keldrin::test
