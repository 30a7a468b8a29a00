/*
 * Helpers for the tests: a temporary folder that deletes itself, UTF-8 path conversion, small file
 * and folder utilities, fixture readers, and builders of game data. Every helper that touches the
 * file system goes through ToPath and FromPath, so that UTF-8 names reach std::filesystem
 * unchanged. MakeGameOfMaps and the lcfdata functions write the same encoding: numbers in 7-bit
 * groups, chunks as id, size and data, and record lists with a zero byte after each record's
 * chunks.
 */
#include "TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <atomic>
#include <cstdio>
#include <random>

#include "formats/PeFile.h"

namespace fs = std::filesystem;

namespace keldrin::test {

// Builds the path from a u8string, so the bytes are read as UTF-8 and not in the narrow code page.
fs::path ToPath(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// The reverse of ToPath: the path's UTF-8 bytes as a std::string.
std::string FromPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// The random number and the process-wide counter make the name. create_directory returns false on
// a name that already exists, so that name is skipped. After 100 failed tries it throws.
TTempDir::TTempDir() {
    // A new name of our own; a name taken by another run is tried again.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path path = fs::temp_directory_path() /
                              ("keldrin-test-" + std::to_string(random()) + "-" + std::to_string(++counter));
        std::error_code ec;
        if (fs::create_directory(path, ec)) {
            FPath = FromPath(path);
            return;
        }
    }
    throw std::runtime_error("no temporary folder could be made");
}

// Errors are collected in ec and ignored, so the destructor never throws.
TTempDir::~TTempDir() {
    std::error_code ec;
    // Tests take rights away; give them back so that everything can be removed.
    for (auto it = fs::recursive_directory_iterator(ToPath(FPath),
                                                    fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(ToPath(FPath), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(ToPath(FPath), ec);
}

// Always joins with '/'. For example, a folder "/tmp/k" and "a/b.txt" give "/tmp/k/a/b.txt".
std::string TTempDir::operator/(std::string_view relative) const {
    return FPath + "/" + std::string(relative);
}

// Truncates an existing file. A failed open or write leaves the stream failed and throws.
void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(ToPath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Binary, so the bytes come back exactly as written.
std::string ReadFile(const std::string& path) {
    std::ifstream in(ToPath(path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each entry's path is cut after `root`'s length, so the leading separator stays. A file "a.txt"
// holding "hi" gives "/a.txt hi"; a folder "Sub" gives "/Sub/". Sorting makes the result
// independent of the order the iterator visits entries.
std::vector<std::string> FolderTree(const std::string& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(ToPath(root)))
        files.push_back(FromPath(entry.path()).substr(root.size()) +
                        (entry.is_directory() ? "/" : " " + ReadFile(FromPath(entry.path()))));
    std::sort(files.begin(), files.end());
    return files;
}

// Each file gets the single byte "x".
void CompleteGame2000(const std::string& game) {
    for (const char* file : {"FaceSet/Gone.png", "Backdrop/Castle.png", "CharSet/People2.png",
                             "CharSet/Monster1.png", "Sound/Hit.wav", "Picture/Bad\x81.png"})
        WriteFile(game + "/" + file, "x");
}

void MakeDirs(const std::string& path) {
    fs::create_directories(ToPath(path));
}

// create_directories accepts folders that exist. overwrite_existing lets a later name that differs
// only in case replace the earlier file.
void CopyTree(const std::string& from, const std::string& to) {
    const fs::path source = ToPath(from), target = ToPath(to);
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path copy = target / entry.path().lexically_relative(source);
        if (entry.is_directory())
            fs::create_directories(copy);
        else
            fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
    }
}

// symlink_status does not follow links, so a dangling link still counts. On an error the status is
// unknown, and the result is false.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(ToPath(path), ec));
}

std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(ToPath(dir)))
        names.push_back(FromPath(entry.path().filename()));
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

namespace {
// Seven bits per byte, most significant group first, with the high bit set on all but the last
// byte. For example, 300 gives 0x82 0x2C.
std::string Vint(std::uint32_t n) {
    std::string groups(1, static_cast<char>(n & 0x7F));
    for (n >>= 7; n; n >>= 7)
        groups.insert(groups.begin(), static_cast<char>((n & 0x7F) | 0x80));
    return groups;
}
std::string Chunk(std::uint32_t id, const std::string& data) {
    return Vint(id) + Vint(static_cast<std::uint32_t>(data.size())) + data;
}
std::string LcfString(const std::string& text) {
    return Vint(static_cast<std::uint32_t>(text.size())) + text;
}
} // namespace

// The tree holds a root record 0 and one record per map, then a count and the ids 0..maps in
// order. Each map file is written as an empty unit, for example "/Map0007.lmu" for id 7.
std::string MakeGameOfMaps(const std::string& path, int maps, int huge) {
    MakeProject(path);
    std::string tree = LcfString("LcfMapTree") + Vint(static_cast<std::uint32_t>(maps + 1));
    tree += Vint(0) + Chunk(0x01, "Game") + Chunk(0x04, Vint(0)) + '\0';
    std::string order = Vint(0);
    for (int id = 1; id <= maps; ++id) {
        tree += Vint(static_cast<std::uint32_t>(id)) + Chunk(0x01, "Map") + Chunk(0x02, Vint(0)) +
                Chunk(0x04, Vint(1)) + '\0';
        order += Vint(static_cast<std::uint32_t>(id));
        char name[16];
        std::snprintf(name, sizeof name, "/Map%04d.lmu", id);
        WriteFile(path + name, LcfString("LcfMapUnit") + '\0');
        // 200u << 20 is 209,715,200 bytes. resize_file extends the file without writing data.
        if (id == huge)
            std::filesystem::resize_file(ToPath(path + name), 200u << 20);
    }
    tree += Vint(static_cast<std::uint32_t>(maps + 1)) + order + Vint(1) + Chunk(0x01, Vint(1)) +
            Chunk(0x02, Vint(5)) + Chunk(0x03, Vint(5)) + '\0';
    WriteFile(path + "/RPG_RT.lmt", tree);
    return path;
}

// Read from the exe folder under the path the KELDRIN_FIXTURES macro gives.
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

// ICO layout: the image count at byte 4, then 16-byte entries from byte 6. An entry's width or
// height byte of 0 means 256. The entry holds the bit count at +6, the data size at +8 and the
// data offset at +12.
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

namespace keldrin::test::lcfdata {

// Negative values wrap through uint32. For example, -1 becomes 0xFFFFFFFF and is written as five
// bytes: 0x8F 0xFF 0xFF 0xFF 0x7F.
std::string Int(std::int64_t value) {
    auto n = static_cast<std::uint32_t>(value);
    std::string out(1, static_cast<char>(n & 0x7F));
    while (n >>= 7)
        out.insert(out.begin(), static_cast<char>((n & 0x7F) | 0x80));
    return out;
}

std::string Chunk(int id, std::string_view data) {
    return Int(id) + Int(static_cast<std::int64_t>(data.size())) + std::string(data);
}

std::string Chunk(int id, std::int64_t value) {
    return Chunk(id, Int(value));
}

// A count, then each record's id and chunks, with a zero byte after each record.
std::string Records(const std::vector<std::pair<int, std::string>>& records) {
    std::string out = Int(static_cast<std::int64_t>(records.size()));
    for (const auto& [id, chunks] : records)
        out += Int(id) + chunks + '\0';
    return out;
}

// The code, Int(0), the text with its length, then the parameter count and each parameter.
std::string Command(int code, std::string_view text, const std::vector<std::int64_t>& parameters) {
    std::string out = Int(code) + Int(0) + Int(static_cast<std::int64_t>(text.size())) + std::string(text) +
                      Int(static_cast<std::int64_t>(parameters.size()));
    for (const std::int64_t parameter : parameters)
        out += Int(parameter);
    return out;
}

// Appends Command(0, "") after the given commands to end the list.
std::string Commands(const std::vector<std::string>& commands) {
    std::string out;
    for (const std::string& command : commands)
        out += command;
    return out + Command(0, "");
}

// The header goes in with its length in front, then the chunks unchanged.
std::string File(std::string_view header, std::string_view chunks) {
    return Int(static_cast<std::int64_t>(header.size())) + std::string(header) + std::string(chunks);
}

} // namespace keldrin::test::lcfdata
