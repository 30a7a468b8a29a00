// The walk through Windows' own listing (FindFirstFileExW with the basic information and large fetches),
// which gives each entry's kind and size with its name: no file is opened, except links.
#include "platform/FolderWalk.h"

#include <vector>

#include "platform/FileIo_win32.h"
#include "platform/FileSystem.h"
#include "platform/WideApi_win32.h"

namespace keldrin {

namespace {

struct TRules {
    std::string_view Pattern;
    bool WantSizes;
    std::string_view Marked;
};

struct TPending {
    std::string Path;
    bool Marked; // its own name and those of all folders above it match the marked pattern
};

void ListLevel(const TPending& level, const TRules& rules, TWalkResult& result,
               std::vector<TPending>& stack) {
    WIN32_FIND_DATAW data;
    const HANDLE find =
        FindFirstFileExW(win32::WidePath(IncludeTrailingPathDelimiter(level.Path) + "*").c_str(),
                         FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return; // a folder that cannot be read adds nothing
    const bool matchAll = rules.Pattern == "*";
    std::vector<TPending> below;
    do {
        const std::wstring_view wideName(data.cFileName);
        if (wideName == L"." || wideName == L"..")
            continue;
        const std::string name = win32::Utf8(wideName);
        if (!matchAll && !MatchesWildcard(name, rules.Pattern))
            continue;
        const bool markedName = level.Marked && MatchesWildcard(name, rules.Marked);
        const std::string path = IncludeTrailingPathDelimiter(level.Path) + name;
        std::int64_t size = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) |
                                                      data.nFileSizeLow);
        if (win32::IsLinkEntry(data)) {
            // A link is measured through to its target; a link to a folder is never entered.
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            TFileStamp stamp;
            TStatus status;
            size =
                win32::OpenRegularFile(path, stamp, status) ? stamp.Size : 0; // a dangling link still counts
        } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            below.push_back({path, markedName});
            continue;
        }
        ++result.Files;
        if (markedName)
            ++result.Marked;
        if (rules.WantSizes)
            result.Bytes += size;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    // Depth-first in listing order: the first subfolder is walked next.
    stack.insert(stack.end(), std::make_move_iterator(below.rbegin()), std::make_move_iterator(below.rend()));
}

} // namespace

TWalkResult WalkFolder(const std::string& dir, std::string_view pattern, bool wantSizes,
                       std::string_view marked) {
    TWalkResult result;
    const TRules rules{pattern, wantSizes, marked};
    // An explicit stack, so the depth of a tree is bounded by nothing but memory.
    std::vector<TPending> stack{{ExcludeTrailingPathDelimiter(dir), !marked.empty()}};
    while (!stack.empty()) {
        const TPending level = std::move(stack.back());
        stack.pop_back();
        ListLevel(level, rules, result, stack);
    }
    return result;
}

} // namespace keldrin
