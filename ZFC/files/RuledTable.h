// The ruled table of a data set on any device context, page after page: where each
// page's columns and rows go (Plan), and the drawing of the pages (Draw). Lengths are in
// the device context's logical units.
//
// A page has a title band, a header row with each column's id and name, and one ruled
// line per row below it. Columns whose id is at most the fixed count repeat on every
// page; the others flow across as many pages as their widths need, and rows flow down:
// a page first shows the waiting columns of its rows, and only when no column waits do
// the next rows begin.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace ruledtable {

struct Column {
    int id;
    int width;
    std::string name;
    UINT align;  // DT_LEFT, DT_CENTER or DT_RIGHT
};

struct Geometry {
    int pageWidth = 0;
    int pageHeight = 0;
    int left = 0;          // left edge of the table
    int bandTop = 0;       // top of the 40-unit title band; the header row follows it
    int rightMargin = 0;   // scrolling columns end at pageWidth - rightMargin
    int bottomMargin = 0;  // rows end above pageHeight - bottomMargin
    int rowHeight = 0;
    int fixedCount = 0;  // columns with an id up to this repeat on every page
};

struct Placed {
    size_t column;  // index into the columns
    int x;
    int width;  // cut at the right limit for a first scrolling column that is too wide
};

struct Page {
    std::vector<Placed> columns;
    int firstRow = 0;  // 0-based
    int rowCount = 0;
};

// The pages from 1 up to lastPage, or fewer when the table ends before.
std::vector<Page> Plan(const std::vector<Column>& columns, int rows, const Geometry& g,
                       int lastPage);

// The drawing objects, owned by the caller.
struct Objects {
    HPEN pen;       // edges
    HPEN nullPen;   // the header fill's outline
    HBRUSH header;  // the header fill
    HFONT text;     // names and cells
    HFONT title;
    HFONT idFont;   // the column ids
    HFONT heading;  // date and page number
};

// What a printer context needs around its pages; null members are not called.
struct Device {
    std::function<void(HDC)> startPage;
    std::function<void(HDC)> endPage;
    // After the last page, when the objects and modes of the context are back as they
    // were: ends the document and deletes the context.
    std::function<void(HDC)> finish;
};

struct Input {
    int firstPage = 1;  // pages before it are laid out, not drawn
    int lastPage = 1;
    int totalPages = 0;  // shown in the page number
    std::string title;
    bool printDate = false;
    bool printPageNumber = false;
    int boxInset = 0;  // right inset of the date and page-number boxes
    int boxTop = 0;
    SYSTEMTIME now{};  // the print date
};

// "印刷日時：" and the year, month, day, hour and minute of `now`, without leading zeros.
std::string DateText(const SYSTEMTIME& now);

// Draws pages firstPage..lastPage of the plan; cell(row, column id) gives a cell's text or
// null. Returns the number of the last page laid out (0 when none).
int Draw(HDC hdc, const std::vector<Column>& columns, int rows,
         const std::function<const char*(int row, int columnId)>& cell, const Geometry& g,
         const Input& in, const Objects& objects, const Device& device);

}  // namespace ruledtable
