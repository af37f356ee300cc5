#include "ZCsvFile.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "StringCells.h"
#include "ZSjisText.h"
#include "ZStringListX.h"

namespace {
enum class Enc { ShiftJis, Utf8, Utf16, Unknown };

Enc EncodingOf(const char* name)
{
    if (!name) return Enc::Unknown;
    if (std::strcmp(name, "Shift-JIS") == 0) return Enc::ShiftJis;
    if (std::strcmp(name, "UTF-8") == 0) return Enc::Utf8;
    if (std::strcmp(name, "UTF-16") == 0) return Enc::Utf16;
    return Enc::Unknown;
}

// A file's text with one spare byte after it, for the terminator of its last field.
struct Text {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
};

Text Allocate(size_t size) { return {std::make_unique_for_overwrite<char[]>(size + 1), 0}; }

bool ReadAll(const char* path, Text* out)
{
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    struct Closer {
        HANDLE h;
        ~Closer() { CloseHandle(h); }
    } closer{f};
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(f, &size) || size.QuadPart <= 0 || size.QuadPart >= INT_MAX) return false;
    *out = Allocate(static_cast<size_t>(size.QuadPart));
    DWORD got = 0;
    if (!ReadFile(f, out->bytes.get(), static_cast<DWORD>(size.QuadPart), &got, nullptr) ||
        got != static_cast<DWORD>(size.QuadPart))
        return false;
    out->size = got;
    return true;
}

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
        for (int back = 0; take < n && back < 3 && take > 1 && (static_cast<unsigned char>(p[take]) & 0xC0) == 0x80;
             ++back)
            --take;
        int w = MultiByteToWideChar(CP_UTF8, 0, p, static_cast<int>(take), wide.data(), static_cast<int>(kPiece));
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
        if (take < units && take > 1 && wide[take - 1] >= 0xD800 && wide[take - 1] <= 0xDBFF) --take;
        int a = WideCharToMultiByte(CP_THREAD_ACP, 0, wide.data(), static_cast<int>(take), out.bytes.get() + out.size,
                                    static_cast<int>(room - out.size), nullptr, nullptr);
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
    if (n > 0) MultiByteToWideChar(CP_THREAD_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// The file's text in Shift-JIS, byte-order marks removed.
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

// Splits the text into rows and fields in place: each field is written over its own
// bytes (shorter when quotes are left out) and ends in a zero written over the
// separator, the line end or the spare byte after the text, and its cell points there.
// Returns false for a field longer than a table cell holds.
bool Parse(char* text, size_t size, char sep, char quote, bool dropStrayQuotes, ZStringListXList* table)
{
    const size_t kMaxField = 259;
    ZStringListX* row = table->CreateZStringListX();
    char* r = text;  // the next byte to read
    char* const end = text + size;
    char* start = r;  // the current field's first byte
    char* w = r;      // where its next byte goes, never after r
    bool quoted = false;    // inside an enclosed field
    bool enclosed = false;  // this field was enclosed (so it counts even when empty)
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
    for (int b = 0; b < 256; ++b) decides[b] = sjis::IsLead(static_cast<unsigned char>(b));
    decides[static_cast<unsigned char>(sep)] = decides[static_cast<unsigned char>(quote)] = decides['\r'] = true;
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
            continue;
        }
        if (c == sep) {
            if (!endField()) return false;
            start = w = ++r;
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
    if (w != start || enclosed) return endField();
    return true;
}

// Deletes the rows that the current read appended unless the read is kept.
class RowsOfThisRead {
public:
    explicit RowsOfThisRead(ZStringListXList* t) : table(t), before(t->GetCount()) {}
    ~RowsOfThisRead()
    {
        if (kept) return;
        while (table->GetCount() > before) table->DeleteElm(table->GetLastElement());
    }
    void Keep() { kept = true; }
    RowsOfThisRead(const RowsOfThisRead&) = delete;
    RowsOfThisRead& operator=(const RowsOfThisRead&) = delete;

private:
    ZStringListXList* table;
    int before;
    bool kept = false;
};

int Read(ZStringListXList* table, const char* path, const char* encoding, char sep, char quote,
         bool dropStrayQuotes)
{
    if (!table || !path) return -1;
    Enc enc = EncodingOf(encoding);
    if (enc == Enc::Unknown) return -1;
    try {
        Text text;
        if (!ReadAll(path, &text)) return -1;
        text = Decode(std::move(text), enc);
        if (text.size == 0) return -1;
        // The caller gets all of the file or none of it; the rows go before the text
        // their cells point into.
        RowsOfThisRead rows(table);
        if (!Parse(text.bytes.get(), text.size, sep, quote, dropStrayQuotes, table)) return -1;
        ZStringTableAccess::KeepText(table, std::move(text.bytes));
        rows.Keep();
        return 1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

// The field as it must be written so that it reads back the same.
void AppendField(std::string& line, const char* field, char sep)
{
    bool needs = false;
    for (const char* p = field; *p; p += sjis::CharLen(p))
        if (sjis::CharLen(p) == 1 && (*p == sep || *p == '"' || *p == '\r' || *p == '\n')) needs = true;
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
}  // namespace

int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep)
{
    return Read(table, path, encoding, sep, '"', false);
}

int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep,
                    char quote)
{
    return Read(table, path, encoding, sep, quote, true);
}

int WriteCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep)
{
    Enc enc = EncodingOf(encoding);
    if (!table || !path || enc == Enc::Unknown) return -1;
    std::string text;
    for (ZListXElement* r = table->GetFirstElement(); r; r = r->GetNextElement()) {
        auto* row = static_cast<ZStringListX*>(r);
        bool first = true;
        for (ZListXElement* e = row->GetDummyElement()->GetNextElement(); e; e = e->GetNextElement()) {
            if (!first) text += sep;
            first = false;
            AppendField(text, static_cast<ZStringXElement*>(e)->GetStr(), sep);
        }
        text += "\r\n";
    }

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

    HANDLE f = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return -1;
    DWORD written = 0;
    bool ok = bytes.size() < UINT_MAX &&
              (bytes.empty() ||
               (WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                written == bytes.size()));
    ok = CloseHandle(f) && ok;
    return ok ? 1 : -1;
}

std::string Base64Encode(const std::string& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}
