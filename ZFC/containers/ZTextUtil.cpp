/*
 * Splits, rewrites and decodes text, fills a list with the installed fonts, and holds three update
 * settings in globals. The Shift-JIS helpers step by whole characters, so a separator's value in
 * the second byte of a character is not taken for the separator. The splitters append cells to a
 * row that the caller supplies; the converters build their result in a string and hand it to Put,
 * which knows no buffer size, so the caller must provide enough room.
 */
#include "ZTextUtil.h"

#include <clocale>
#include <cstring>
#include <string>

#include "ZSjisText.h"
#include "ZStringList.h"
#include "ZStringListX.h"
#include "core/GdiScopes.h"

namespace {
char g_updCmdLine[4096];
char g_updUpSoft[4096];
int g_updDoUpdate;

// Splits at `sep` by character. Every piece a separator ends is appended; the rest
// after the last only when it is not empty.
void Separate(const char* text, char sep, ZStringListX* row)
{
    if (!text || !row) return;
    std::string piece;
    for (const char* p = text; *p; p += sjis::CharLen(p)) {
        size_t n = sjis::CharLen(p);
        // "a,,b," gives "a", "" and "b": a separator ends a piece even when it is empty, but
        // nothing follows the last one.
        if (n == 1 && *p == sep) {
            row->CreateElm(piece.data(), piece.size());
            piece.clear();
            continue;
        }
        piece.append(p, n);
    }
    if (!piece.empty()) row->CreateElm(piece.data(), piece.size());
}

// Compares single-byte characters alone, so in the pair 0x95 0x5C the second byte is not mistaken
// for '\'. With `drop` set, `to` is ignored; a null text gives an empty string.
std::string Mapped(const char* text, char from, char to, bool drop)
{
    std::string s;
    for (const char* p = text ? text : ""; *p; p += sjis::CharLen(p)) {
        size_t n = sjis::CharLen(p);
        if (n == 1 && *p == from) {
            if (!drop) s += to;
            continue;
        }
        s.append(p, n);
    }
    return s;
}

// Writes the text and its terminator, or nothing when `out` is null. The result is complete before
// the first byte is written, so the converters may be given the same buffer for input and output.
void Put(char* out, const std::string& s)
{
    if (out) std::memcpy(out, s.c_str(), s.size() + 1);
}

int CALLBACK AddFont(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM arg)
{
    if (std::strchr(lf->lfFaceName, '@')) return 1;  // vertical-writing variants
    auto* list = reinterpret_cast<ZStringList*>(arg);
    // The face name becomes both the element's text and the Fontable's name. Height and width are
    // not carried over. Returning 1 keeps the enumeration going, also for the faces skipped above.
    ZStringFontElement* e = list->CreateFontStringElm(lf->lfFaceName);
    Fontable* f = e->GetFontable();
    f->SetFontMenu(lf->lfFaceName);
    f->SetFontWeight(lf->lfWeight);
    f->SetnEscapement(lf->lfEscapement);
    f->SetnOrientation(lf->lfOrientation);
    f->SetfdwItalic(lf->lfItalic);
    f->SetfdwUnderline(lf->lfUnderline);
    f->SetfdwStrikeOut(lf->lfStrikeOut);
    f->SetfdwCharSet(lf->lfCharSet);
    f->SetfdwOutputPrecision(lf->lfOutPrecision);
    f->SetfdwClipPrecision(lf->lfClipPrecision);
    f->SetfdwQuality(lf->lfQuality);
    f->SetfdwPitchAndFamily(lf->lfPitchAndFamily);
    return 1;
}

// Setting bit 0x20 folds upper case to lower: 'F' (0x46) becomes 'f' (0x66).
bool IsHex(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || ((c | 0x20) >= L'a' && (c | 0x20) <= L'f');
}

// Valid just for characters IsHex accepts; 'B' becomes 'b' - 'a' + 10 = 11.
int HexValue(wchar_t c) { return c <= L'9' ? c - L'0' : (c | 0x20) - L'a' + 10; }
}  // namespace

void SeparateKanmaStringList(const char* text, ZStringListX* row) { Separate(text, ',', row); }

// `start` is a byte offset, with negative values taken as 0: 3 on "ab/cd/e" gives "cd" and "e". An
// offset at or past the end adds nothing.
void SeparateSlashStringList(int start, const char* text, ZStringListX* row)
{
    if (!text) return;
    size_t len = std::strlen(text);
    size_t from = start < 0 ? 0 : static_cast<size_t>(start);
    if (from >= len) return;
    Separate(text + from, '/', row);
}

void SeparateUnderBarStringList(const char* text, ZStringListX* row) { Separate(text, '_', row); }
void SeparateSpaceStringList(const char* text, ZStringListX* row) { Separate(text, ' ', row); }

// Splits at CR LF pairs; a lone CR or LF stays in the line. One '\' at the end of a line is
// removed, so "abc\" and "abc" give the same cell, and blank lines give empty cells.
void SeparateRNStringList(const char* text, ZStringListX* row)
{
    if (!text || !row) return;
    std::string line;
    bool endsInYen = false;  // the last character of the line is '\' itself
    auto flush = [&]() {
        if (endsInYen) line.pop_back();
        row->CreateElm(line.data(), line.size());
        line.clear();
        endsInYen = false;
    };
    for (const char* p = text; *p; p += sjis::CharLen(p)) {
        size_t n = sjis::CharLen(p);
        if (p[0] == '\r' && p[1] == '\n') {
            flush();
            ++p;  // the LF; the loop steps over it
            continue;
        }
        line.append(p, n);
        // Judged by character, as a two-byte character may end in the same byte as '\' and must
        // not lose it.
        endsInYen = n == 1 && *p == '\\';
    }
    if (!line.empty()) flush();
}

// Returns 0, or -1 with `out` untouched. Just `len` is checked against the text's length, so a
// `pos` past the end succeeds with an empty result. For "A", a two-byte character and "B", pos 0
// with len 2 gives "A".
int SubString(char* out, const char* text, int pos, int len)
{
    if (!out || !text || pos < 0 || len < 0) return -1;
    size_t size = std::strlen(text);
    if (static_cast<size_t>(len) > size) return -1;
    // The whole characters inside bytes pos .. pos + len: a character that starts before
    // pos or ends after pos + len is left out rather than cut in two.
    const size_t from = static_cast<size_t>(pos);
    const size_t to = from + static_cast<size_t>(len);
    std::string s;
    for (const char* p = text; *p && static_cast<size_t>(p - text) < to; p = sjis::Next(p)) {
        const size_t at = static_cast<size_t>(p - text);
        if (at >= from && at + sjis::CharLen(p) <= to) s.append(p, sjis::CharLen(p));
    }
    Put(out, s);
    return 0;
}

// Strips leading zeros alone: "0012" gives "12" and "000" an empty text. A null text leaves `out`
// as it was, whereas the converters below write an empty string.
void ConvertTCHARDeleteZero(const char* text, char* out)
{
    if (!text) return;
    while (*text == '0') ++text;
    Put(out, text);
}

void ConvertTCHARDeleteCaractor(const char* text, char* out, char c) { Put(out, Mapped(text, c, 0, true)); }

void ConvertTCHARReplaceCaractor(const char* text, char* out, char from, char to)
{
    Put(out, Mapped(text, from, to, false));
}

// Unchecks every check element first, then checks those named in the comma-separated `names`; null
// names just clear. Names are not trimmed, so "a, b" looks for " b", and with duplicate texts the
// first element alone is considered. At most 1023 bytes of `names` and 255 of each name are used.
void RecyncCheckStringList(ZStringList* list, const char* names)
{
    if (!list) return;
    for (ZStringElement* e = list->GetFirstStringElm(); e; e = e->GetNextStringElm())
        if (auto* c = dynamic_cast<ZStringCheckElement*>(e)) c->SetChecked(0);
    if (!names) return;
    std::string all(names, sjis::FitLen(names, std::strlen(names), 1023));
    auto check = [&](const std::string& piece) {
        if (ZStringElement* e = list->SeachStringElm(piece.c_str()))
            if (auto* c = dynamic_cast<ZStringCheckElement*>(e)) c->SetChecked(1);
    };
    std::string piece;
    for (const char* p = all.c_str(); *p; p += sjis::CharLen(p)) {
        size_t n = sjis::CharLen(p);
        if (n == 1 && *p == ',') {
            check(piece);
            piece.clear();
            continue;
        }
        if (piece.size() + n <= 255) piece.append(p, n);
    }
    if (!piece.empty()) check(piece);
}

void GetFontIchiran(ZStringList* list)
{
    if (!list) return;
    std::setlocale(LC_ALL, "");
    gdi::ClientDC screen(nullptr);
    LOGFONTA lf{};
    // With the face name left empty, the enumeration covers the faces that support this character
    // set.
    lf.lfCharSet = SHIFTJIS_CHARSET;
    EnumFontFamiliesExA(screen, &lf, AddFont, reinterpret_cast<LPARAM>(list), 0);
}

void ConvYENtoSlash(const char* src, char* dst) { Put(dst, Mapped(src, '\\', '/', false)); }
void ConvSlashtoYEN(const char* src, char* dst) { Put(dst, Mapped(src, '/', '\\', false)); }

// Collects all bytes before converting, because one character may span several escapes:
// "%E3%81%82" is three bytes but one wide character. '+' is left as it is. The result counts the
// terminator, so "%41" returns 2; call with a null `dst` first to learn the size that `dst` must
// have.
int UrlDecode(const wchar_t* src, wchar_t* dst)
{
    std::string bytes;
    for (const wchar_t* p = src ? src : L""; *p;) {
        // '%' and two hex digits make one byte; an escape that is not two hex digits is
        // kept as written, and the characters after it are read as they stand.
        if (p[0] == L'%' && IsHex(p[1]) && IsHex(p[2])) {
            bytes += static_cast<char>(HexValue(p[1]) * 16 + HexValue(p[2]));
            p += 3;
            continue;
        }
        // Any other character is itself: its UTF-8 bytes, a surrogate pair as one.
        const int units = IS_HIGH_SURROGATE(p[0]) && IS_LOW_SURROGATE(p[1]) ? 2 : 1;
        char utf8[8];
        const int n = WideCharToMultiByte(CP_UTF8, 0, p, units, utf8, sizeof utf8, nullptr, nullptr);
        bytes.append(utf8, static_cast<size_t>(n > 0 ? n : 0));
        p += units;
    }
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), static_cast<int>(bytes.size()) + 1, nullptr, 0);
    if (dst && n > 0)
        MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), static_cast<int>(bytes.size()) + 1, dst, n);
    return n;
}

void SetUpdCmdLine(const char* text) { sjis::Copy(g_updCmdLine, sizeof g_updCmdLine, text); }
// Hands out the buffer itself, so the next SetUpdCmdLine changes the text a caller still holds.
char* GetUpdCmdLine() { return g_updCmdLine; }
void SetUpdUpSoft(const char* text) { sjis::Copy(g_updUpSoft, sizeof g_updUpSoft, text); }
char* GetUpdUpSoft() { return g_updUpSoft; }
void SetUpdDoUpdate(int flag) { g_updDoUpdate = flag; }
int GetUpdDoUpdate() { return g_updDoUpdate; }
