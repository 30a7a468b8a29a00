// Feeds arbitrary bytes to the patcher's analysis and, when it accepts them, patches them. A patched
// file must read as a PE32 executable again, be recognised as patched, and keep every original byte
// outside the headers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "patcher/Zorvane.h"
#include "patcher/Patcher.h"

using namespace keldrin;
using namespace keldrin::zorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    TPatchPlan plan;
    if (Analyse(file, plan) != ZORVANE_OK)
        return 0;
    const auto patched = ApplyPatch(file, plan, size % 2 == 0 ? ZORVANE_GERMAN : ZORVANE_ENGLISH);
    TPatchPlan again;
    if (patched.size() < size || Analyse(patched, again) != ZORVANE_ALREADY_PATCHED)
        std::abort();
    const std::size_t headersEnd = plan.Headers.SizeOfHeaders;
    if (std::memcmp(patched.data() + headersEnd, data + headersEnd, size - headersEnd) != 0)
        std::abort();
    return 0;
}
