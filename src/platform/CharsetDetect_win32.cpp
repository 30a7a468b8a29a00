// Windows' own detector of text encodings (MLang's DetectInputCodepage), named as the detector of the
// Linux build names its answers, so the code page guess reads both alike.
#include "platform/CharsetDetect.h"

#include <objbase.h>

#include <algorithm>

#include <mlang.h>

#include "platform/WideApi_win32.h"

namespace keldrin {

namespace {

// MLang's class and interface, which MinGW's import libraries do not define.
constexpr CLSID ClassMultiLanguage = {
    0x275c23e2, 0x3747, 0x11d0, {0x9f, 0xea, 0x00, 0xaa, 0x00, 0x3f, 0x86, 0x46}};
constexpr IID InterfaceMultiLanguage2 = {
    0xdccfc164, 0x2b38, 0x11d2, {0xb7, 0xec, 0x00, 0xc0, 0x4f, 0x8f, 0x5d, 0x9a}};

std::string CharsetOfCodePage(UINT codePage) {
    switch (codePage) {
    case 932:
        return "SHIFT_JIS";
    case 936:
        return "GBK";
    case 949:
        return "UHC";
    case 950:
        return "BIG5";
    case 20127:
        return "ASCII";
    case 65001:
        return "UTF-8";
    default:
        break;
    }
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
        return "WINDOWS-" + std::to_string(codePage);
    return {};
}

} // namespace

std::string DetectCharset(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF)
        return {};
    const HRESULT init = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    std::string charset;
    IMultiLanguage2* detector = nullptr;
    if (SUCCEEDED(CoCreateInstance(ClassMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, InterfaceMultiLanguage2,
                                   reinterpret_cast<void**>(&detector)))) {
        std::string text(bytes);
        INT size = static_cast<INT>(text.size());
        DetectEncodingInfo found[8] = {};
        INT count = 8;
        if (detector->DetectInputCodepage(MLDETECTCP_NONE, 0, text.data(), &size, found, &count) == S_OK &&
            count > 0) {
            // The most confident answer first, as the detector ranks them.
            const auto best = std::max_element(found, found + count, [](const auto& a, const auto& b) {
                return a.nConfidence < b.nConfidence;
            });
            charset = CharsetOfCodePage(best->nCodePage);
        }
        detector->Release();
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    return charset;
}

} // namespace keldrin
