// The ruled-table printing of a data set on contexts that are not printers: a memory DC
// (pixels, and the objects it had) and an enhanced metafile.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "DrawDataSetHDC.h"
#include "TestCanvas.h"
#include "ZDataSet.h"

namespace {
// Three columns and three rows, few enough for a single page. The third column is right-aligned,
// so both alignments are drawn.
void Fill(ZDataSet& set)
{
    const char* names[] = {"コード", "銘柄名", "終値"};
    int widths[] = {80, 200, 120};
    for (int i = 0; i < 3; ++i)
        set.GetColumnList()->CreateColumn(i + 1, widths[i], names[i]);
    set.GetColumnList()->GetIndexColumn(3)->SetHorizon(DT_RIGHT);
    const char* rows[][3] = {
        {"1301", "極洋", "4,515"}, {"1332", "ニッスイ", "905"}, {"7203", "トヨタ自動車", "2,950"}};
    for (auto& r : rows) {
        ZRow* row = set.GetRowList()->CreateRow();
        for (int i = 0; i < 3; ++i)
            row->SetCell(i + 1, r[i]);
    }
}

// Prints the pages from first to last with one fixed layout, so the tests differ only in context,
// data set and page range.
int Print(HDC dc, ZDataSet* set, int first, int last)
{
    char title[] = "株価一覧";
    // A page of 600 x 300: header row at 80, rows of 24 end above 280, so five rows fit.
    return DrawDataSetHDC(dc, first, last, set, 1, 600, 300, 20, 40, 20, 20, 1, 24, title, 1, 1, 10,
                          5);
}
}  // namespace

TEST(DrawDataSetHDC, OnAMemoryContext)
{
    ZDataSet set;
    Fill(set);
    TestCanvas canvas(600, 300);
    HDC dc = canvas.dc();
    // The objects selected before the call. Printing selects its own and has to put these back,
    // since the context belongs to the caller.
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    SetBkMode(dc, OPAQUE);

    // Nine pages are asked for and the table fills one; the pages past its end are no failure.
    EXPECT_EQ(Print(dc, &set, 1, 9), 1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    // Three pixels in from the corner at 20, 80, clear of the border lines.
    EXPECT_EQ(canvas.At(23, 83), RGB(0xEE, 0xEE, 0xEE)) << "the header fill";
    EXPECT_EQ(canvas.At(20, 90), RGB(0, 0, 0)) << "the left border of column 1";
    canvas.Save("DrawDataSetHDC");

    TestCanvas empty(600, 300);
    EXPECT_EQ(Print(empty.dc(), &set, 2, 2), 1) << "a page beyond the table draws nothing";
    EXPECT_EQ(empty.At(23, 83), RGB(255, 255, 255));
    EXPECT_EQ(Print(empty.dc(), nullptr, 1, 1), 0);
}

TEST(DrawDataSetHDC, OnAMetafile)
{
    ZDataSet set;
    Fill(set);
    // Without a file name the metafile is kept in memory.
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(Print(dc, &set, 1, 1), 1);
    HENHMETAFILE file = CloseEnhMetaFile(dc);
    ASSERT_NE(file, nullptr) << "the context is still the caller's to close";
    ENHMETAHEADER header{};
    ASSERT_NE(GetEnhMetaFileHeader(file, sizeof header, &header), 0u);
    // A metafile has no pixels to probe, so the number of records shows that lines and texts were
    // drawn.
    EXPECT_GT(header.nRecords, 50u);
    DeleteEnhMetaFile(file);
}
