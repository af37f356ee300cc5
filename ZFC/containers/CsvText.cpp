#include "containers/CsvText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "StringCells.h"
#include "ZSjisText.h"
#include "ZStringListX.h"

namespace csvtext {

namespace {
// Conversions go through UTF-16 a piece at a time, so a large file needs no UTF-16
// copy of the whole. No ANSI code page takes more bytes for a character than UTF-8
// does, nor more than two for a UTF-16 unit, which bounds the output.
constexpr size_t kPiece = 32 * 1024;

Text Utf8ToAnsi(const char* p, size_t n)
{
    Text out = Allocate(n);
    const size_t room = n;
    std::vector<wchar_t> wide(kPiece);
    while (n > 0) {
        size_t take = std::min(n, kPiece);
        // End the piece before a character that it would cut.
        for (int back = 0; take < n && back < 3 && take > 1 &&
                           (static_cast<unsigned char>(p[take]) & 0xC0) == 0x80;
             ++back)
            --take;
        int w = MultiByteToWideChar(CP_UTF8, 0, p, static_cast<int>(take), wide.data(),
                                    static_cast<int>(kPiece));
        int a = WideCharToMultiByte(CP_THREAD_ACP, 0, wide.data(), w, out.bytes.get() + out.size,
                                    static_cast<int>(room - out.size), nullptr, nullptr);
        out.size += static_cast<size_t>(a > 0 ? a : 0);
        p += take;
        n -= take;
    }
    return out;
}

Text Utf16ToAnsi(const char* p, size_t units)
{
    if (units > 0) {
        wchar_t first;
        std::memcpy(&first, p, 2);
        if (first == 0xFEFF) {
            p += 2;
            --units;
        }
    }
    Text out = Allocate(units * 2);
    const size_t room = units * 2;
    std::vector<wchar_t> wide(kPiece);
    while (units > 0) {
        size_t take = std::min(units, kPiece);
        std::memcpy(wide.data(), p, take * 2);
        // A high surrogate waits for its partner in the next piece.
        if (take < units && take > 1 && wide[take - 1] >= 0xD800 && wide[take - 1] <= 0xDBFF)
            --take;
        int a = WideCharToMultiByte(CP_THREAD_ACP, 0, wide.data(), static_cast<int>(take),
                                    out.bytes.get() + out.size, static_cast<int>(room - out.size),
                                    nullptr, nullptr);
        out.size += static_cast<size_t>(a > 0 ? a : 0);
        p += take * 2;
        units -= take;
    }
    return out;
}

std::wstring AnsiToWide(const std::string& s)
{
    if (s.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_THREAD_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_THREAD_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

}  // namespace

Enc EncodingOf(const char* name)
{
    if (!name) return Enc::Unknown;
    if (std::strcmp(name, "Shift-JIS") == 0) return Enc::ShiftJis;
    if (std::strcmp(name, "UTF-8") == 0) return Enc::Utf8;
    if (std::strcmp(name, "UTF-16") == 0) return Enc::Utf16;
    return Enc::Unknown;
}

Text Allocate(size_t size) { return {std::make_unique_for_overwrite<char[]>(size + 1), 0}; }

Text Decode(Text raw, Enc enc)
{
    switch (enc) {
    case Enc::Utf8: {
        size_t skip = raw.size >= 3 && std::memcmp(raw.bytes.get(), "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
        return Utf8ToAnsi(raw.bytes.get() + skip, raw.size - skip);
    }
    case Enc::Utf16: return Utf16ToAnsi(raw.bytes.get(), raw.size / 2);
    default: return raw;
    }
}

std::string Encode(const std::string& text, Enc enc)
{
    std::string bytes;
    if (enc == Enc::Utf8) {
        std::wstring w = AnsiToWide(text);
        int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
        bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
        if (n > 0)
            WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), bytes.data(), n,
                                nullptr, nullptr);
    } else if (enc == Enc::Utf16) {
        std::wstring w = L"\xFEFF" + AnsiToWide(text);
        bytes.assign(reinterpret_cast<const char*>(w.data()), w.size() * 2);
    } else {
        bytes = text;
    }
    return bytes;
}

bool Parse(char* text, size_t size, char sep, char quote, bool dropStrayQuotes,
           ZStringListXList* table)
{
    const size_t kMaxField = 259;
    ZStringListX* row = table->CreateZStringListX();
    char* r = text;  // the next byte to read
    char* const end = text + size;
    char* start = r;        // the current field's first byte
    char* w = r;            // where its next byte goes, never after r
    bool quoted = false;    // inside an enclosed field
    bool enclosed = false;  // this field was enclosed (so it counts even when empty)
    bool afterSep = false;  // a separator ended the line's last field (so one follows)
    auto endField = [&]() {
        const size_t len = static_cast<size_t>(w - start);
        if (len > kMaxField) return false;
        *w = '\0';
        ZStringTableAccess::AddKeptCell(row, start, len);
        enclosed = false;
        return true;
    };
    // The bytes that need a decision; every other byte belongs to the field as it is.
    bool decides[256] = {};
    for (int b = 0; b < 256; ++b)
        decides[b] = sjis::IsLead(static_cast<unsigned char>(b));
    decides[static_cast<unsigned char>(sep)] = decides[static_cast<unsigned char>(quote)] =
        decides['\r'] = true;
    while (r < end) {
        const char c = *r;
        if (!decides[static_cast<unsigned char>(c)]) {
            *w++ = c;
            ++r;
            continue;
        }
        if (sjis::IsLead(static_cast<unsigned char>(c)) && r + 1 < end) {
            const char trail = r[1];
            w[0] = c;
            w[1] = trail;
            w += 2;
            r += 2;
            continue;
        }
        if (quoted) {
            if (c == quote) {
                if (r + 1 < end && r[1] == quote) {
                    *w++ = quote;
                    r += 2;
                    continue;
                }
                quoted = false;
            } else {
                *w++ = c;
            }
            ++r;
            continue;
        }
        if (c == '\r' && r + 1 < end && r[1] == '\n') {
            if (!endField()) return false;
            r += 2;
            start = w = r;
            if (r < end) row = table->CreateZStringListX();
            afterSep = false;
            continue;
        }
        if (c == sep) {
            if (!endField()) return false;
            start = w = ++r;
            afterSep = true;
            continue;
        }
        if (c == quote && w == start && !enclosed) {
            quoted = enclosed = true;
            ++r;
            continue;
        }
        if (c == quote && dropStrayQuotes) {
            ++r;
            continue;
        }
        *w++ = c;
        ++r;
    }
    // A separator at the end of the last line ends a field, as it does before CR LF:
    // "a," is two fields.
    if (w != start || enclosed || afterSep) return endField();
    return true;
}

void AppendField(std::string& line, const char* field, char sep)
{
    bool needs = false;
    for (const char* p = field; *p; p += sjis::CharLen(p))
        if (sjis::CharLen(p) == 1 && (*p == sep || *p == '"' || *p == '\r' || *p == '\n'))
            needs = true;
    if (!needs) {
        line += field;
        return;
    }
    line += '"';
    for (const char* p = field; *p; p += sjis::CharLen(p)) {
        size_t n = sjis::CharLen(p);
        if (n == 1 && *p == '"') line += '"';
        line.append(p, n);
    }
    line += '"';
}

}  // namespace csvtext
