// The CSV intake parser: one file read with an intake layout (IntakeLayout.h) into price
// rows of exactly seven texts, in the order code, date, open, high, low, close, volume.
//
// A field the layout does not map, or that a row lacks, is an empty text in its own
// place: nothing moves forward. The date becomes the date text of kabukadb
// ("2024-01-05" from 2024/1/5, 2024年1月5日, 2024―01―05, 20240105 or 2024-1-5). A price or
// volume cell that is empty or holds exactly the zero text reads "0"; thousands
// separators are dropped ("1,234" enclosed in quotes reads 1234). A line without any
// text, a row without a code, a row whose code no code list could hold (longer than
// kCodeMaxBytes, or with a line break, a comma or a tab: quotes that paired up across
// lines), a row whose date cannot be read, a row with a cell it is read from that is
// longer than a cell holds (259 bytes: read, it would be another text or number) and a
// line the reader leaves out (a zero byte in a cell, a line past kCsvMaxRow) give no
// row: they are counted as skipped.
//
// The parser works on a copy of the layout, so a worker thread never reads the page.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "IntakeLayout.h"
#include "ZCsvFile.h"

class ZStringListXList;

// The seven texts of a parsed row, by place.
enum IntakeColumn {
    INTAKE_CODE = 0,
    INTAKE_DATE = 1,
    INTAKE_OPEN = 2,
    INTAKE_HIGH = 3,
    INTAKE_LOW = 4,
    INTAKE_CLOSE = 5,
    INTAKE_VOLUME = 6,
    INTAKE_COLUMN_COUNT = 7,
};

using IntakeRow = std::array<std::string, INTAKE_COLUMN_COUNT>;

struct IntakeCount {
    int rows = 0;            // rows given
    int skipped = 0;         // data lines that gave no row
    bool readable = true;    // false: the file could not be read (no rows, unless it
                             // changed while it was read: see ForEachIntakeRow)
    CsvTrouble failed = CsvTrouble::None;  // why it could not be read
    // Lines end in LF or CR alone, not CR LF: such a line joins the next to its row.
    bool looseLineEnds = false;
};

// "2024-01-05" of a date text in one of the forms above; false (out untouched) for any
// other text, and for a day that is not in the calendar.
bool NormaliseIntakeDate(const char* text, std::string& out);
// A price or volume cell as the row holds it: "0" for an empty cell or the zero text
// (when not empty), otherwise the cell without thousands separators or blanks around it.
std::string IntakeNumberText(const char* cell, const std::string& zeroText);

// Calls `row` once per parsed row in file order, with its 1-based data line and the
// file's count of data lines, as the file is read: a block at a time, so a file of
// any size takes little memory. A file that cannot be read gives no row; one that
// changes while it is read so that it no longer reads can have given some before
// `readable` comes back false.
IntakeCount ForEachIntakeRow(const TorikomiLayout& layout, const char* path,
                             const std::function<void(const IntakeRow& row, int line, int lines)>& row);
// Appends one row of seven texts to `rows` per parsed row.
IntakeCount ReadTorikomiCsv(const TorikomiLayout& layout, const char* path, ZStringListXList* rows);
