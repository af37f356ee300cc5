/*
 * Turns a data set into the plain inputs of ruledtable::Draw. Columns are copied into a vector up
 * front, while cell texts are fetched on demand through a callback, and the caller's numbers
 * travel in Geometry and Input. Page and document calls are handed over only for a raster printer,
 * so another device gets none of them.
 */
#include "DrawDataSetHDC.h"

#include <vector>

#include "ZDataSet.h"
#include "ZSharedObjects.h"
#include "files/RuledTable.h"

int DrawDataSetHDC(HDC hdc, int firstPage, int lastPage, ZDataSet* dataSet, int fixedCount,
                   int pageWidth, int pageHeight, int left, int bandTop, int rightMargin,
                   int bottomMargin, int totalPages, int rowHeight, char* title, int printDate,
                   int printPageNumber, int boxInset, int boxTop)
{
    if (!hdc || !dataSet) return 0;
    std::vector<ruledtable::Column> columns;
    ZColumnList* list = dataSet->GetColumnList();
    for (ZListElement* e = list->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* c = static_cast<ZColumn*>(e);
        columns.push_back({e->GetID(), c->GetWidth(), c->GetStr(), c->GetHorizon()});
    }
    ZRowList* rows = dataSet->GetRowList();
    // GetIndexRow is asked for one more than the row number passed in, so row 0 asks for index 1.
    // A missing row or cell yields nullptr.
    auto cell = [rows](int row, int id) -> const char* {
        ZRow* r = rows->GetIndexRow(row + 1);
        ZCell* c = r ? r->GetIndexCell(id) : nullptr;
        return c ? c->GetStr() : nullptr;
    };

    ruledtable::Geometry g;
    g.pageWidth = pageWidth;
    g.pageHeight = pageHeight;
    g.left = left;
    g.bandTop = bandTop;
    g.rightMargin = rightMargin;
    g.bottomMargin = bottomMargin;
    g.rowHeight = rowHeight;
    g.fixedCount = fixedCount;

    ruledtable::Input in;
    in.firstPage = firstPage;
    in.lastPage = lastPage;
    in.totalPages = totalPages;
    in.title = title ? title : "";
    in.printDate = printDate != 0;
    in.printPageNumber = printPageNumber != 0;
    in.boxInset = boxInset;
    in.boxTop = boxTop;
    // Read once for the whole call, so the drawing works from a single time.
    GetLocalTime(&in.now);

    const ruledtable::Objects objects{GetBruckPen(),   GetNullPen(),     GetSysBuckBrush(),
                                      GetPrinthFont(), GetDaimeihFont(), GetEditFont(),
                                      GetMidasiFont()};
    ruledtable::Device device;
    // Once finish has run, hdc is deleted, so the caller must not use it again.
    if (GetDeviceCaps(hdc, TECHNOLOGY) == DT_RASPRINTER) {
        device.startPage = [](HDC dc) { StartPage(dc); };
        device.endPage = [](HDC dc) { EndPage(dc); };
        device.finish = [](HDC dc) {
            EndDoc(dc);
            DeleteDC(dc);
        };
    }
    return ruledtable::Draw(hdc, columns, rows->GetRowCount(), cell, g, in, objects, device);
}
