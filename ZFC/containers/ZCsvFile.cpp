#include "ZCsvFile.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <vector>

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

bool ReadAll(const char* path, std::string* bytes)
{
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(f, &size) && size.QuadPart > 0 && size.QuadPart < INT_MAX;
    if (ok) {
        bytes->resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        ok = ReadFile(f, bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr) &&
             got == bytes->size();
    }
    CloseHandle(f);
    return ok;
}

// UTF-16 (count units) to the thread's ANSI code page.
std::string FromWide(const wchar_t* w, int count)
{
    if (count <= 0) return std::string();
    int n = WideCharToMultiByte(CP_THREAD_ACP, 0, w, count, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_THREAD_ACP, 0, w, count, out.data(), n, nullptr, nullptr);
    return out;
}

std::string Utf8ToAnsi(const char* p, int count)
{
    if (count <= 0) return std::string();
    int n = MultiByteToWideChar(CP_UTF8, 0, p, count, nullptr, 0);
    if (n <= 0) return std::string();
    std::vector<wchar_t> w(static_cast<size_t>(n));
    MultiByteToWideChar(CP_UTF8, 0, p, count, w.data(), n);
    return FromWide(w.data(), n);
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
std::string Decode(const std::string& bytes, Enc enc)
{
    switch (enc) {
    case Enc::Utf8: {
        size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        return Utf8ToAnsi(bytes.data() + skip, static_cast<int>(bytes.size() - skip));
    }
    case Enc::Utf16: {
        size_t units = bytes.size() / 2;
        std::vector<wchar_t> w(units);
        std::memcpy(w.data(), bytes.data(), units * 2);
        size_t skip = !w.empty() && w[0] == 0xFEFF ? 1 : 0;
        return FromWide(w.data() + skip, static_cast<int>(units - skip));
    }
    default: return bytes;
    }
}

// Splits the text into rows and fields. Returns false for a field longer than a
// table cell holds.
bool Parse(const std::string& text, char sep, char quote, bool dropStrayQuotes,
           ZStringListXList* table)
{
    const size_t kMaxField = 259;
    ZStringListX* row = table->CreateZStringListX();
    std::string field;
    bool quoted = false;   // inside an enclosed field
    bool enclosed = false; // this field was enclosed (so it counts even when empty)
    auto endField = [&]() {
        if (field.size() > kMaxField) return false;
        row->CreateElm(field.data(), field.size());
        field.clear();
        enclosed = false;
        return true;
    };
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        char c = *p;
        size_t n = sjis::IsLead(static_cast<unsigned char>(c)) && p + 1 < end ? 2 : 1;
        if (n == 2) {
            field.append(p, 2);
            p += 2;
            continue;
        }
        if (quoted) {
            if (c == quote) {
                if (p + 1 < end && p[1] == quote) {
                    field += quote;
                    p += 2;
                    continue;
                }
                quoted = false;
            } else {
                field += c;
            }
            ++p;
            continue;
        }
        if (c == '\r' && p + 1 < end && p[1] == '\n') {
            if (!endField()) return false;
            p += 2;
            if (p < end) row = table->CreateZStringListX();
            continue;
        }
        if (c == sep) {
            if (!endField()) return false;
            ++p;
            continue;
        }
        if (c == quote && field.empty() && !enclosed) {
            quoted = enclosed = true;
            ++p;
            continue;
        }
        if (c == quote && dropStrayQuotes) {
            ++p;
            continue;
        }
        field += c;
        ++p;
    }
    if (!field.empty() || enclosed) return endField();
    return true;
}

int Read(ZStringListXList* table, const char* path, const char* encoding, char sep, char quote,
         bool dropStrayQuotes)
{
    if (!table || !path) return -1;
    Enc enc = EncodingOf(encoding);
    if (enc == Enc::Unknown) return -1;
    std::string bytes;
    if (!ReadAll(path, &bytes)) return -1;
    std::string text = Decode(bytes, enc);
    if (text.empty()) return -1;
    int before = table->GetCount();
    if (Parse(text, sep, quote, dropStrayQuotes, table)) return 1;
    // Take back the rows of this call: the caller gets all of the file or none of it.
    while (table->GetCount() > before) table->DeleteElm(table->GetLastElement());
    return -1;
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
