#pragma once

#include <stdexcept>
#include <string>

namespace keldrin {

// The program's string table: ids and English texts. Fetch a text with LoadStr at each use.
enum TStringId : int {
    SInvalidPath = 65077,
    SInFolder = 65080,
    SNoDatabase = 65079,
    SUnitB = 65072,
    SUnitKB = 65073,
    SUnitMB = 65074,
    SUnitGB = 65075,
    SUnitTB = 65076,
};

// The text of an id; "" for an unknown id.
std::string LoadStr(int id);

// Raised when an invalid project record is asked for anything.
class ERM2kInvalidPath : public std::runtime_error {
public:
    ERM2kInvalidPath();
};

} // namespace keldrin
