/*
 * Lays a table out into pages and then draws them with GDI. Plan works on numbers alone and
 * decides for each page which columns and rows it holds; Draw calls it, selects the shared pen,
 * brush and font, and sends each wanted page through DrawPage and DrawColumn. The drawing trusts
 * the plan's positions and measures nothing itself, so a change to the title band or row height
 * must hold in both halves.
 */
#include "files/RuledTable.h"

#include <algorithm>
#include <cstdio>

#include "core/GdiScopes.h"

namespace ruledtable {

namespace {
const int kBand = 40;  // height of the title band
const int kBoxHeight = 25;

void HLine(HDC dc, int x1, int x2, int y)
{
    // LineTo stops short of its end point, so this line does not draw x2 itself.
    MoveToEx(dc, x1, y, nullptr);
    LineTo(dc, x2, y);
}

void VLine(HDC dc, int x, int y1, int y2)
{
    MoveToEx(dc, x, y1, nullptr);
    LineTo(dc, x, y2);
}

void Text(HDC dc, HFONT font, const std::string& text, RECT r, UINT format)
{
    gdi::SelectScope select(dc, font);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

// The rows that fit below the header row: each bottom stays above the limit.
int RowsThatFit(const Geometry& g, int rows)
{
    // The 2 in the test stands for the header row and the row being tried. With bandTop 0, row
    // height 20 and a limit of 200, the sixth row ends at 40 + 20 * 7 = 180 and fits; a seventh
    // would end at 200 and is refused.
    const int headerTop = g.bandTop + kBand;
    const int limit = g.pageHeight - g.bottomMargin;
    int n = 0;
    while (n < rows && headerTop + g.rowHeight * (n + 2) < limit)
        ++n;
    return n;
}

// Holds references to Draw's own arguments, so it must not outlive that call.
struct PageContext {
    HDC dc;
    const Geometry& g;
    const Objects& objects;
    const std::function<const char*(int, int)>& cell;
};

void DrawColumn(const PageContext& p, const Column& column, const Placed& at, const Page& page)
{
    HDC dc = p.dc;
    const int left = at.x;
    const int right = at.x + at.width;
    const int top = p.g.bandTop + kBand;
    const int bottom = top + p.g.rowHeight;
    {
        // The fill comes before the rules, which are then drawn along its edges; filling later
        // would paint over them.
        gdi::SelectScope noOutline(dc, p.objects.nullPen);
        Rectangle(dc, left + 1, top, right + 1, bottom + 1);
    }
    HLine(dc, left, right, bottom);
    VLine(dc, right, top, bottom);
    HLine(dc, left, right, top);
    // Other columns draw no left rule, because the right rule of the column placed before them
    // serves as one.
    if (column.id == 1) VLine(dc, left, top, bottom);
    RECT inside{left + 2, top, right - 2, bottom};
    Text(dc, p.objects.idFont, std::to_string(column.id), inside,
         DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    Text(dc, p.objects.text, column.name, inside,
         DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);

    for (int k = 0; k < page.rowCount; ++k) {
        const int rowTop = bottom + p.g.rowHeight * k;
        const int rowBottom = rowTop + p.g.rowHeight;
        HLine(dc, left, right, rowBottom);
        VLine(dc, right, rowTop, rowBottom);
        if (column.id == 1) VLine(dc, left, rowTop, rowBottom);
        // The callback gets the row's number in the whole table and the column's id, not its
        // index. The rules are already drawn by now, so a null text leaves an empty ruled cell.
        const char* text = p.cell ? p.cell(page.firstRow + k, column.id) : nullptr;
        if (!text) continue;
        RECT r{left + 2, rowTop, right, rowBottom};
        Text(dc, p.objects.text, text, r,
             DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | column.align);
    }
}

void DrawPage(const PageContext& p, const std::vector<Column>& columns, const Page& page,
              int number, const Input& in)
{
    const Geometry& g = p.g;
    Text(p.dc, p.objects.title, "_____________ " + in.title + " _____________",
         {0, g.bandTop, g.pageWidth, g.bandTop + kBand}, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    for (const Placed& at : page.columns)
        DrawColumn(p, columns[at.column], at, page);

    const int boxBottom = in.boxTop + kBoxHeight;
    const UINT right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    if (in.printDate) {
        // The date moves 100 units left to make room for the page number. With width 800 and inset
        // 10 its box ends at 700 - 15 = 685, exactly where the page number box begins.
        const int x = g.pageWidth - (in.printPageNumber ? 100 : 0);
        Text(p.dc, p.objects.heading, DateText(in.now),
             {x - in.boxInset - 215, in.boxTop, x - in.boxInset - 5, boxBottom}, right);
    }
    if (in.printPageNumber) {
        char text[64];
        std::snprintf(text, sizeof text, "ページ：%d/%d", number, in.totalPages);
        Text(p.dc, p.objects.heading, text,
             {g.pageWidth - in.boxInset - 105, in.boxTop, g.pageWidth - in.boxInset - 5, boxBottom},
             right);
    }
}
}  // namespace

// Two positions carry over from page to page: scroll, the next column to place, and rowStart, the
// first row of the current band. With a limit of 300, a fixed column of 100 and three scrolling
// ones of 80, page 1 takes two of them up to 260; page 2 repeats the fixed column and the same
// rows with the third.
std::vector<Page> Plan(const std::vector<Column>& columns, int rows, const Geometry& g,
                       int lastPage)
{
    std::vector<Page> pages;
    if (lastPage < 1) return pages;
    rows = std::max(rows, 0);
    const int limit = g.pageWidth - g.rightMargin;
    // Only the unbroken run of low ids at the front counts as fixed; the run ends at the first id
    // above fixedCount.
    size_t fixedEnd = 0;
    while (fixedEnd < columns.size() && columns[fixedEnd].id <= g.fixedCount)
        ++fixedEnd;
    // Scrolling starts at the column whose id is exactly fixedCount + 1. Without one the index
    // stays at the end and pages hold the fixed columns alone.
    size_t scrollFirst = columns.size();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].id == g.fixedCount + 1) {
            scrollFirst = i;
            break;
        }
    }
    const int fit = RowsThatFit(g, rows);

    size_t scroll = scrollFirst;
    int rowStart = 0;
    for (int u = 1; u <= lastPage; ++u) {
        Page page;
        int x = g.left;
        for (size_t i = 0; i < fixedEnd; ++i) {
            page.columns.push_back({i, x, columns[i].width});
            x += columns[i].width;
        }
        size_t waiting = columns.size();
        bool first = true;
        for (size_t i = scroll; i < columns.size(); ++i) {
            int width = columns[i].width;
            if (x + width > limit) {
                if (!first) {
                    waiting = i;
                    break;
                }
                width = limit - x;  // too wide for an empty page: cut, never moved on
            }
            page.columns.push_back({i, x, width});
            x += width;
            first = false;
        }
        page.firstRow = rowStart;
        // The last band takes what is left: 25 rows at 10 a page give 10, 10 and 5.
        page.rowCount = std::min(fit, rows - rowStart);
        pages.push_back(page);
        // Columns are still waiting, so rowStart stays and the next page shows the same rows
        // again.
        if (waiting < columns.size()) {
            scroll = waiting;
            continue;
        }
        scroll = scrollFirst;
        rowStart += page.rowCount;
        // Tested after the page is stored, so a table of no rows still gets its header pages.
        // Where no row fits, rowStart does not advance and lastPage ends the loop.
        if (rowStart >= rows) break;
    }
    return pages;
}

std::string DateText(const SYSTEMTIME& now)
{
    char text[96];
    std::snprintf(text, sizeof text, "印刷日時：%d年%d月%d日%d時%d分", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute);
    return text;
}

int Draw(HDC hdc, const std::vector<Column>& columns, int rows,
         const std::function<const char*(int row, int columnId)>& cell, const Geometry& g,
         const Input& in, const Objects& objects, const Device& device)
{
    // Planning starts at page 1 even when drawing starts later, since where a page begins depends
    // on the pages before it.
    const std::vector<Page> pages = Plan(columns, rows, g, in.lastPage);
    {
        // Everything selected here is put back before the context may be deleted.
        gdi::SelectScope pen(hdc, objects.pen);
        gdi::SelectScope brush(hdc, objects.header);
        gdi::SelectScope font(hdc, objects.text);
        const int oldMode = SetBkMode(hdc, TRANSPARENT);
        const PageContext context{hdc, g, objects, cell};
        for (size_t k = 0; k < pages.size(); ++k) {
            const int number = static_cast<int>(k) + 1;
            // A skipped page calls neither device function, so it puts no blank sheet into a print
            // job.
            if (number < in.firstPage) continue;
            if (device.startPage) device.startPage(hdc);
            DrawPage(context, columns, pages[k], number, in);
            if (device.endPage) device.endPage(hdc);
        }
        SetBkMode(hdc, oldMode);
    }
    // Called even when no page was laid out or drawn.
    if (device.finish) device.finish(hdc);
    return static_cast<int>(pages.size());
}

}  // namespace ruledtable
