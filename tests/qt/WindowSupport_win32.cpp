// The editors' settings of the window's tests on Windows: the user's registry, where the editor writes
// them, with the value it held before put back afterwards.
#include "WindowSupport.h"

#include "platform/WideApi_win32.h"

namespace keldrin::test {

namespace {

constexpr const wchar_t* EditorKey = L"Software\\Enterbrain\\RPG2003";
constexpr REGSAM View = KEY_WOW64_32KEY; // the editors are 32-bit programs

// Returns nullopt when the key or the value is absent, or when the value is not a string.
std::optional<std::string> ReadProjectsFolder() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, EditorKey, 0, KEY_QUERY_VALUE | View, &key) != ERROR_SUCCESS)
        return std::nullopt;
    wchar_t value[4096];
    // The size is counted in bytes, not in characters, as RegGetValueW takes it.
    DWORD bytes = sizeof value;
    const LSTATUS status =
        RegGetValueW(key, nullptr, L"ProjectBasePath", RRF_RT_REG_SZ, nullptr, value, &bytes);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return win32::Utf8(value);
}

// A nullopt deletes the value, so a user who had none before ends with none.
void WriteProjectsFolder(const std::optional<std::string>& folder) {
    HKEY key = nullptr;
    // On failure the assertion returns from this function, so nothing is written and no key is
    // closed.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, EditorKey, 0, nullptr, 0, KEY_SET_VALUE | View, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    if (folder) {
        const std::wstring value = win32::Wide(*folder);
        // The size includes the terminating null: a value of 4 characters gives (4 + 1) * 2 = 10
        // bytes.
        EXPECT_EQ(RegSetValueExW(key, L"ProjectBasePath", 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    } else {
        RegDeleteValueW(key, L"ProjectBasePath");
    }
    RegCloseKey(key);
}

} // namespace

void TWindowTest::SetUp() {
    // The old value is read before anything is written, so TearDown can put it back.
    FOldPrefix = ReadProjectsFolder();
    MakeDirs(Projects());
    std::string folder = Projects();
    // Each '/' becomes '\\', as the editor spells the folder.
    for (auto& c : folder)
        if (c == '/')
            c = '\\';
    SetEditorsProjectsFolder(folder);
}

void TWindowTest::TearDown() {
    // Puts back the saved value, or deletes it if there was none.
    WriteProjectsFolder(FOldPrefix);
}

void TWindowTest::SetEditorsProjectsFolder(const std::string& windowsPath) {
    WriteProjectsFolder(windowsPath);
}

} // namespace keldrin::test
