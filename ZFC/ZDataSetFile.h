// The file forms of a data set (ZDataSet.h): the sectioned form ZDataSetFile, stored
// scrambled; the delimited text form ZDataSetTxtFile that the data write-out writes; and
// ZTwoArrayFile, which reads two columns of a sectioned file into a table of text pairs.
// Each form opens its file with the six arguments of CreateFileA that its caller passes,
// reads or writes it whole, and keeps the handle until its next open or save or its end.
//
// Results: 1 success, -7 the file could not be opened, created, read or written, -99 no
// data set, an empty file or no memory (and for the delimited form no separator).
// Failures are also shown in message boxes captioned "読込みエラー" or "書込みエラー".
//
// The scrambler adds the low byte of the scramble value to every byte of a sectioned
// file but its first and last. It keeps the text from a casual look and nothing more:
// the value is fixed in the format, so it protects nothing. A build reads the files that
// a build with the same value wrote.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZDataSet;

constexpr int ZFILE_OK = 1;
constexpr int ZFILE_ERROR = -7;
constexpr int ZFILE_NO_DATA = -99;
// The scramble value of the stored sectioned form.
constexpr int ZFILE_DEFAULT_ENC_NUMBER = 0x3B;

class ZFC_API ZFile {
public:
    ZFile();
    // Closes the handle.
    virtual ~ZFile();
    virtual int open(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                     DWORD disposition, DWORD flags) = 0;
    virtual int save(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                     DWORD disposition, DWORD flags) = 0;

    // In place on a zero-terminated buffer, from its second byte to the terminator: adds
    // (encryption) or subtracts (decode) the scramble value's low byte.
    void encryption(char* buffer) const;
    void decode(char* buffer) const;
    int GetEncNumber() const { return encNumber; }
    void SetEncNumber(int n) { encNumber = n; }
    // The result of the last open or save.
    int GetResult() const { return result; }
    HANDLE GetHandle() const { return handle; }

    ZFile(const ZFile&) = delete;
    ZFile& operator=(const ZFile&) = delete;

protected:
    void CloseFile();
    // CreateFileA with the caller's arguments into the handle; false when it failed.
    bool OpenFile(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                  DWORD disposition, DWORD flags);
    // The whole file; ZFILE_NO_DATA for an empty one, ZFILE_ERROR when it cannot be read.
    int ReadAll(char** bytes, size_t* size);
    // Replaces the whole file's content; false when it cannot be written.
    bool WriteAll(const char* bytes, size_t size);
    unsigned char ScrambleByte() const { return static_cast<unsigned char>(encNumber & 0xFF); }

    int result = ZFILE_OK;
    HANDLE handle = nullptr;
    int encNumber = ZFILE_DEFAULT_ENC_NUMBER;
};

// Sectioned text: a column section ("ZColumnList{": id, left edge, width, name), the row
// count ("RowCount{") and the cells ("ZRowList{": row id, cell id, text), each closed by
// "end}". Names and texts keep every character: '}', CR and LF are escaped in the file.
class ZFC_API ZDataSetFile : public ZFile {
public:
    // The data set is not owned.
    explicit ZDataSetFile(ZDataSet* dataSet);
    // Empties the data set, then reads the file into it (the rows read are not new).
    int open(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
             DWORD disposition, DWORD flags) override;
    // Deletes the rows marked deleted, writes the rest and clears the flags of the rows
    // written. The callers pass CREATE_ALWAYS.
    int save(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
             DWORD disposition, DWORD flags) override;
    ZDataSet* GetDataSet() const { return dataSet; }
    void SetDataSet(ZDataSet* set) { dataSet = set; }

private:
    ZDataSet* dataSet;
};

// Delimited text as other programs read it (the CSV files' rules, ZCsvFile.h): a line of
// column names, then one line per row with the texts of cells 1 to n, separated by the
// separator, CR LF line ends; fields that hold the separator, a quote or a line break are
// quoted. Written as Shift-JIS, or as UTF-16LE after the mark FF FE when IsUnicode is
// set; the reader recognises the UTF-16 and UTF-8 marks, and a field longer than 259
// bytes makes its read fail (-99).
class ZFC_API ZDataSetTxtFile : public ZFile {
public:
    // The data set is not owned. No separator and Shift-JIS until they are set.
    explicit ZDataSetTxtFile(ZDataSet* dataSet);
    int open(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
             DWORD disposition, DWORD flags) override;
    int save(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
             DWORD disposition, DWORD flags) override;
    // Empties nothing: the first line's fields become columns 1 to n (width 100), each
    // later line r the cells of row r.
    void SetTxtData(const char* text);

    ZDataSet* GetDataSet() const { return dataSet; }
    char GetKugiri() const { return kugiri; }
    void SetKugiri(char separator) { kugiri = separator; }
    int IsUnicode() const { return isUnicode; }
    void IsUnicode(int utf16) { isUnicode = utf16; }

private:
    ZDataSet* dataSet;
    char kugiri = 0;
    int isUnicode = 0;
};

// Reads two columns of a sectioned file into a caller's table: the text of a cell of the
// first column id goes into slot 0 of entry [row id], of the second into slot 1. Entry 0
// is never written, and rows at or beyond the table's size are passed over.
class ZFC_API ZTwoArrayFile : public ZFile {
public:
    ZTwoArrayFile();
    // The plain forms do nothing and return 0.
    int open(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
             DWORD disposition, DWORD flags) override;
    int save(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
             DWORD disposition, DWORD flags) override;
    virtual int open(const char* path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                     DWORD disposition, DWORD flags, char (*table)[2][64], int tableSize,
                     int firstId, int secondId);
};
