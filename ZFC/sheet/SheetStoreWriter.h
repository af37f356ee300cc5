// Inside the sheet store only: the history rows of one step, written through statements
// prepared once per action, each value bound by its column's name. The caller holds the
// transaction.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sheet/SheetStore.h"
#include "sheet/SheetStoreSql.h"

namespace sheetstore {

class Writer {
public:
    Writer(sqlite3* memory, int step);
    ~Writer();

    bool Cell(const CellData& c);
    bool CellMarker(int row, int column);
    bool Char(int row, int column, int index, const FontChar& c);
    bool CharMarker(int row, int column, int index);
    bool RefRow(int row, int column, int index, const Ref& r);
    bool RefMarker(int row, int column, int index);
    bool MergeRow(const Merge& m);
    bool MergeMarker(int row, int column);
    bool PictureRow(const Picture& p);
    bool Size(Axis axis, int line, int size);
    bool SizeMarker(Axis axis, int line);
    bool Setting(const std::string& key, const std::string& value);
    // Deletes what this step already wrote for the cell in the cell, character and
    // reference twins, so that the cell's next rows are its only ones at the step.
    bool ForgetStep(int row, int column);

    // Runs the INSERT `text` (a constant: statements are kept by its address) once per
    // row, `bind(row, statement, parameter, name)` binding each parameter of the row.
    using Binder = std::function<void(size_t, sqlite3_stmt*, int, const std::string&)>;
    bool Rows(const char* text, size_t count, const Binder& bind);

    // Whole cells: see WriteCells in SheetStore.h. `progress` may be null.
    bool Cells(const std::vector<CellRecord>& cells, const Progress& progress);
    bool Cells(const std::vector<Place>& places, const CellSource& at, const Progress& progress);

    const std::string& Error() const { return error; }
    int Step() const { return step; }

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

private:
    struct Statement;
    Statement& Get(const char* text);
    // Runs the bound statement; `keep` keeps its bindings for the next row.
    bool Run(Statement& s, const char* what, bool keep = false);
    // Binds the value of a named column for a cell row, unless the parameter holds it
    // from the row before.
    void BindCellValue(Statement& s, int index, int field, const CellData& c);
    const std::string& Utf8(const std::string& sjis);

    sqlite3* memory;
    int step;
    std::map<const char*, std::unique_ptr<Statement>> statements;
    std::unordered_map<std::string, std::string> utf8;
    std::string error;
};

// True when the twins of cells, characters or references hold a row of `step`.
bool StepWritten(sqlite3* memory, int step);

// Runs `body` with a writer of `step` in one transaction: all of it or nothing. On failure
// `error` (may be null) tells why.
bool InStep(sqlite3* memory, int step, std::string* error, const std::function<bool(Writer&)>& body);

}  // namespace sheetstore
