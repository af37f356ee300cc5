// Prints a data set (ZDataSet.h) as a ruled table on a device context, page after page:
// a title band, a header row with each column's id and name, one ruled line per row, and
// the print date and page number at the top right when asked for. Columns whose id is at
// most the fixed count repeat on every page; the others flow across as many pages as
// their widths need, and rows flow down. Lengths are the context's logical units; the
// screen metrics that convert millimetres are GetLogPixelX, GetLogPixelY and GetINCHI of
// ZSharedObjects.h.
//
// On a raster printer's context the pages are started and ended here, and after the last
// one the document is ended and the context deleted: the caller has started the document
// and must not use the context afterwards. Any other context (screen, memory, metafile)
// receives every drawn page on its one surface and stays the caller's, with its objects
// and background mode as they were.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZDataSet;

// Lays out pages 1 to lastPage and draws those from firstPage on; returns the number of
// the last page laid out (0 when none). The title is drawn between two rules in the band
// from bandTop to bandTop + 40; the header row follows; rows end above pageHeight -
// bottomMargin, scrolling columns at pageWidth - rightMargin. The date and the page
// number ("ページ：n/totalPages") sit in 25-unit boxes from boxTop, boxInset from the right.
ZFC_API int DrawDataSetHDC(HDC hdc, int firstPage, int lastPage, ZDataSet* dataSet, int fixedCount,
                           int pageWidth, int pageHeight, int left, int bandTop, int rightMargin,
                           int bottomMargin, int totalPages, int rowHeight, char* title,
                           int printDate, int printPageNumber, int boxInset, int boxTop);
