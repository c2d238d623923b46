#include "CodePage.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <mutex>
#include <string_view>

#include "Errors.h"

namespace Raskelt {
namespace {

using TTable = std::array<char32_t, 256>;

// Owner of one iconv conversion descriptor.
class TIconv {
public:
    TIconv(const char* to, const char* from) : FHandle(iconv_open(to, from)) {
        if (FHandle == reinterpret_cast<iconv_t>(-1))
            throw TFontError(TMessage(CoreText::CodePageMissing, {{"name", from}}));
    }
    ~TIconv() { iconv_close(FHandle); }
    TIconv(const TIconv&) = delete;
    TIconv& operator=(const TIconv&) = delete;
    iconv_t Get() const { return FHandle; }

private:
    iconv_t FHandle;
};

// Decodes one byte on its own, from and back to the initial state; 0 when it is undefined or not
// a single character.
char32_t DecodeByte(const TIconv& conv, unsigned char byte) {
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[16] = {};
    char* inPtr = in;
    size_t inLeft = 1;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    if (iconv(conv.Get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
        iconv(conv.Get(), nullptr, nullptr, nullptr, nullptr);
        return 0;
    }
    // Stateful code pages (CP1258) hold back a base letter until they see what follows; a byte
    // that came out whole leaves nothing behind.
    if (sizeof(out) - outLeft != 4 &&
        iconv(conv.Get(), nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
        iconv(conv.Get(), nullptr, nullptr, nullptr, nullptr);
        return 0;
    }
    if (sizeof(out) - outLeft != 4)
        return 0;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

// CP874 (Thai) from 0x80 on, as glibc's iconv decodes it; not every iconv has this code page.
constexpr char16_t Cp874High[128] = {
    0x20AC, 0x0000, 0x0000, 0x0000, 0x0000, 0x2026, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x00A0, 0x0E01, 0x0E02, 0x0E03,
    0x0E04, 0x0E05, 0x0E06, 0x0E07, 0x0E08, 0x0E09, 0x0E0A, 0x0E0B, 0x0E0C, 0x0E0D, 0x0E0E, 0x0E0F,
    0x0E10, 0x0E11, 0x0E12, 0x0E13, 0x0E14, 0x0E15, 0x0E16, 0x0E17, 0x0E18, 0x0E19, 0x0E1A, 0x0E1B,
    0x0E1C, 0x0E1D, 0x0E1E, 0x0E1F, 0x0E20, 0x0E21, 0x0E22, 0x0E23, 0x0E24, 0x0E25, 0x0E26, 0x0E27,
    0x0E28, 0x0E29, 0x0E2A, 0x0E2B, 0x0E2C, 0x0E2D, 0x0E2E, 0x0E2F, 0x0E30, 0x0E31, 0x0E32, 0x0E33,
    0x0E34, 0x0E35, 0x0E36, 0x0E37, 0x0E38, 0x0E39, 0x0E3A, 0x0000, 0x0000, 0x0000, 0x0000, 0x0E3F,
    0x0E40, 0x0E41, 0x0E42, 0x0E43, 0x0E44, 0x0E45, 0x0E46, 0x0E47, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B,
    0x0E4C, 0x0E4D, 0x0E4E, 0x0E4F, 0x0E50, 0x0E51, 0x0E52, 0x0E53, 0x0E54, 0x0E55, 0x0E56, 0x0E57,
    0x0E58, 0x0E59, 0x0E5A, 0x0E5B, 0x0000, 0x0000, 0x0000, 0x0000,
};

// CP1252 (Western) from 0x80 to 0x9F, as glibc's iconv decodes it; from 0xA0 on it is Latin-1.
// The default code page, built in so that a conversion need not open iconv.
constexpr char16_t Cp1252Controls[32] = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x0000, 0x017D, 0x0000, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,
};

TTable BuildTable(TCharset charset) {
    const std::string_view codePage = CharsetInfo(charset).CodePage;
    if (codePage == "CP874" || codePage == "CP1252") {
        TTable table{};
        for (int byte = 1; byte < 256; ++byte)
            table[byte] = byte < 0x80           ? static_cast<char32_t>(byte)
                          : codePage == "CP874" ? Cp874High[byte - 0x80]
                          : byte < 0xA0         ? Cp1252Controls[byte - 0x80]
                                                : static_cast<char32_t>(byte);
        return table;
    }
    TIconv conv("UTF-32LE", CharsetInfo(charset).CodePage);
    TTable table{};
    for (int byte = 1; byte < 256; ++byte)
        table[byte] = DecodeByte(conv, static_cast<unsigned char>(byte));
    return table;
}

} // namespace

std::string CodeText(int code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(code));
    return text;
}

char32_t DecodeChar(TCharset charset, int code) {
    static std::mutex Lock;
    static std::array<std::optional<TTable>, 16> Tables;
    auto index = static_cast<size_t>(charset);
    std::lock_guard<std::mutex> guard(Lock);
    if (!Tables.at(index))
        Tables[index] = BuildTable(charset);
    return (*Tables[index])[static_cast<unsigned>(code) & 0xFFu];
}

} // namespace Raskelt
