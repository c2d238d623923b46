#include "CodePage.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <mutex>

#include "Errors.h"

namespace Raskelt {
namespace {

using TTable = std::array<char32_t, 256>;

// Owner of one iconv conversion descriptor.
class TIconv {
public:
    TIconv(const char* to, const char* from) : FHandle(iconv_open(to, from)) {
        if (FHandle == reinterpret_cast<iconv_t>(-1))
            throw TFontError(std::string("Code page not available: ") + from);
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

TTable BuildTable(TCharset charset) {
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
