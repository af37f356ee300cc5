/*
 * Reads CSV files into a table of string rows or passes them row by row to a callback, writes such
 * a table back as CSV, and turns bytes into Base64 text. There are two ways to read: one loads and
 * decodes the whole file and lets the table keep the text its cells point into, the other decodes
 * block by block and hands on the rows finished so far. Both table readers take back the rows they
 * added when the read fails. The read and write functions return 1 on success and -1 on failure.
 */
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
using csvtext::ParseRows;
using csvtext::Text;

// Takes the file in a single ReadFile call, so a size of INT_MAX or more is refused before
// anything is allocated; an empty file fails as well. Getting fewer bytes than the size measured
// before also fails, so a file that shrinks in between is not taken as complete.
bool ReadAll(const char* path, Text* out)
{
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    // Closes the handle on each way out, also when an exception leaves the function.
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
    // Remembers how many rows were there before, so a rollback spares them: with 3 old rows and 5
    // new ones, deleting from the end stops at 3.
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
        // The cells point into this buffer, so the table has to own it before `text` goes out of
        // scope. Keep comes last, so that an exception here still removes the rows.
        ZStringTableAccess::KeepText(table, std::move(text.bytes));
        rows.Keep();
        return 1;
    } catch (const std::bad_alloc&) {
        // The destructor of RowsOfThisRead has already run by now, so running out of memory
        // halfway leaves no new rows either.
        return -1;
    }
}

// Owns a read handle for one scope. The constructor reports nothing, so its user must compare h
// with INVALID_HANDLE_VALUE. Copying is deleted because two copies would close the same handle.
class FileScope {
public:
    explicit FileScope(const char* path)
        : h(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr))
    {
    }
    ~FileScope()
    {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;
    HANDLE h;
};

// A file's text in Shift-JIS a block at a time: the bytes of a character that a block
// cuts wait for the next.
class TextBlocks {
public:
    // The four extra bytes make room for a cut character at the front while a full block is read
    // in behind it.
    TextBlocks(HANDLE file, Enc enc) : file(file), enc(enc), raw(kCsvReadBlock + 4) {}
    // Appends at least `want` bytes of the file (all that is left at its end) to the
    // text; false when the file cannot be read.
    bool Append(std::vector<char>& text, size_t& have, size_t want)
    {
        const size_t before = have;
        // `want` is compared with the text appended after decoding, so one call may read several
        // blocks.
        while (!ended && have - before < want) {
            DWORD got = 0;
            if (!ReadFile(file, raw.data() + waiting, kCsvReadBlock, &got, nullptr)) return false;
            // A read of zero bytes marks the end, not a short block. On that last pass the waiting
            // bytes are passed on as they are, since nothing more can complete them.
            ended = got == 0;
            const size_t size = waiting + got;
            const size_t whole = ended ? size : csvtext::WholeCharacters(raw.data(), size, enc);
            if (enc == Enc::ShiftJis) {
                Put(text, have, raw.data(), whole);
            } else {
                const Text piece = csvtext::DecodePiece(raw.data(), whole, enc, first);
                Put(text, have, piece.bytes.get(), piece.size);
            }
            // Stays true until some whole characters have gone through, so DecodePiece can tell
            // the piece that begins the file.
            first = first && whole == 0;
            waiting = size - whole;
            // If 10 bytes are held and 9 of them form whole characters, the last one moves to
            // index 0 and the next block lands behind it.
            std::memmove(raw.data(), raw.data() + whole, waiting);
        }
        return true;
    }
    bool Ended() const { return ended; }

private:
    static void Put(std::vector<char>& text, size_t& have, const char* p, size_t n)
    {
        // `have` is the filled length and text.size() the room. Doubling keeps repeated appends
        // cheap: with room for 100, 90 filled and 20 to add, the buffer grows to 200 and not to
        // 110.
        if (text.size() < have + n) text.resize(std::max(have + n, text.size() * 2));
        std::memcpy(text.data() + have, p, n);
        have += n;
    }

    HANDLE file;
    Enc enc;
    std::vector<char> raw;  // bytes read and not yet decoded: a cut character, then a block
    size_t waiting = 0;
    bool first = true;
    bool ended = false;
};

// Alternates between reading and splitting: append text, let ParseRows hand out the finished rows,
// move the unfinished one to the front, go on. Rows delivered before a late failure are not taken
// back here; a caller that wants all or nothing must undo them itself, as the table reader below
// does.
int ReadRows(const char* path, const char* encoding, const CsvForm& form, const CsvRowFunction& row,
             CsvReadNote& note)
{
    auto failed = [&note](CsvTrouble why) {
        note.failed = why;
        return -1;
    };
    const Enc enc = EncodingOf(encoding);
    if (!path || !row) return failed(CsvTrouble::Open);
    if (enc == Enc::Unknown) return failed(CsvTrouble::Encoding);
    FileScope file(path);
    if (file.h == INVALID_HANDLE_VALUE) return failed(CsvTrouble::Open);
    try {
        TextBlocks blocks(file.h, enc);
        std::vector<char> text;  // the row that the last block cut, then the next block
        std::vector<char> out;
        size_t have = 0;
        bool any = false;
        // Declared outside the loop, so what ParseRows records in it is there again for the next
        // block.
        csvtext::Carry carry;
        while (true) {
            // A row longer than the text so far is read on with at least as much again,
            // so a long row is split over again only a few times.
            if (!blocks.Append(text, have, std::max(kCsvReadBlock, have))) return failed(CsvTrouble::Read);
            // Tells an empty file from one whose last row ended with the previous block: in both
            // cases `have` can be 0 on the final pass.
            any = any || have > 0;
            if (!any) return failed(CsvTrouble::Empty);
            // Sized by the room in `text`, not by `have` alone, so it is reallocated no more often
            // than the text is.
            if (out.size() < have + 1) out.resize(std::max(have + 1, text.size() + 1));
            size_t used = 0;
            const bool split = ParseRows(text.data(), have, out.data(), blocks.Ended(), form, row, &used, carry);
            // Copied before the result is tested, so a failed split fills in the note too.
            note.looseLineEnds = carry.looseLineEnds;
            if (!split) return failed(carry.failed);
            if (blocks.Ended()) return 1;
            // With 1000 bytes held and 940 used, the 60 bytes of the cut row start the next round.
            std::memmove(text.data(), text.data() + used, have - used);
            have -= used;
        }
    } catch (const std::bad_alloc&) {
        // The row callback runs inside this try, so a bad_alloc it throws is reported as Memory as
        // well.
        return failed(CsvTrouble::Memory);
    }
}

int ReadRows(const char* path, const char* encoding, const CsvForm& form, const CsvRowFunction& row)
{
    CsvReadNote note;
    return ReadRows(path, encoding, form, row, note);
}

}  // namespace

int ForEachCsvRow(const char* path, const char* encoding, char sep, const CsvRowFunction& row)
{
    // The third field is false for the fixed double quote and true where the caller picks the
    // quote; the two short ReadCsvFileInfo overloads make the same distinction for
    // dropStrayQuotes.
    return ReadRows(path, encoding, CsvForm{sep, '"', false, CsvLongField::Fail, {}}, row);
}

int ForEachCsvRow(const char* path, const char* encoding, char sep, char quote, const CsvRowFunction& row)
{
    return ReadRows(path, encoding, CsvForm{sep, quote, true, CsvLongField::Fail, {}}, row);
}

int ForEachCsvRow(const char* path, const char* encoding, const CsvForm& form, const CsvRowFunction& row,
                  CsvReadNote* note)
{
    CsvReadNote mine;
    // ReadRows writes to its note without asking, so a caller without one gets a local.
    return ReadRows(path, encoding, form, row, note ? *note : mine);
}

int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep)
{
    return Read(table, path, encoding, sep, '"', false);
}

int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep,
                    char quote)
{
    return Read(table, path, encoding, sep, quote, true);
}

int ReadCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, const CsvForm& form,
                    CsvReadNote* note)
{
    // Has to come before RowsOfThisRead, whose constructor asks the table for its count.
    if (!table) return -1;
    // The caller gets all of the file or none of it; memory running out is a failed read.
    RowsOfThisRead rows(table);
    CsvForm withEmptyRows = form;
    // A bad row adds an empty row to the table before the caller's own badRow is told of it.
    withEmptyRows.badRow = [&](CsvTrouble why) {
        table->CreateZStringListX();
        if (form.badRow) form.badRow(why);
    };
    CsvReadNote mine;
    const int read = ReadRows(path, encoding, withEmptyRows, [table](const std::vector<const char*>& fields) {
        ZStringListX* row = table->CreateZStringListX();
        for (const char* field : fields) row->CreateElm(field);
    }, note ? *note : mine);
    if (read == 1) rows.Keep();
    return read;
}

// Builds and encodes the whole text before opening the file, because CREATE_ALWAYS empties an
// existing one. A null argument or an unknown encoding therefore leaves the old file untouched.
int WriteCsvFileInfo(ZStringListXList* table, const char* path, const char* encoding, char sep)
{
    Enc enc = EncodingOf(encoding);
    if (!table || !path || enc == Enc::Unknown) return -1;
    std::string text;
    for (ZListXElement* r = table->GetFirstElement(); r; r = r->GetNextElement()) {
        auto* row = static_cast<ZStringListX*>(r);
        bool first = true;
        for (ZListXElement* e = row->GetDummyElement()->GetNextElement(); e; e = e->GetNextElement()) {
            // The separator goes before each cell but the first, so a row without cells becomes a
            // bare line end.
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
    // WriteFile takes a 32-bit count, so the size is checked before the cast. With no bytes to
    // write the call is skipped and the new file stays empty.
    bool ok = bytes.size() < UINT_MAX &&
              (bytes.empty() ||
               (WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                written == bytes.size()));
    // CloseHandle stands first in the condition so that it runs even after a failed write.
    ok = CloseHandle(f) && ok;
    return ok ? 1 : -1;
}

std::string Base64Encode(const std::string& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Three bytes become four characters of six bits: Man is 4D 61 6E, which splits into 19, 22,
    // 5, 46 and gives TWFu. The test adds to i instead of subtracting from the unsigned size,
    // which would wrap for short input.
    for (; i + 2 < bytes.size(); i += 3) {
        // Going through unsigned char stops bytes from 0x80 up from being sign-extended over their
        // neighbours.
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                     (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left. Missing bits count as zero and '=' fills up the group: M
        // gives TQ== and Ma gives TWE=.
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}
