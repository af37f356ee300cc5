/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page of the thread or the system, with
 * UTF-16 as the middle step. The converters that fill a caller's buffer measure first and write
 * only when the result and its terminator fit; otherwise they report failure and leave an empty
 * string in a usable buffer. The strict converter also refuses malformed input and characters the
 * code page lacks.
 */
#include "ZCodeConv.h"

#include <windows.h>

#include <climits>
#include <cstdint>
#include <new>
#include <vector>

namespace {
// UTF-16 of a zero-terminated multibyte text, terminator included; empty on failure.
std::vector<wchar_t> ToWide(UINT cp, const char* text)
{
    int n = MultiByteToWideChar(cp, 0, text, -1, nullptr, 0);
    if (n <= 0) return {};
    std::vector<wchar_t> w(static_cast<size_t>(n));
    if (MultiByteToWideChar(cp, 0, text, -1, w.data(), n) <= 0) return {};
    return w;
}

// Converts zero-terminated UTF-16 into out (size bytes); 1 when it fitted.
int FromWide(UINT cp, const wchar_t* wide, char* out, size_t size)
{
    int need = WideCharToMultiByte(cp, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // `need` counts the terminator: three ASCII letters need 4 bytes, so a size of 3 gives 0 with
    // nothing written.
    if (need <= 0 || static_cast<size_t>(need) > size) return 0;
    // The API takes an int; a size such as SIZE_MAX is cut to INT_MAX so that it does not turn
    // negative.
    int limit = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    return WideCharToMultiByte(cp, 0, wide, -1, out, limit, nullptr, nullptr) > 0 ? 1 : 0;
}

int Convert(UINT from, UINT to, const char* in, char* out, size_t size)
{
    if (!out || size == 0) return 0;
    // The output is emptied before the input is read, so the two must not share a buffer.
    out[0] = '\0';
    if (!in) return 0;
    std::vector<wchar_t> w = ToWide(from, in);
    // An empty input text does not end here: its vector still holds the terminator, and the
    // conversion succeeds.
    if (w.empty()) return 0;
    if (FromWide(to, w.data(), out, size)) return 1;
    out[0] = '\0';
    return 0;
}
}  // namespace

int ConvUTFtoSJIS(const char* utf8, char* out, size_t size)
{
    return Convert(CP_UTF8, CP_THREAD_ACP, utf8, out, size);
}

int ConvSJIStoUTF(const char* ansi, char* out, size_t size)
{
    return Convert(CP_THREAD_ACP, CP_UTF8, ansi, out, size);
}

int ConvUTF16toSJIS(const char* wide, char* out, size_t size)
{
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!wide) return 0;
    // The text may not be aligned for wchar_t; copy it to aligned storage.
    std::vector<wchar_t> w;
    // Builds each unit low byte first: 0x42 0x30 becomes 0x3042. Only a whole zero unit ends the
    // text, as a single zero byte is part of units such as 0x41 0x00.
    for (const char* p = wide;; p += 2) {
        wchar_t c = static_cast<wchar_t>(static_cast<unsigned char>(p[0]) |
                                         (static_cast<unsigned char>(p[1]) << 8));
        w.push_back(c);
        if (c == 0) break;
    }
    if (FromWide(CP_THREAD_ACP, w.data(), out, size)) return 1;
    out[0] = '\0';
    return 0;
}

// These forms have no size to check and drop the result, so the caller must provide room for the
// whole converted text and its terminator.
void ConvUTFtoSJIS(char* utf8, char* out) { ConvUTFtoSJIS(utf8, out, SIZE_MAX); }
void ConvSJIStoUTF(char* ansi, char* out) { ConvSJIStoUTF(ansi, out, SIZE_MAX); }
void ConvUTF16toSJIS(char* wide, char* out) { ConvUTF16toSJIS(wide, out, SIZE_MAX); }

std::wstring StringToTChar(const std::string& utf8)
{
    if (utf8.empty()) return std::wstring();
    // The length is passed explicitly, so zero bytes inside the text are kept and n counts no
    // terminator. The API rejects a length of 0, hence the test for empty text above.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
    return w;
}

// Uses the system code page, not the thread's. The caller frees the result with delete[]; null
// means null input, a failed conversion or no memory.
wchar_t* AnsiToWideDup(const char* ansi)
{
    if (!ansi) return nullptr;
    int n = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    if (n <= 0) return nullptr;
    wchar_t* w = new (std::nothrow) wchar_t[static_cast<size_t>(n)];
    if (!w) return nullptr;
    if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, w, n) <= 0) {
        delete[] w;
        return nullptr;
    }
    return w;
}

bool WideToAnsiCopy(const wchar_t* wide, char* out, size_t size)
{
    if (!out || size == 0) return false;
    out[0] = '\0';
    if (!wide) return false;
    if (FromWide(CP_ACP, wide, out, size)) return true;
    out[0] = '\0';
    return false;
}

namespace {
// Characters of the JIS X 0208 mapping used outside Windows, and the code page 932
// character that stands for the same JIS code.
wchar_t ShiftJisTwin(wchar_t c)
{
    switch (c) {
    case 0x301C: return 0xFF5E;  // wave dash -> fullwidth tilde
    case 0x2016: return 0x2225;  // double vertical line -> parallel to
    case 0x2212: return 0xFF0D;  // minus sign -> fullwidth hyphen-minus
    case 0x2014: return 0x2015;  // em dash -> horizontal bar
    case 0x00A2: return 0xFFE0;  // cent sign
    case 0x00A3: return 0xFFE1;  // pound sign
    case 0x00AC: return 0xFFE2;  // not sign
    case 0x00A6: return 0xFFE4;  // broken bar
    default: return c;
    }
}
}  // namespace

int ConvUTFtoSJISStrict(const char* utf8, char* out, size_t size)
{
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (!utf8) return 0;
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, nullptr, 0);
    if (n <= 0) return 0;
    std::vector<wchar_t> w(static_cast<size_t>(n));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, w.data(), n) <= 0) return 0;
    // The twins must be put in before the conversion: with best-fit mapping off, a wave dash
    // U+301C would count as missing, while U+FF5E has a code in page 932.
    for (wchar_t& c : w) c = ShiftJisTwin(c);
    BOOL defaulted = FALSE;
    int need = WideCharToMultiByte(CP_THREAD_ACP, WC_NO_BEST_FIT_CHARS, w.data(), -1, nullptr, 0, nullptr, &defaulted);
    // The measuring pass already reports a character that the code page lacks, so such a text is
    // refused before anything is written.
    if (need <= 0 || defaulted || static_cast<size_t>(need) > size) return 0;
    if (WideCharToMultiByte(CP_THREAD_ACP, WC_NO_BEST_FIT_CHARS, w.data(), -1, out, need, nullptr, &defaulted) <= 0 ||
        defaulted) {
        out[0] = '\0';
        return 0;
    }
    return 1;
}
