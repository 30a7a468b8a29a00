// Unicode text: case folding and NFKC, as EasyRPG's web player looks its files up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keldrin {

// The text in lower case (the root locale's full case mapping) and then in Unicode's compatibility
// composition (NFKC): the form in which EasyRPG's web player looks its files up. nullopt when the text
// is no UTF-8 or this system has no Unicode library to ask.
std::optional<std::string> LowerCaseNfkc(std::string_view utf8);

} // namespace keldrin
