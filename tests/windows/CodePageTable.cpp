// Writes how this build decodes every byte of the single-byte code pages and every lead and trail pair
// of the double-byte ones, for the Windows build's test to hold against Windows' own tables.
// Lines: "CODEPAGE HEXBYTES HEXCODEPOINT", or "-" for a pair the code page leaves undefined.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/CodePage.h"

using namespace keldrin;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: keldrin_codepage_table OUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    char line[64];
    for (const int number : {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 932, 936, 949, 950}) {
        const TCodePage* codePage = CodePageByNumber(number);
        if (!codePage) {
            std::cerr << "no converter for code page " << number << '\n';
            return 1;
        }
        for (int lead = 0; lead < 256; ++lead) {
            const char first = static_cast<char>(lead);
            if (!codePage->IsLeadByte(static_cast<unsigned char>(lead))) {
                // A single byte never fails: an undefined one is mapped as Windows maps it.
                std::snprintf(line, sizeof line, "%d %02X %04X\n", number, lead,
                              static_cast<unsigned>(codePage->DecodeChar(std::string_view(&first, 1))));
                out << line;
                continue;
            }
            for (int trail = 0; trail < 256; ++trail) {
                const char pair[2] = {first, static_cast<char>(trail)};
                const auto decoded = codePage->TryDecodeChar(std::string_view(pair, 2));
                if (decoded)
                    std::snprintf(line, sizeof line, "%d %02X%02X %04X\n", number, lead, trail,
                                  static_cast<unsigned>(*decoded));
                else
                    std::snprintf(line, sizeof line, "%d %02X%02X -\n", number, lead, trail);
                out << line;
            }
        }
    }
    return out ? 0 : 1;
}
