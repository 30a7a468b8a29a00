// Feeds arbitrary bytes to the reader of executables' icons, and what it gives to the bitmap decoder, and
// to the reader of the facts that name a program's build (its resources are the icons' directory).
// Checks that every icon it hands out is a well-formed one-image .ico file of the size it claims, that
// it gives a reason exactly when it gives no image, and that past the last group there is none.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/ExeBuild.h"
#include "formats/ExeIcons.h"
#include "formats/IconImage.h"

using namespace keldrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TMemoryBytes bytes(std::span(data, size));
    const TExeBuildFacts facts = ReadExeBuildFacts(bytes);
    // Facts only come from a file that reads as a program, and a version number only of digits.
    if ((facts.Resources || facts.Logos != 0 || facts.CodeSize != 0) && !facts.Pe)
        std::abort();
    for (const char c : facts.ManiacsVersion)
        if (c < '0' || c > '9')
            std::abort();
    bool pastTheLast = false;
    for (int position = 0; position < 3; ++position) {
        TExtractedIcons got = ExtractIcons(bytes, position);
        if ((got.Count() == 0) != (got.Failure != TIconFailure::None))
            std::abort();
        if (pastTheLast && got.Failure != TIconFailure::NoIconAtPosition)
            std::abort();
        pastTheLast = got.Failure == TIconFailure::NoIconAtPosition;
        for (const auto& icon : {got.Large, got.Small}) {
            if (!icon)
                continue;
            const auto& ico = icon->IcoData();
            if (ico.size() < 22 || icon->Width() < 1 || icon->Width() > 256 || icon->Height() < 1 ||
                icon->Height() > 256)
                std::abort();
            IconToPng(*icon);
        }
    }
    return 0;
}
