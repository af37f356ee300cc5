/*
 * Loads and stores a ZDataSet as scrambled sectioned text or as delimited text, and fills a
 * two-column char table from the sectioned form. ZFile holds the one Win32 handle, so OpenFile
 * must succeed before ReadAll or WriteAll is called. When reading, the bytes go through ReadString
 * into a string, are unscrambled or decoded, parsed, and only then turned into columns, rows and
 * cells. When writing, the whole text is built in memory first and written in one go. Neither open
 * nor save closes the handle: it stays open until the next OpenFile, a CloseFile or the
 * destructor.
 */
#include "ZDataSetFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ZDataSet.h"
#include "ZModalHook.h"
#include "ZSjisText.h"
#include "ZStringListX.h"
#include "containers/CsvText.h"
#include "containers/StringCells.h"
#include "files/DataSetText.h"

namespace {
const char kFileError[] = "ファイル取り扱い中にエラーが発生しました。";
const char kTxtError[] = "txtファイル取り扱い中にエラーが発生しました。";
const char kReadCaption[] = "読込みエラー";
const char kWriteCaption[] = "書込みエラー";

// Takes the code as an argument because the message box shown before it may change the thread's
// last error.
void ShowLastError(DWORD error)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(error));
    ZMessageBoxA(nullptr, text, "エラー", MB_OK);
}

// Both lists emptied and ready for use.
void Empty(ZDataSet* set)
{
    set->GetColumnList()->Release();
    set->GetColumnList()->initialize();
    set->GetRowList()->Release();
    set->GetRowList()->initialize();
}

// The delimited text's first line as columns 1 to n (width 100), each later line r as the
// cells of row r (made when missing). False, with nothing added, when a field is longer
// than the text reader holds.
bool ReadDelimited(ZDataSet* set, csvtext::Text text, char sep)
{
    ZStringListXList table;
    // An empty text skips the parser and leaves the table empty, so nothing is added and the
    // result is true.
    if (text.size && !csvtext::Parse(text.bytes.get(), text.size, sep, '"', false, &table))
        return false;
    // The table's cells point into the text.
    ZStringTableAccess::KeepText(&table, std::move(text.bytes));
    ZRowList* rows = set->GetRowList();
    // With a comma as separator, "a,b" followed by "1,2" gives columns 1 "a" and 2 "b" at r = 0,
    // then cells 1 and 2 of row 1 at r = 1. The header line takes index 0, so line index and row
    // number agree without an offset.
    int r = 0;
    for (ZListXElement* e = table.GetFirstElement(); e; e = e->GetNextElement(), ++r) {
        auto* line = static_cast<ZStringListX*>(e);
        ZRow* row = nullptr;
        if (r > 0) {
            // A row can already exist when the caller has not emptied the set, as in SetTxtData;
            // its cells are then set in place.
            row = rows->GetIndexRow(r);
            if (!row) row = rows->CreateRow();
        }
        for (int k = 1; k <= line->GetCount(); ++k) {
            const char* field = line->GetIndexElement(k)->GetStr();
            if (r == 0) set->GetColumnList()->CreateColumn(k, 100, field);
            else row->SetCell(k, field);
        }
    }
    return true;
}

// The whole file in a string; the file's own result code on failure.
int ReadString(int result, char* bytes, size_t size, std::string& out)
{
    // Takes ownership of the buffer from ReadAll before looking at the result, so it is freed on
    // each way out, an allocation failure included. A null pointer is fine here.
    std::unique_ptr<char[]> owned(bytes);
    if (result != ZFILE_OK) return result;
    try {
        out.assign(owned.get(), size);
    } catch (const std::bad_alloc&) {
        return ZFILE_NO_DATA;
    }
    return ZFILE_OK;
}
}  // namespace

// ---------------------------------------------------------------------------

ZFile::ZFile() = default;
ZFile::~ZFile() { CloseFile(); }

// Shifts each byte after the first by ScrambleByte(), in place, up to the terminator; the first
// byte stays as it is. A shift of 1 would turn "ABC" into "ACD", and decode subtracts the same
// amount to get "ABC" back.
void ZFile::encryption(char* buffer) const
{
    if (!buffer || !*buffer) return;
    for (char* p = buffer + 1; *p; ++p)
        *p = static_cast<char>(*p + ScrambleByte());
}

void ZFile::decode(char* buffer) const
{
    if (!buffer || !*buffer) return;
    for (char* p = buffer + 1; *p; ++p)
        *p = static_cast<char>(*p - ScrambleByte());
}

void ZFile::CloseFile()
{
    if (handle) CloseHandle(handle);
    handle = nullptr;
}

// Closes the previous handle first, so an object has one file at a time. A failed open leaves the
// handle null rather than INVALID_HANDLE_VALUE, which is why CloseFile needs to test for null
// alone.
bool ZFile::OpenFile(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                     DWORD disposition, DWORD flags)
{
    CloseFile();
    HANDLE h = path ? CreateFileA(path, access, share, security, disposition, flags, nullptr)
                    : INVALID_HANDLE_VALUE;
    if (h == INVALID_HANDLE_VALUE) return false;
    handle = h;
    return true;
}

// On success the caller owns the buffer and must free it with delete[]; on failure the outputs
// stay null and 0. An empty file counts as ZFILE_NO_DATA, not as success. The buffer has one byte
// more than the file for a terminator, which the returned size leaves out.
int ZFile::ReadAll(char** bytes, size_t* size)
{
    *bytes = nullptr;
    *size = 0;
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(handle, &length)) return ZFILE_ERROR;
    if (length.QuadPart == 0) return ZFILE_NO_DATA;
    if (length.QuadPart >= 0x7FFFFFFF) return ZFILE_NO_DATA;  // more than one read can hold
    const DWORD n = static_cast<DWORD>(length.QuadPart);
    char* buffer = new (std::nothrow) char[n + 1];
    if (!buffer) return ZFILE_NO_DATA;
    DWORD got = 0;
    SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
    // A short read is treated as a failure too, so a caller never gets a partly filled buffer.
    if (!ReadFile(handle, buffer, n, &got, nullptr) || got != n) {
        delete[] buffer;
        return ZFILE_ERROR;
    }
    SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
    buffer[n] = '\0';
    *bytes = buffer;
    *size = n;
    return ZFILE_OK;
}

bool ZFile::WriteAll(const char* bytes, size_t size)
{
    if (SetFilePointer(handle, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
    DWORD written = 0;
    if (size &&
        (!WriteFile(handle, bytes, static_cast<DWORD>(size), &written, nullptr) || written != size))
        return false;
    // Cuts off what remains of a longer old file: writing 60 bytes over 100 would otherwise leave
    // the last 40 behind. With size 0 the write is skipped and this call alone empties the file.
    return SetEndOfFile(handle) != 0;
}

// ---------------------------------------------------------------------------

ZDataSetFile::ZDataSetFile(ZDataSet* set) : dataSet(set) {}

int ZDataSetFile::save(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                       DWORD disposition, DWORD flags)
{
    if (!dataSet) return result = ZFILE_NO_DATA;
    result = ZFILE_OK;
    if (!OpenFile(path, access, share, security, disposition, flags)) {
        result = ZFILE_ERROR;
    } else {
        ZRowList* rows = dataSet->GetRowList();
        for (ZListElement* e = rows->GetFirstElement(); e;) {
            // The successor is fetched before DeleteRow, because the element may no longer be used
            // after it.
            ZListElement* next = e->GetNextElement();
            if (static_cast<ZRow*>(e)->isDelete()) rows->DeleteRow(e->GetID());
            e = next;
        }
        std::string text = "ZColumnList{\r\n";
        ZColumnList* columns = dataSet->GetColumnList();
        for (ZListElement* e = columns->GetFirstElement(); e; e = e->GetNextElement()) {
            auto* c = static_cast<ZColumn*>(e);
            text += datasettext::ColumnLine(e->GetID(), c->GetLeft(), c->GetWidth(), c->GetStr());
        }
        // Counted after the flagged rows are gone, so it matches the rows written below. Since
        // open creates rows from this number and not from the cell lines, a row without cells
        // survives a save and reload.
        text += "end}\r\nRowCount{\r\n" + std::to_string(rows->GetRowCount()) +
                "\r\nend}\r\nZRowList{\r\n";
        for (ZListElement* e = rows->GetFirstElement(); e; e = e->GetNextElement()) {
            auto* row = static_cast<ZRow*>(e);
            for (ZListElement* c = row->GetFirstElement(); c; c = c->GetNextElement())
                text +=
                    datasettext::CellLine(e->GetID(), c->GetID(), static_cast<ZCell*>(c)->GetStr());
            row->isNew(0);
            row->isDelete(0);
            row->isChange(0);
        }
        text += "end}\r\n";
        datasettext::Scramble(text, ScrambleByte());
        if (!WriteAll(text.data(), text.size())) result = ZFILE_ERROR;
    }
    if (result != ZFILE_OK) ZMessageBoxA(nullptr, kFileError, kWriteCaption, MB_OK);
    return result;
}

int ZDataSetFile::open(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                       DWORD disposition, DWORD flags)
{
    if (!dataSet) return result = ZFILE_NO_DATA;
    result = ZFILE_OK;
    // Emptied before the file is even opened, so a failed open leaves an empty data set and not
    // the old content.
    Empty(dataSet);
    DWORD error = 0;
    std::string text;
    if (!OpenFile(path, access, share, security, disposition, flags)) {
        // Read straight after the failed call, before another system call can replace it.
        error = GetLastError();
        result = ZFILE_ERROR;
    } else {
        char* bytes = nullptr;
        size_t size = 0;
        const int read = ReadAll(&bytes, &size);
        result = ReadString(read, bytes, size, text);
        error = GetLastError();
    }
    datasettext::Sectioned content;
    if (result == ZFILE_OK) {
        datasettext::Unscramble(text, ScrambleByte());
        content = datasettext::ParseSectioned(text.data(), text.size());
        // The row count comes from the file, so it is checked against the text's size before it
        // sizes a vector and drives a loop. No system call has failed at this point, hence the
        // error code set by hand.
        if (!datasettext::CountHolds(content, text.size())) {
            result = ZFILE_NO_DATA;
            error = ERROR_FILE_CORRUPT;
        }
    }
    if (result == ZFILE_OK) {
        for (const auto& c : content.columns)
            dataSet->GetColumnList()->CreateColumn(c.id, c.width, c.name.c_str());
        ZRowList* rows = dataSet->GetRowList();
        std::vector<ZRow*> made;
        made.reserve(static_cast<size_t>(content.rowCount));
        for (long long i = 0; i < content.rowCount; ++i) {
            made.push_back(rows->CreateRow());
            // A row read from the file is not new to the user, so the flag is cleared.
            made.back()->isNew(0);
        }
        // In row and id order every cell lands at its row's end, however the file lists
        // them; a later line of the same cell still replaces an earlier one.
        std::stable_sort(content.cells.begin(), content.cells.end(), [](const auto& a, const auto& b) {
            return a.row < b.row || (a.row == b.row && a.cell < b.cell);
        });
        // Row numbers in the file start at 1 and the vector at 0: with two rows made, a cell of
        // row 2 goes to made[1], while cells of row 0 or row 3 are skipped.
        for (const auto& cell : content.cells)
            if (cell.row >= 1 && static_cast<size_t>(cell.row) <= made.size())
                made[static_cast<size_t>(cell.row) - 1]->SetCell(cell.cell, cell.text.c_str());
    }
    if (result != ZFILE_OK) {
        ZMessageBoxA(nullptr, kFileError, kReadCaption, MB_OK);
        ShowLastError(error);
    }
    return result;
}

// ---------------------------------------------------------------------------

ZDataSetTxtFile::ZDataSetTxtFile(ZDataSet* set) : dataSet(set) {}

// Writes one header line of column names, then one line for each row. Unlike ZDataSetFile::save it
// leaves the rows and their flags alone. A zero separator is refused before the file is touched.
int ZDataSetTxtFile::save(const char* path, DWORD access, DWORD share,
                          LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags)
{
    if (!dataSet || !kugiri) return result = ZFILE_NO_DATA;
    result = ZFILE_OK;
    if (!OpenFile(path, access, share, security, disposition, flags)) {
        result = ZFILE_ERROR;
        ZMessageBoxA(nullptr, kTxtError, kWriteCaption, MB_OK);
        return result;
    }
    std::string text;
    ZColumnList* columns = dataSet->GetColumnList();
    for (ZListElement* e = columns->GetFirstElement(); e; e = e->GetNextElement()) {
        if (e != columns->GetFirstElement()) text += kugiri;
        csvtext::AppendField(text, static_cast<ZColumn*>(e)->GetStr(), kugiri);
    }
    text += "\r\n";
    const int count = columns->GetColumnCount();
    for (ZListElement* e = dataSet->GetRowList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* row = static_cast<ZRow*>(e);
        // The column count sets the number of fields, not the row's own cells, so lines stay
        // aligned with the header. With three columns, a row holding only cell 1 still gets two
        // separators and two empty fields; cells past the third are not written.
        for (int i = 1; i <= count; ++i) {
            if (i > 1) text += kugiri;
            ZCell* cell = row->GetIndexCell(i);
            csvtext::AppendField(text, cell ? cell->GetStr() : "", kugiri);
        }
        text += "\r\n";
    }
    std::string bytes =
        csvtext::Encode(text, isUnicode ? csvtext::Enc::Utf16 : csvtext::Enc::ShiftJis);
    if (!WriteAll(bytes.data(), bytes.size())) {
        result = ZFILE_ERROR;
        ZMessageBoxA(nullptr, kTxtError, kWriteCaption, MB_OK);
    }
    return result;
}

int ZDataSetTxtFile::open(const char* path, DWORD access, DWORD share,
                          LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags)
{
    if (!dataSet || !kugiri) return result = ZFILE_NO_DATA;
    result = ZFILE_OK;
    Empty(dataSet);
    std::string bytes;
    if (!OpenFile(path, access, share, security, disposition, flags)) {
        result = ZFILE_ERROR;
    } else {
        char* raw = nullptr;
        size_t size = 0;
        const int read = ReadAll(&raw, &size);
        result = ReadString(read, raw, size, bytes);
    }
    if (result == ZFILE_OK) {
        csvtext::Enc enc = isUnicode ? csvtext::Enc::Utf16 : csvtext::Enc::ShiftJis;
        // A byte order mark at the start of the file overrides isUnicode, which only decides for
        // files without one. A file shorter than the mark simply compares unequal.
        if (bytes.compare(0, 2, "\xFF\xFE") == 0) enc = csvtext::Enc::Utf16;
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) enc = csvtext::Enc::Utf8;
        csvtext::Text raw = csvtext::Allocate(bytes.size());
        std::memcpy(raw.bytes.get(), bytes.data(), bytes.size());
        raw.size = bytes.size();
        csvtext::Text text = csvtext::Decode(std::move(raw), enc);
        if (!ReadDelimited(dataSet, std::move(text), kugiri)) result = ZFILE_NO_DATA;
    }
    if (result != ZFILE_OK) ZMessageBoxA(nullptr, kTxtError, kReadCaption, MB_OK);
    return result;
}

// Fills the set from memory without emptying it first: line r sets the cells of an existing row r,
// and rows beyond the text's last line stay. No message is shown and result is not changed.
void ZDataSetTxtFile::SetTxtData(const char* text)
{
    if (!dataSet || !text || !kugiri) return;
    const size_t n = std::strlen(text);
    csvtext::Text copy = csvtext::Allocate(n);
    std::memcpy(copy.bytes.get(), text, n);
    copy.size = n;
    ReadDelimited(dataSet, std::move(copy), kugiri);
}

// ---------------------------------------------------------------------------

ZTwoArrayFile::ZTwoArrayFile() = default;

int ZTwoArrayFile::open(const char*, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD)
{
    return 0;
}
int ZTwoArrayFile::save(const char*, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD)
{
    return 0;
}

// Fills the caller's table from the sectioned form: the cell with firstId goes to column 0, the
// one with secondId to column 1. The table is not cleared, so entries without a matching cell keep
// their content. With a null table the file is still read and its result returned.
int ZTwoArrayFile::open(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                        DWORD disposition, DWORD flags, char (*table)[2][64], int tableSize,
                        int firstId, int secondId)
{
    result = ZFILE_OK;
    std::string text;
    if (!OpenFile(path, access, share, security, disposition, flags)) {
        result = ZFILE_ERROR;
    } else {
        char* raw = nullptr;
        size_t size = 0;
        const int read = ReadAll(&raw, &size);
        result = ReadString(read, raw, size, text);
    }
    if (result == ZFILE_OK && table) {
        // The framework writes the sectioned form scrambled.
        datasettext::Unscramble(text, ScrambleByte());
        for (const auto& cell : datasettext::ParseSectioned(text.data(), text.size()).cells) {
            // Row numbers index the table directly, so entry 0 is never filled: with a tableSize
            // of 10, rows 1 to 9 are taken and row 10 is skipped.
            if (cell.row <= 0 || cell.row >= tableSize) continue;
            if (cell.cell == firstId) sjis::Copy(table[cell.row][0], 64, cell.text.c_str());
            if (cell.cell == secondId) sjis::Copy(table[cell.row][1], 64, cell.text.c_str());
        }
    }
    if (result != ZFILE_OK)
        ZMessageBoxA(nullptr, "2次元ファイル取り扱い中にエラーが発生しました。", kReadCaption,
                     MB_OK);
    return result;
}
