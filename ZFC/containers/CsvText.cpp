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

Text Utf16ToAnsi(const char* p, size_t units, bool first)
{
    if (first && units > 0) {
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
    if (enc == Enc::ShiftJis) return raw;
    return DecodePiece(raw.bytes.get(), raw.size, enc, true);
}

size_t WholeCharacters(const char* p, size_t size, Enc enc)
{
    if (enc == Enc::Utf16) {
        size_t whole = size & ~static_cast<size_t>(1);
        if (whole >= 2) {
            wchar_t last;
            std::memcpy(&last, p + whole - 2, 2);
            if (last >= 0xD800 && last <= 0xDBFF) whole -= 2;
        }
        return whole;
    }
    if (enc != Enc::Utf8) return size;
    // Back over the continuation bytes at the end to the byte that leads them.
    size_t lead = size;
    while (lead > 0 && size - lead < 3 && (static_cast<unsigned char>(p[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return size;
    const unsigned char b = static_cast<unsigned char>(p[lead - 1]);
    const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return size - (lead - 1) < length ? lead - 1 : size;
}

Text DecodePiece(const char* p, size_t size, Enc enc, bool first)
{
    if (enc == Enc::Utf16) return Utf16ToAnsi(p, size / 2, first);
    if (enc != Enc::Utf8) {
        Text copy = Allocate(size);
        std::memcpy(copy.bytes.get(), p, size);
        copy.size = size;
        return copy;
    }
    const size_t skip = first && size >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    return Utf8ToAnsi(p + skip, size - skip);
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

namespace {

// The fields of a table's rows, kept where the parser wrote them.
struct TableRows {
    ZStringListXList* table;
    ZStringListX* row = nullptr;
    void Cell(char* text, size_t len, bool)
    {
        if (!row) row = table->CreateZStringListX();
        ZStringTableAccess::AddKeptCell(row, text, len);
    }
    void EndRow() { row = nullptr; }
    // Forgets the fields of the row in hand.
    void DropRow()
    {
        if (row) table->DeleteElm(row);
        row = nullptr;
    }
    void BadRow(CsvTrouble) { DropRow(); }
};

// The fields of one row at a time, handed to the caller's function.
struct CalledRows {
    const RowFunction& row;
    const std::function<void(CsvTrouble)>& bad;
    std::vector<bool>* cutFields;  // the caller's, told which fields of each row were cut
    std::vector<const char*> fields;
    std::vector<bool> cut;
    void Cell(char* text, size_t, bool wasCut)
    {
        fields.push_back(text);
        if (cutFields) cut.push_back(wasCut);
    }
    void EndRow()
    {
        if (cutFields) cutFields->swap(cut);
        row(fields);
        DropRow();
    }
    void DropRow()
    {
        fields.clear();
        cut.clear();
    }
    // The row in hand is left out, and the caller told why.
    void BadRow(CsvTrouble why)
    {
        DropRow();
        if (bad) bad(why);
    }
};

// Where the next CR LF in [p, end) starts; null when there is none.
const char* FindLineEnd(const char* p, const char* end)
{
    while (p + 1 < end) {
        p = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p - 1)));
        if (!p) return nullptr;
        if (p[1] == '\n') return p;
        ++p;
    }
    return nullptr;
}

// Where the row after the next line end in [p, end) starts (a LF ends every line that
// may end in LF, a CR LF's too); null when there is none.
const char* AfterLineEnd(const char* p, const char* end, CsvLineEnds ends)
{
    if (ends == CsvLineEnds::CrLfOrLf) {
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        return lf ? lf + 1 : nullptr;
    }
    const char* crLf = FindLineEnd(p, end);
    return crLf ? crLf + 2 : nullptr;
}

// The one splitter of both: reads [in, in + size) and writes each field to `out`
// (which may be `in` itself: the writing never passes the reading), ending it in a
// zero written over the separator, the line end or the byte after the text. Rows end
// with CR LF outside an enclosed field, or with a LF alone too where the form says so
// (then a CR alone there fails the text, and no row after it is called); the state at
// a row's start is always the same, so a text split after any row's line end gives the
// same rows piece by piece. With `last` false the text may go on: the row that it cuts
// (whose end, or a decision about its last byte, needs the bytes after) is dropped from
// `rows` (the caller clears what it has of it) and *used is where that row starts. With
// `last` true the text ends the file and *used is its size.
//
// The whole-file rule gives false for a field that a table cell cannot hold (longer
// than 259 bytes, or with a zero byte). A file of any origin gives false only past the
// form's bound on the fields of the whole file (as every form does): a long
// field is cut or spoils its row as the form says, a zero byte spoils its row, a quote
// that opens a field and is never closed is read again from its row's start as a plain
// byte (out must not be in then), and a row longer than kCsvMaxRow is passed over to
// its line end, however many pieces that takes (`carry` says so from one to the next).
// A lead byte takes the next byte as its trail only when that byte can be one: CR, LF,
// the tab, a comma or a quote is never part of a character.
template <class Rows>
bool Split(const char* in, size_t size, char* out, bool last, const csvtext::Form& form, Rows& rows, size_t* used,
           Carry& carry)
{
    const size_t kMaxField = 259;
    // Unclosed quotes of a row read again one by one as plain bytes before all of the
    // row's quotes are, and the longest an enclosed field may run before its quote
    // counts as unclosed.
    const int kMaxPlainQuotes = 16;
    const size_t kMaxEnclosed = 64 * 1024;
    const char sep = form.sep, quote = form.quote;
    const bool dropStrayQuotes = form.dropStrayQuotes;
    const bool anyOrigin = form.longField != CsvLongField::Fail;
    const bool lfEnds = form.lineEnds == CsvLineEnds::CrLfOrLf;
    const char* r = in;  // the next byte to read
    const char* const end = in + size;
    const char* rowStart = in;
    char* rowOut = out;            // where the row at rowStart writes its first field
    const char* opened = nullptr;  // the quote that opened the enclosed field in hand
    const char* plainQuotes[kMaxPlainQuotes];  // quotes of the row read as plain bytes
    int plainCount = 0;
    bool allPlain = false;  // every quote of the row is a plain byte
    char* start = out;      // the current field's first byte
    char* w = out;          // where its next byte goes
    bool quoted = false;    // inside an enclosed field
    bool enclosed = false;  // this field was enclosed (so it counts even when empty)
    bool afterSep = false;  // a separator ended the line's last field (so one follows)
    CsvTrouble spoiled = CsvTrouble::None;  // why the row in hand is left out
    bool loose = false;                     // the row in hand holds a loose line end
    size_t fields = 0;                      // the fields of the row in hand so far
    auto fail = [&carry](CsvTrouble why) {
        carry.failed = why;
        return false;
    };
    auto endField = [&]() {
        size_t len = static_cast<size_t>(w - start);
        const bool cut = len > kMaxField;
        if (cut) {
            if (form.longField == CsvLongField::Fail) return fail(CsvTrouble::LongField);
            if (form.longField == CsvLongField::BadRow) spoiled = CsvTrouble::LongField;
            len = sjis::FitLen(start, len, kMaxField);
        }
        start[len] = '\0';
        *w = '\0';
        ++fields;
        if (form.maxFields && fields > form.maxFields) {
            if (!anyOrigin) return fail(CsvTrouble::ManyFields);
            // The row is left out; what it has given is forgotten at once, and the rest
            // of its fields is never kept.
            if (spoiled == CsvTrouble::None) spoiled = CsvTrouble::ManyFields;
            if (fields == form.maxFields + 1) rows.DropRow();
        } else {
            rows.Cell(start, len, cut);
        }
        start = ++w;
        enclosed = false;
        return true;
    };
    auto beginRow = [&](const char* at) {
        rowStart = at;
        rowOut = start;
        afterSep = false;
        spoiled = CsvTrouble::None;
        loose = false;
        fields = 0;
        plainCount = 0;
        allPlain = false;
    };
    // Counts a row whole (it is never split again) against the form's bound on the
    // file; false past it.
    auto countRow = [&](size_t cells) {
        carry.cells += std::max<size_t>(cells, 1);
        if (!form.maxCells || carry.cells <= form.maxCells) return true;
        return fail(CsvTrouble::ManyFields);
    };
    auto endRow = [&]() {
        carry.looseLineEnds = carry.looseLineEnds || loose;
        if (!countRow(spoiled != CsvTrouble::None ? 1 : fields)) return false;
        if (spoiled != CsvTrouble::None)
            rows.BadRow(spoiled);
        else
            rows.EndRow();
        return true;
    };
    // Leaves out the row in hand, too long to hold, and passes over its bytes up to the
    // next line end; true when that is in this piece (reading goes on after it).
    auto passOver = [&]() {
        carry.looseLineEnds = carry.looseLineEnds || loose;
        if (!countRow(1)) return false;
        rows.BadRow(CsvTrouble::LongRow);
        start = w = rowOut;
        quoted = enclosed = false;
        const char* next = AfterLineEnd(r, end, form.lineEnds);
        carry.skipping = !next;
        r = next ? next : end;
        beginRow(r);
        return next != nullptr;
    };
    auto isPlain = [&](const char* q) {
        return allPlain || std::find(plainQuotes, plainQuotes + plainCount, q) != plainQuotes + plainCount;
    };
    // The bytes that need a decision; every other byte belongs to the field as it is.
    bool decides[256] = {};
    for (int b = 0; b < 256; ++b)
        decides[b] = sjis::IsLead(static_cast<unsigned char>(b));
    decides[static_cast<unsigned char>(sep)] = decides['\r'] = decides['\n'] = decides[0] = true;
    if (quote) decides[static_cast<unsigned char>(quote)] = true;
    if (carry.skipping) {
        const char* next = AfterLineEnd(in, end, form.lineEnds);
        carry.skipping = !next;
        r = rowStart = next ? next : end;
    }
  again:
    while (r < end) {
        const char c = *r;
        const unsigned char u = static_cast<unsigned char>(c);
        if (!decides[u]) {
            *w++ = c;
            ++r;
            continue;
        }
        if (sjis::IsLead(u) && r + 1 < end && sjis::IsTrail(static_cast<unsigned char>(r[1]))) {
            w[0] = c;
            w[1] = r[1];
            w += 2;
            r += 2;
            continue;
        }
        if (c == '\0') {
            if (!anyOrigin) return fail(CsvTrouble::Nul);
            spoiled = CsvTrouble::Nul;
            *w++ = c;
            ++r;
            continue;
        }
        if (quoted) {
            if (anyOrigin && out != in && static_cast<size_t>(r - opened) > kMaxEnclosed) break;
            if (quote && c == quote) {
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
        if (anyOrigin && static_cast<size_t>(r - rowStart) > kCsvMaxRow) {
            if (passOver()) continue;
            if (carry.failed != CsvTrouble::None) return false;
            break;
        }
        if ((c == '\r' && r + 1 < end && r[1] == '\n') || (c == '\n' && lfEnds)) {
            if (!endField() || !endRow()) return false;
            r += c == '\r' ? 2 : 1;
            beginRow(r);
            continue;
        }
        if (c == sep) {
            if (!endField()) return false;
            ++r;
            afterSep = true;
            continue;
        }
        // A CR at the end of a piece may yet be followed by its LF.
        if (c == '\n' || (c == '\r' && (r + 1 < end || last))) {
            loose = true;
            // Where a LF alone ends a line, a CR alone leaves no way to tell the lines apart.
            if (lfEnds) {
                carry.looseLineEnds = true;
                return fail(CsvTrouble::LineEnds);
            }
        }
        if (quote && c == quote && w == start && !enclosed && !isPlain(r)) {
            quoted = enclosed = true;
            opened = r;
            ++r;
            continue;
        }
        if (quote && c == quote && dropStrayQuotes) {
            ++r;
            continue;
        }
        *w++ = c;
        ++r;
    }
    // An enclosed field still open at the end of the file, or running over more than any
    // cell could want (so a file of any origin is never held whole for one quote), had
    // a quote that was never closed.
    if (!carry.skipping && quoted && anyOrigin && out != in &&
        (last || r < end || static_cast<size_t>(end - opened) > kMaxEnclosed)) {
        rows.DropRow();
        if (plainCount < kMaxPlainQuotes)
            plainQuotes[plainCount++] = opened;
        else
            allPlain = true;
        r = rowStart;
        start = w = rowOut;
        quoted = enclosed = afterSep = false;
        spoiled = CsvTrouble::None;
        loose = false;
        fields = 0;
        goto again;
    }
    // A row already too long, whatever follows.
    if (!carry.skipping && anyOrigin && !quoted && static_cast<size_t>(r - rowStart) > kCsvMaxRow && !passOver() &&
        carry.failed != CsvTrouble::None)
        return false;
    if (carry.skipping) {
        // Passing over a long row to the end of the piece: a CR there may start its line end.
        const bool crLast = !last && size > 0 && in[size - 1] == '\r';
        *used = crLast ? size - 1 : size;
        carry.skipping = !last;
        return true;
    }
    if (!last) {
        // A field of the dropped row already too long fails however the row goes on.
        if (!anyOrigin && static_cast<size_t>(w - start) > kMaxField) return fail(CsvTrouble::LongField);
        *used = static_cast<size_t>(rowStart - in);
        return true;
    }
    *used = size;
    // A separator at the end of the last line ends a field, as it does before CR LF:
    // "a," is two fields.
    if (w != start || enclosed || afterSep) {
        if (!endField() || !endRow()) return false;
    }
    return true;
}

}  // namespace

bool Parse(char* text, size_t size, char sep, char quote, bool dropStrayQuotes,
           ZStringListXList* table)
{
    TableRows rows{table};
    // An empty text is one row without fields.
    if (size == 0) table->CreateZStringListX();
    size_t used = 0;
    const Form form{sep, quote, dropStrayQuotes, CsvLongField::Fail, {}};
    Carry carry;
    return Split(text, size, text, true, form, rows, &used, carry);
}

bool ParseRows(const char* text, size_t size, char* out, bool last, const Form& form, const RowFunction& row,
               size_t* used, Carry& carry)
{
    CalledRows rows{row, form.badRow, form.cutFields, {}, {}};
    return Split(text, size, out, last, form, rows, used, carry);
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
