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
#include "containers/CsvText.h"
#include "ZStringListX.h"

namespace {
using csvtext::Allocate;
using csvtext::AppendField;
using csvtext::Decode;
using csvtext::Enc;
using csvtext::EncodingOf;
using csvtext::Parse;
using csvtext::Text;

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

    std::string bytes = csvtext::Encode(text, enc);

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
