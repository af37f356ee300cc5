// The ruled table's pages as tables of cases, and its drawing on a memory DC: which pages
// are drawn, the header fill and borders, and a printer context's end after its objects
// are back.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TestCanvas.h"
#include "files/RuledTable.h"

using namespace ruledtable;

namespace {
// Turns each id and width into a left-aligned column named after its id, such as "c3" for id 3.
std::vector<Column> Columns(const std::vector<std::pair<int, int>>& idWidth)
{
    std::vector<Column> out;
    for (auto [id, width] : idWidth) {
        char name[16];
        snprintf(name, sizeof name, "c%d", id);
        out.push_back({id, width, name, DT_LEFT});
    }
    return out;
}

// Header row at 40, rows of 20 below it: with a page height of 150 and a bottom margin of
// 10, rows end above 140, so rows with bottoms 80, 100, 120 fit: three rows a page.
Geometry Page300(int fixed)
{
    Geometry g;
    g.pageWidth = 300;
    g.pageHeight = 150;
    g.left = 10;
    g.bandTop = 0;
    // Scrolling columns have 280 - 10 = 270 units. Two columns of 100 end at 210; a third would
    // end at 310 and moves to another page.
    g.rightMargin = 20;  // scrolling columns end at 280
    g.bottomMargin = 10;
    g.rowHeight = 20;
    // The number of leading columns that are repeated on every page before the scrolling ones.
    g.fixedCount = fixed;
    return g;
}

// Each page as "ids@x(width)... rows first+count".
std::vector<std::string> Describe(const std::vector<Page>& pages,
                                  const std::vector<Column>& columns)
{
    std::vector<std::string> out;
    for (const Page& p : pages) {
        std::string s;
        char part[64];
        for (const Placed& at : p.columns) {
            // at.column is a position in the vector and not an id, so columns must be the same
            // vector that was given to Plan.
            snprintf(part, sizeof part, "%d@%d(%d) ", columns[at.column].id, at.x, at.width);
            s += part;
        }
        snprintf(part, sizeof part, "rows %d+%d", p.firstRow, p.rowCount);
        s += part;
        out.push_back(s);
    }
    return out;
}

// Owns the pen, the brush and the font. The null pen is a stock object and is not deleted. GDI
// does not delete a pen, brush or font that is still selected into a context, so drawing has to
// put the old objects back before this goes out of scope.
struct Pens {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN nullPen = static_cast<HPEN>(GetStockObject(NULL_PEN));
    HBRUSH grey = CreateSolidBrush(RGB(0xEE, 0xEE, 0xEE));
    HFONT font =
        CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    ~Pens()
    {
        DeleteObject(pen);
        DeleteObject(grey);
        DeleteObject(font);
    }
    // The handles are only lent and stay valid while this Pens lives. One font serves all four
    // font places.
    Objects objects() const { return {pen, nullPen, grey, font, font, font, font}; }
};
}  // namespace

TEST(RuledTable, PagesOfColumnsAndRows)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> columns;
        int fixed;
        int rows;
        int lastPage;
        std::vector<std::string> pages;
    };
    // In the fixed-column case, column 1 covers 10 to 70 and columns 2 and 3 end at 170 and 270;
    // column 4 would end at 370, so it starts the next page at 70, after the repeated column 1.
    // With all columns fixed nothing can move to another page, so they run to 410, past the page
    // edge. A column of 500 alone on its page is cut to the 270 available.
    const Case cases[] = {
        {"rows flow down",
         {{1, 100}, {2, 100}},
         0,
         7,
         9,
         {"1@10(100) 2@110(100) rows 0+3", "1@10(100) 2@110(100) rows 3+3",
          "1@10(100) 2@110(100) rows 6+1"}},
        {"columns flow across before the next rows",
         {{1, 100}, {2, 100}, {3, 100}},
         0,
         4,
         9,
         {"1@10(100) 2@110(100) rows 0+3", "3@10(100) rows 0+3", "1@10(100) 2@110(100) rows 3+1",
          "3@10(100) rows 3+1"}},
        {"fixed columns repeat",
         {{1, 60}, {2, 100}, {3, 100}, {4, 100}},
         1,
         2,
         9,
         {"1@10(60) 2@70(100) 3@170(100) rows 0+2", "1@10(60) 4@70(100) rows 0+2"}},
        {"all columns fixed: pages split rows only",
         {{1, 200}, {2, 200}},
         2,
         4,
         9,
         {"1@10(200) 2@210(200) rows 0+3", "1@10(200) 2@210(200) rows 3+1"}},
        {"too wide for an empty page: cut",
         {{1, 500}, {2, 50}},
         0,
         1,
         9,
         {"1@10(270) rows 0+1", "2@10(50) rows 0+1"}},
        {"no rows: one page", {{1, 100}}, 0, 0, 9, {"1@10(100) rows 0+0"}},
        {"last page given", {{1, 100}}, 0, 30, 2, {"1@10(100) rows 0+3", "1@10(100) rows 3+3"}},
        {"no page asked for", {{1, 100}}, 0, 3, 0, {}},
    };
    for (const Case& c : cases) {
        auto columns = Columns(c.columns);
        EXPECT_EQ(Describe(Plan(columns, c.rows, Page300(c.fixed), c.lastPage), columns), c.pages)
            << c.what;
    }
}

TEST(RuledTable, DateText)
{
    // The third field of SYSTEMTIME is the day of the week, so 3 is Wednesday and 1 is the day.
    // The text gives its numbers without leading zeros.
    SYSTEMTIME t{2024, 5, 3, 1, 9, 5, 0, 0};
    EXPECT_EQ(DateText(t), "印刷日時：2024年5月1日9時5分");
}

TEST(RuledTable, DrawsOnlyTheAskedPages)
{
    TestCanvas canvas(300, 150);
    Pens pens;
    // Four rows need four pages in full: columns 1 and 2 with rows 0 to 2, column 3 with the same
    // rows, then both column groups again with row 3. Page 4 lies beyond the last page asked for.
    auto columns = Columns({{1, 100}, {2, 100}, {3, 100}});
    std::vector<int> started;
    int page = 0;
    Device counting;
    // Numbers the calls, not the pages: the first page started here is page 2 of the layout.
    counting.startPage = [&](HDC) { started.push_back(++page); };
    Input in;
    in.firstPage = 2;
    in.lastPage = 3;
    std::vector<std::pair<int, int>> asked;
    // Records each request in drawing order; rows count from 0, and the second number is the
    // column's id.
    auto cell = [&](int row, int id) -> const char* {
        asked.push_back({row, id});
        return "x";
    };
    // The result 3 is the number of pages laid out up to lastPage, including page 1, which is
    // skipped in drawing.
    EXPECT_EQ(Draw(canvas.dc(), columns, 4, cell, Page300(0), in, pens.objects(), counting), 3);
    EXPECT_EQ(started.size(), 2u) << "pages 2 and 3 of the three laid out";
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), (std::pair<int, int>{0, 3}))
        << "page 2 shows column 3 of the first rows";
    EXPECT_EQ(asked.back(), (std::pair<int, int>{3, 2})) << "page 3 the next row";
}

TEST(RuledTable, HeaderFillAndTheLeftBorderOfColumnOne)
{
    Pens pens;
    auto columns = Columns({{1, 100}, {2, 100}, {3, 100}});
    struct Case {
        int page;
        COLORREF leftEdge;  // x = 10 in the header row
    };
    // Both pages begin at x = 10, page 1 with column 1 and page 2 with column 3. Only column 1
    // gets a line on its left side, so on page 2 the same pixel stays white.
    for (Case c : {Case{1, RGB(0, 0, 0)}, Case{2, RGB(255, 255, 255)}}) {
        // A new canvas for each page, so that lines drawn for page 1 cannot satisfy the checks for
        // page 2.
        TestCanvas canvas(300, 150);
        Input in;
        in.firstPage = in.lastPage = c.page;
        // No cell callback and a Device without functions: Draw has to accept both as absent, and
        // the ruling is drawn all the same.
        Draw(canvas.dc(), columns, 2, nullptr, Page300(0), in, pens.objects(), Device{});
        EXPECT_EQ(canvas.At(10, 50), c.leftEdge) << "page " << c.page;
        EXPECT_EQ(canvas.At(12, 42), RGB(0xEE, 0xEE, 0xEE)) << "the header fill, page " << c.page;
        // The column is 100 wide from x = 10, so its right edge is at 110 on both pages.
        EXPECT_EQ(canvas.At(110, 50), RGB(0, 0, 0)) << "the right edge, page " << c.page;
        // The header covers 40 to 60 and the first row 60 to 80, so its bottom line is at y = 80.
        EXPECT_EQ(canvas.At(50, 80), RGB(0, 0, 0))
            << "the first row's bottom edge, page " << c.page;
        if (c.page == 1) canvas.Save("RuledTable_page1");
    }
}

TEST(RuledTable, APrinterContextEndsAfterItsObjectsAreBack)
{
    TestCanvas canvas(300, 150);
    HDC dc = canvas.dc();
    Pens pens;
    // The objects selected before drawing are kept, to be compared with those in the context when
    // finish is called.
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    SetBkMode(dc, OPAQUE);

    int pages = 0;
    bool restoredAtFinish = false;
    Device printer;
    printer.startPage = [&](HDC) { ++pages; };
    // The check runs inside the callback because order is what matters: a look at the context
    // after Draw returns could not tell whether the objects came back before or after finish. The
    // flag starts false, so a finish that is never called fails too.
    printer.finish = [&](HDC at) {
        restoredAtFinish = GetCurrentObject(at, OBJ_PEN) == pen &&
                           GetCurrentObject(at, OBJ_BRUSH) == brush &&
                           GetCurrentObject(at, OBJ_FONT) == font && GetBkMode(at) == OPAQUE;
    };
    Input in;
    // Asking for five pages does not create empty ones: four rows at three a page end on page 2.
    in.lastPage = 5;
    EXPECT_EQ(Draw(dc, Columns({{1, 100}}), 4, nullptr, Page300(0), in, pens.objects(), printer),
              2);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(restoredAtFinish)
        << "the context is ended and deleted with its own objects selected";
}
