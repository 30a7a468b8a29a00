#pragma once

// What the patcher's tests share: a fixture's bytes as text, and a patched copy of an executable.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "patcher/Patcher.h"
#include "patcher/Zorvane.h"

namespace keldrin::test {

inline std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

inline std::vector<std::uint8_t> Patched(const std::vector<std::uint8_t>& exe, std::int32_t language) {
    zorvane::TPatchPlan plan;
    EXPECT_EQ(zorvane::Analyse(exe, plan), ZORVANE_OK);
    return zorvane::ApplyPatch(exe, plan, language);
}

} // namespace keldrin::test
