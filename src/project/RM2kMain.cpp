#include "project/RM2kMain.h"

namespace keldrin {

std::string LoadStr(int id) {
    switch (id) {
    case SInvalidPath: return "Directory does not contain an RM2k project.";
    case SInFolder: return "In folder";
    case SNoDatabase: return "<no database found>";
    case SUnitB: return "B";
    case SUnitKB: return "kB";
    case SUnitMB: return "MB";
    case SUnitGB: return "GB";
    case SUnitTB: return "TB";
    default: return {};
    }
}

ERM2kInvalidPath::ERM2kInvalidPath() : std::runtime_error(LoadStr(SInvalidPath)) {}

} // namespace keldrin
