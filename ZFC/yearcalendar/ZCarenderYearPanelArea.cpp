// The year calendar's view: twelve month blocks laid out, painted into the back buffer,
// hit-tested and hovered; marks kept with their dates when the months shown change; a
// clicked day fills the rule editor, whose OK marks the days of its rule.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

#include "CarenderColumnElement.h"
#include "DayElement.h"
#include "ShadowPanel.h"
#include "ZApliElement.h"
#include "ZCarenderHensyuDialog.h"
#include "ZCarenderYearPanel.h"
#include "ZDateText.h"
#include "ZDaysX.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZSharedObjects.h"
#include "calendar/MonthGrid.h"
#include "calendar/Today.h"
#include "calendar/YearRules.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "controls/LoadingRun.h"

namespace {
constexpr COLORREF kTitleColour = 0x202020;
// Year and month are drawn into the same title rectangle; aligning one right and the other centre
// is what keeps them apart.
constexpr unsigned kYearFormat = DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr unsigned kMonthFormat = DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr int kYearFontSize = 8;
constexpr int kMonthFontSize = 11;
// Layout takes the view's width from the last cell of the last block, so the block count must be a
// multiple of this value. Twelve blocks give three full rows; with five per row the last would
// hold two blocks and the width would cover only those.
constexpr int kBlocksPerRow = 4;

// Packs a date into one integer whose numeric order is date order: 5 March 2024 becomes 20240305.
// The same form serves as the key of hiddenMarks and is what MarkDates compares with the dates of
// a rule.
int DateKey(const DayElement* cell)
{
    return cell->GetYear() * 10000 + cell->GetMonth() * 100 + cell->GetDay();
}

// Every cell of a grid in order, week by week, left to right.
template <class Fn>
void EachCell(DayRowList* grid, Fn&& fn)
{
    // Rows and cells are numbered from 1. The walk cannot be stopped early, so callers that want
    // the first match guard it with their own variable.
    for (int r = 1; r <= grid->GetCount(); ++r) {
        DayElementList* row = grid->GetRow(r);
        for (int c = 1; c <= row->GetCount(); ++c) fn(row->GetDayElement(c));
    }
}

// Where the rule editor stands relative to the main window, and its size.
constexpr int kEditorOffset = 50;
constexpr int kEditorWidth = 600;
constexpr int kEditorHeight = 500;

// Indexed by the weekday number the constructor gives the cells, with 0 for Sunday. The chosen
// name becomes a combo box caption that ApplyRule later passes on as text to ReadWeekdayRule, so
// the spelling matters beyond display.
const char* const kYoubiNames[] = {"日曜日", "月曜日", "火曜日", "水曜日",
                                   "木曜日", "金曜日", "土曜日"};

std::string DateText(DayElement* cell)
{
    char text[32] = {};
    cell->ConvertDayStr(text, "-");
    return text;
}

// Reads a field back with the same separator DateText writes. ApplyRule treats a result of 0 as no
// usable date.
int DateOf(const ZPanelControlElement* field)
{
    return ConvertCarenderToInt(field->PeekCaption(), '-');
}

HFONT MakeFont(HDC dc, int points, const char* face)
{
    // A negative height asks for character height rather than cell height, and MulDiv rounds: 8
    // points at 96 dpi is 10.67, so -11 is passed. The caller owns the font and must delete it,
    // which Draw leaves to its gdi::Font wrappers.
    return CreateFontA(-MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, 500, FALSE,
                       FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH, face);
}
}  // namespace

// Builds the header and day cells once; SetYearMonth later refills the same grids. Cells must
// exist before Layout runs, because Layout only positions what it finds.
ZCarenderYearPanelArea::ZCarenderYearPanelArea(char* caption, int left, int top, int width,
                                               int height, ZApliElement* apli)
    : ZBitMapControl(caption, left, top, width, height), apli(apli),
      today(std::make_unique<ZDaysX>()), syuPenC(GetGray3Cr())
{
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    for (int i = 0; i < kMonths; ++i) {
        headers[i] = std::make_unique<CarenderColumnList>();
        for (int d = 0; d < calendar::kWeekDays; ++d) {
            CarenderColumnElement* cell = headers[i]->CreateElm();
            cell->SetStr(kWeekdays[d]);
            // COLORREF stores blue in the high byte and red in the low one, so 0x7F7FFF is a light
            // red for Sunday and 0xFF7F7F a light blue for Saturday.
            cell->SetDefFColor(d == 0 ? 0x7F7FFF : d == 6 ? 0xFF7F7F : 0x202020);
        }
        grids[i] = std::make_unique<DayRowList>();
        for (int r = 0; r < calendar::kWeekRows; ++r) {
            DayElementList* row = grids[i]->CreateElm();
            for (int d = 0; d < calendar::kWeekDays; ++d) {
                // Each grid cell is created as this type, and the static_casts in KeepMarks,
                // RestoreMarks, PrepareEditor and MarkDates depend on it. A plain DayElement added
                // here would make those casts undefined.
                DayCarenderHensyuElement* cell = row->CreateDayCarenderHensyuElement();
                cell->SetYoubi(d);
                cell->GetPenC()->SetDefCr(GetGray3Cr());
            }
        }
    }
    calendar::SetToday(today.get());
    // The extent is known before the window exists, for the panel that places the view.
    Layout();
    dialog = std::make_unique<ZCarenderHensyuDialog>(const_cast<char*>("日付の設定"), 0, 0,
                                                     kEditorWidth, kEditorHeight, apli);
}

ZCarenderYearPanelArea::~ZCarenderYearPanelArea()
{
    // If the view goes while the editor is open, the main window is still disabled; hiding the
    // editor first enables it again.
    HideEditor();
    DestroyOwnedWindow(dialog.get());
}

LRESULT ZCarenderYearPanelArea::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZBitMapControl::OnCreate(hwnd, wParam, lParam);
    SetHWND(hwnd);
    HWND main = apli ? apli->GetApliHWND() : nullptr;
    // The editor's parent is the parent of the application window, not that window itself, or null
    // without an application. It is shown and hidden at once so that its window exists before the
    // first click fills it.
    dialog->Show(main ? GetParent(main) : nullptr, 1);
    if (dialog->GetHWND()) ShowWindow(dialog->GetHWND(), SW_HIDE);
    // Makes this view the receiver of the editor's OK and cancel commands, which OnCommand
    // handles.
    dialog->SetListener(hwnd);
    return 0;
}

void ZCarenderYearPanelArea::Show(HWND parent, int id)
{
    SetHWND(
        ShowControlWindow(this, "ZCarenderYearPanelArea", WS_CHILD | WS_VISIBLE, parent, id));
}

// The marks of the cells shown now go to the memory of hidden dates; the refill takes
// back those of the dates it shows.
void ZCarenderYearPanelArea::KeepMarks()
{
    for (auto& grid : grids)
        EachCell(grid.get(), [&](DayElement* cell) {
            auto* marked = static_cast<DayCarenderHensyuElement*>(cell);
            // Only dated cells with month value 1 are kept, the same test by which RestoreMarks
            // and MarkDates choose cells, so other cells cannot overwrite a date's entry.
            if (cell->GetMonthValue() != 1 || cell->GetDay() == 0) return;
            Marks m{marked->isHoriday(), marked->isInitHoriday(), marked->GetDayName(),
                    marked->GetInitDayName()};
            // A cell without marks removes its entry, so marks that were cleared do not come back
            // when the date is shown again.
            if (m.holiday || m.initHoliday || !m.name.empty() || !m.initName.empty())
                hiddenMarks[DateKey(cell)] = m;
            else
                hiddenMarks.erase(DateKey(cell));
        });
}

void ZCarenderYearPanelArea::RestoreMarks()
{
    for (auto& grid : grids)
        EachCell(grid.get(), [&](DayElement* cell) {
            if (cell->GetMonthValue() != 1) return;
            auto found = hiddenMarks.find(DateKey(cell));
            if (found == hiddenMarks.end()) return;
            auto* marked = static_cast<DayCarenderHensyuElement*>(cell);
            // Initial and current values are both put back, so a difference between them survives
            // a change of months.
            marked->isInitHoriday(found->second.initHoliday);
            marked->isHoriday(found->second.holiday);
            marked->SetInitDayName(found->second.initName.c_str());
            marked->SetDayName(found->second.name.c_str());
            // The entry has moved back to its cell, which now holds the marks alone; the next
            // KeepMarks stores them afresh.
            hiddenMarks.erase(found);
        });
}

// Shows consecutive months starting at the given one. The order is fixed: marks are saved before
// the grids are reset, and restored only after the cells carry their new dates, since the lookup
// goes by date.
void ZCarenderYearPanelArea::SetYearMonth(int year, int month)
{
    KeepMarks();
    for (int i = 0; i < kMonths; ++i) {
        struct tm first {};
        first.tm_year = year - 1900;
        // The month may run past December and _mktime64 normalises it. Starting from April 2024, i
        // = 9 gives tm_mon 12, which becomes January 2025.
        first.tm_mon = month - 1 + i;
        first.tm_mday = 1;
        // Noon keeps a daylight saving shift from moving the result to the neighbouring day; -1
        // below lets the runtime decide whether such time applies.
        first.tm_hour = 12;
        first.tm_isdst = -1;
        // A month the runtime cannot represent leaves this block with its previous texts and
        // cells.
        if (_mktime64(&first) == -1) continue;
        const int y = first.tm_year + 1900;
        const int m = first.tm_mon + 1;
        std::snprintf(yearTexts[i], sizeof yearTexts[i], "%d", y);
        std::snprintf(monthTexts[i], sizeof monthTexts[i], "%d", m);
        grids[i]->InitSet();
        SetDayRowListYearMonth(y, m, grids[i].get());
    }
    RestoreMarks();
}

// Narrows the search to a block's grid before testing cells. Edges count as inside on both sides,
// so a point within the bounds of two touching cells goes to the earlier one. Headers, titles and
// gaps yield null.
DayElement* ZCarenderYearPanelArea::GetPointElement(POINT p)
{
    for (int i = 0; i < kMonths; ++i) {
        const RECT& g = gridRects[i];
        if (p.x < g.left || p.x > g.right || p.y < g.top || p.y > g.bottom) continue;
        DayElement* hit = nullptr;
        EachCell(grids[i].get(), [&](DayElement* cell) {
            if (!hit && cell->GetLeft() <= p.x && p.x <= cell->GetRight() &&
                cell->GetTop() <= p.y && p.y <= cell->GetBottom())
                hit = cell;
        });
        if (hit) return hit;
    }
    return nullptr;
}

// Looks only in the first block and keeps the first enabled, dated cell with month value 1; null
// means there is none, as when the grid holds no dates.
DayElement* ZCarenderYearPanelArea::GetStartDayElm()
{
    DayElement* found = nullptr;
    EachCell(grids[0].get(), [&](DayElement* cell) {
        if (!found && cell->isEnable() && cell->GetMonthValue() == 1 && cell->GetDay() != 0)
            found = cell;
    });
    return found;
}

DayElement* ZCarenderYearPanelArea::GetEndDayElm()
{
    DayElement* found = nullptr;
    EachCell(grids[kMonths - 1].get(), [&](DayElement* cell) {
        // There is no guard against overwriting, so the last match in the last block wins.
        // PrepareEditor proposes this day as the end of a weekday rule.
        if (cell->isEnable() && cell->GetMonthValue() == 1 && cell->GetDay() != 0) found = cell;
    });
    return found;
}

void ZCarenderYearPanelArea::AllDayRowInitSet()
{
    for (auto& grid : grids) grid->InitSet();
    // The remembered marks must go as well, or the next SetYearMonth would write them back into
    // the reset cells.
    hiddenMarks.clear();
}

int ZCarenderYearPanelArea::IsUpdate()
{
    int changed = 0;
    for (auto& grid : grids) EachCell(grid.get(), [&](DayElement* cell) {
            // The result is 1 as soon as one shown cell reports a change, and 0 otherwise.
            changed |= cell->IsUpdate() ? 1 : 0;
        });
    return changed;
}

// Computes title, header and cell rectangles in view coordinates from the fixed block sizes,
// without reading the window, so it can run before the window exists. The view's extent follows
// from the last cell placed.
void ZCarenderYearPanelArea::Layout()
{
    const int columns = calendar::kWeekDays;
    const int columnWidth = monthWidth / columns;
    const int rowHeight = gridHeight / calendar::kWeekRows;
    // Starting at 1 leaves room for the vertical line that DrawBlock draws one pixel to the left
    // of each block.
    int x = 1;
    int y = 0;
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < kMonths; ++i) {
        // After each full row of blocks, x returns to the left edge and y moves below the grid of
        // the block before, plus the gap.
        if (i > 0 && i % kBlocksPerRow == 0) {
            x = 1;
            y = gridRects[i - 1].bottom + gap;
        }
        titleRects[i] = RECT{x, y, x + monthWidth, y + titleHeight};
        for (int j = 1; j <= columns; ++j) {
            CarenderColumnElement* head = headers[i]->GetColumn(j);
            head->SetLeft(x + (j - 1) * columnWidth);
            head->SetTop(y + titleHeight);
            head->SetHeight(headerHeight);
            // The last column takes what integer division leaves over. For a monthWidth of 200,
            // the columns are 28 wide, the seventh starts at offset 168 and gets 32, so the header
            // ends flush with the title.
            head->SetWidth(j == columns ? x + monthWidth - head->GetLeft() : columnWidth);
        }
        const int gridTop = y + titleHeight + headerHeight;
        gridRects[i] = RECT{x, gridTop, x + monthWidth, gridTop + gridHeight};
        for (int k = 1; k <= grids[i]->GetCount(); ++k) {
            DayElementList* row = grids[i]->GetRow(k);
            const int top = gridTop + (k - 1) * rowHeight;
            // The last week row likewise absorbs the remainder of the height, so the cells end
            // exactly at the bottom of gridRects.
            const int height = k == calendar::kWeekRows ? gridTop + gridHeight - top : rowHeight;
            for (int j = 1; j <= row->GetCount(); ++j) {
                DayElement* cell = row->GetDayElement(j);
                cell->SetLeft(x + (j - 1) * columnWidth);
                cell->SetTop(top);
                cell->SetHeight(height);
                cell->SetWidth(j == columns ? x + monthWidth - cell->GetLeft() : columnWidth);
                // Overwritten by each cell in turn, so after the loops these hold the edges of the
                // last cell of the last block, the bottom right corner of the whole view.
                right = cell->GetRight();
                bottom = cell->GetBottom();
            }
        }
        x += columns * columnWidth + gap;
    }
    SetViewWidth(right + 10);
    SetViewHeight(bottom + 10);
}

LRESULT ZCarenderYearPanelArea::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Cells are placed before the base class handles the new size, so whatever it does there
    // already finds the current positions and extent.
    Layout();
    return ZBitMapControl::OnSize(hwnd, wParam, lParam);
}

// Paints the whole view into the back buffer and nothing to the screen, so callers such as
// OnCommand invalidate the window afterwards. Pen, brush and fonts are made once and shared by all
// blocks; their wrappers release them on return.
void ZCarenderYearPanelArea::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc || !GetHWND()) return;
    RECT client{};
    GetClientRect(GetHWND(), &client);
    gdi::Fill(dc, client, GetBackGroundC()->GetDefCr());
    gdi::Brush brush(CreateSolidBrush(syuHaikeiC));
    gdi::Pen pen(CreatePen(PS_SOLID, 1, syuPenC));
    const char* face = GetFontable()->GetFontMenu();
    gdi::Font headerFont(MakeFont(dc, headerFontSize, face));
    gdi::Font yearFont(MakeFont(dc, kYearFontSize, face));
    gdi::Font monthFont(MakeFont(dc, kMonthFontSize, face));
    for (int i = 0; i < kMonths; ++i)
        DrawBlock(dc, i, pen.get(), brush.get(), headerFont.get(), yearFont.get(),
                  monthFont.get());
}

void ZCarenderYearPanelArea::DrawBlock(HDC dc, int i, HPEN pen, HBRUSH brush, HFONT headerFont,
                                       HFONT yearFont, HFONT monthFont)
{
    const RECT& title = titleRects[i];
    if (yearTexts[i][0]) gdi::Text(dc, yearTexts[i], title, kYearFormat, yearFont, kTitleColour);
    if (monthTexts[i][0])
        gdi::Text(dc, monthTexts[i], title, kMonthFormat, monthFont, kTitleColour);
    for (int j = 1; j <= headers[i]->GetCount(); ++j) {
        CarenderColumnElement* head = headers[i]->GetColumn(j);
        RECT r{head->GetLeft(), head->GetTop(), head->GetRight(), head->GetBottom()};
        head->DrawElm(dc, &r, pen, brush, headerFont, 0, DT_CENTER, DT_VCENTER);
    }
    {
        gdi::SelectScope selected(dc, pen);
        // One stroke runs along the bottom of the title from right to left, then down the left
        // side of the header. The line beside the grid is drawn separately, after the cells.
        POINT edge[] = {{title.right, title.bottom},
                        {title.left - 1, title.bottom},
                        {title.left - 1, title.bottom + headerHeight}};
        Polyline(dc, edge, 3);
    }
    EachCell(grids[i].get(), [&](DayElement* cell) {
        // The selected state is worked out anew for each cell on each full draw and marks today
        // alone; a state set elsewhere lasts only until then. Requiring month value 1 keeps a cell
        // outside the block's own month from being marked.
        cell->isSelect(cell->GetMonthValue() == 1 && cell->GetYear() == today->GetYear() &&
                               cell->GetMonth() == today->GetMonth() &&
                               cell->GetDay() == today->GetDay()
                           ? 1
                           : 0);
        RECT r{cell->GetLeft(), cell->GetTop(), cell->GetRight(), cell->GetBottom()};
        cell->DrawElm(dc, &r);
    });
    // The first scope ended before the cells were drawn, so the pen has to be selected again for
    // the closing line.
    gdi::SelectScope selected(dc, pen);
    MoveToEx(dc, title.left - 1, gridRects[i].top, nullptr);
    LineTo(dc, title.left - 1, gridRects[i].top + gridHeight);
}

// Updates one cell in the back buffer without touching its selected state; the caller still has to
// invalidate the window. A null cell or a missing buffer is ignored.
void ZCarenderYearPanelArea::RedrawCell(DayElement* cell)
{
    if (!cell || !GetMemHDC()) return;
    RECT r{cell->GetLeft(), cell->GetTop(), cell->GetRight(), cell->GetBottom()};
    cell->DrawElm(GetMemHDC(), &r);
}

// Moves the hover highlight. Over a cell, selectDay and prevDay both end up pointing to it; over
// no cell, both become null. OnLButtonUp relies on selectDay to know which day was clicked.
LRESULT ZCarenderYearPanelArea::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    DayElement* hit = GetPointElement(at);
    if (hit) {
        if (prevDay) {
            // The old cell is cleared before the new one is lit. When the pointer stays within one
            // cell both are the same, and this order leaves it highlighted.
            prevDay->isMouseOver(0);
            RedrawCell(prevDay);
        }
        selectDay = hit;
        hit->isMouseOver(1);
        RedrawCell(hit);
        InvalidateRect(hwnd, nullptr, FALSE);
        prevDay = hit;
    } else if (selectDay) {
        selectDay->isMouseOver(0);
        RedrawCell(selectDay);
        InvalidateRect(hwnd, nullptr, FALSE);
        selectDay = prevDay = nullptr;
    }
    return 0;
}

LRESULT ZCarenderYearPanelArea::OnLButtonUp(HWND hwnd, WPARAM, LPARAM lParam)
{
    // Acts on the hovered cell, not on a fresh hit test. Clicks with no hovered cell, or on one
    // without a month or outside the block's own month, open no editor.
    if (!selectDay || selectDay->GetMonthValue() != 1 || selectDay->GetMonth() == 0) return 0;
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    selectDay->ClickElm(at);
    {
        // The inner block ends the loading run before ShowEditor is called, so it covers only the
        // filling of the editor.
        busy::LoadingRun loading(apli ? apli->GetZYomikomiPopupX2() : nullptr);
        PrepareEditor(selectDay);
    }
    RedrawCell(selectDay);
    InvalidateRect(hwnd, nullptr, FALSE);
    ShowEditor();
    return 0;
}

// Prefers the application's window and falls back to the top-level ancestor of this view; the
// result is null when neither exists, which callers check.
HWND ZCarenderYearPanelArea::MainWindow() const
{
    if (apli && apli->GetApliHWND()) return apli->GetApliHWND();
    return GetHWND() ? GetAncestor(GetHWND(), GA_ROOT) : nullptr;
}

// Positions the hidden editor and fills both its pages from the clicked day, since the user may
// confirm either one. InitPanel has to come before the captions are set, and PreparePanel follows
// once all are in place.
void ZCarenderYearPanelArea::PrepareEditor(DayElement* day)
{
    RECT main{};
    if (HWND w = MainWindow()) GetWindowRect(w, &main);
    if (apli) {
        *apli->GetApliWRC() = main;
        if (ShadowPanel* shadow = apli->GetShadowPanel()) {
            shadow->SetLeft(main.left);
            shadow->SetTop(main.top);
            shadow->SetWidth(main.right - main.left);
            shadow->SetHeight(main.bottom - main.top);
        }
    }
    // With the main window at (100, 80) the editor goes to (150, 130). Without a main window the
    // rectangle stays zero and it goes to (50, 50).
    dialog->Move(main.left + kEditorOffset, main.top + kEditorOffset, kEditorWidth, kEditorHeight,
                 TRUE);
    ZCarenderHensyuPanel* panel = dialog->GetZCarenderHensyuPanel();
    panel->InitPanel();

    auto* marked = static_cast<DayCarenderHensyuElement*>(day);
    const std::string date = DateText(day);
    const char* holiday = marked->isHoriday() ? "1" : "0";
    ZCarenderHensyuNichiPanel* nichi = panel->GetZCarenderHensyuNichiPanel();
    nichi->GetStartCarender()->SetCaption(date.c_str());
    nichi->GetYasumiCh()->SetCaption(holiday);
    nichi->GetKenmeiEd()->SetCaption(marked->GetDayName());
    ZCarenderHensyuYoubiPanel* youbi = panel->GetZCarenderHensyuYoubiPanel();
    youbi->GetStartCarender()->SetCaption(date.c_str());
    const int weekday = day->GetYoubi();
    // The range check keeps a weekday outside 0 to 6 from reading beyond the name table.
    youbi->GetYoubiCb()->SetCaption(weekday >= 0 && weekday <= 6 ? kYoubiNames[weekday] : "");
    youbi->GetYasumiCh()->SetCaption(holiday);
    youbi->GetKenmeiEd()->SetCaption(marked->GetDayName());
    DayElement* last = GetEndDayElm();
    // The temporary string lives until the end of this full expression, so its pointer is valid
    // for the call; storing the pointer in a variable first would leave it dangling.
    youbi->GetEndCarender()->SetCaption(last ? DateText(last).c_str() : "");
    panel->PreparePanel();
}

void ZCarenderYearPanelArea::ShowEditor()
{
    HWND editor = dialog->GetHWND();
    if (!editor) return;
    ShowWindow(editor, SW_SHOW);
    SetForegroundWindow(editor);
    // The editor is modal: the main window takes no input until the editor goes.
    HWND main = MainWindow();
    // The main window is disabled only if it was enabled, and its handle is remembered. HideEditor
    // therefore never enables a window that something else had disabled, and showing the editor
    // twice does not disable it twice.
    if (dialog->isModal() && main && main != editor && !disabledMain && IsWindowEnabled(main)) {
        EnableWindow(main, FALSE);
        disabledMain = main;
    }
}

// The main window is enabled before the editor is hidden; in the other order Windows would find it
// disabled and could activate another program's window. A repeated call is harmless, as
// disabledMain is then null.
void ZCarenderYearPanelArea::HideEditor()
{
    if (disabledMain) {
        if (IsWindow(disabledMain)) EnableWindow(disabledMain, TRUE);
        disabledMain = nullptr;
    }
    if (dialog && dialog->GetHWND()) ShowWindow(dialog->GetHWND(), SW_HIDE);
}

// Dates are integers in DateKey form. Matching cells get the current holiday flag and name while
// their initial values stay as they were, and a holiday of 0 removes the flag. Disabled cells are
// left alone.
void ZCarenderYearPanelArea::MarkDates(const std::vector<int>& dates, int holiday, const char* name)
{
    const std::set<int> wanted(dates.begin(), dates.end());
    for (auto& grid : grids)
        EachCell(grid.get(), [&](DayElement* cell) {
            if (!cell->isEnable() || cell->GetMonthValue() != 1) return;
            if (!wanted.count(DateKey(cell))) return;
            auto* marked = static_cast<DayCarenderHensyuElement*>(cell);
            marked->isHoriday(holiday);
            marked->SetDayName(name);
        });
}

bool ZCarenderYearPanelArea::ApplyRule(LPARAM page)
{
    std::vector<calendar::GridMonth> months;
    // The months are read back from the title texts SetYearMonth wrote, so the rule is worked out
    // for exactly the blocks on display.
    for (int i = 0; i < kMonths; ++i)
        months.push_back({std::atoi(yearTexts[i]), std::atoi(monthTexts[i])});
    ZCarenderHensyuPanel* panel = dialog->GetZCarenderHensyuPanel();
    ZCarenderHensyuNichiPanel* nichi = panel->GetZCarenderHensyuNichiPanel();
    ZCarenderHensyuYoubiPanel* youbi = panel->GetZCarenderHensyuYoubiPanel();
    // The command carries the address of the confirmed page; it is only compared with the two
    // known pages and never dereferenced.
    if (page == reinterpret_cast<LPARAM>(nichi)) {
        const int start = DateOf(nichi->GetStartCarender());
        const int end = DateOf(nichi->GetEndCarender());
        // Both ends of the range are required; a missing one marks nothing and returns false.
        if (!start || !end) return false;
        MarkDates(calendar::MarkByDate(start, end, months),
                  nichi->GetYasumiCh()->isSelect() ? 1 : 0, nichi->GetKenmeiEd()->PeekCaption());
        return true;
    }
    if (page == reinterpret_cast<LPARAM>(youbi)) {
        const calendar::YearRule rule = calendar::ReadWeekdayRule(
            DateOf(youbi->GetStartCarender()), DateOf(youbi->GetEndCarender()),
            youbi->GetYoubiCb()->PeekCaption(), youbi->GetMonthSyuCb()->PeekCaption(),
            youbi->GetSyuNumCb()->PeekCaption());
        // An incomplete rule is refused before any cell changes: both dates, a recognised weekday
        // and a frequency are needed.
        if (!rule.start || !rule.end || rule.weekday < 0 ||
            rule.frequency == calendar::RuleFrequency::None)
            return false;
        MarkDates(calendar::MarkByWeekday(rule, months), youbi->GetYasumiCh()->isSelect() ? 1 : 0,
                  youbi->GetKenmeiEd()->PeekCaption());
        return true;
    }
    return false;
}

LRESULT ZCarenderYearPanelArea::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
    const int command = LOWORD(wParam);
    // Draw refreshes the back buffer only when a rule was applied. An OK with an incomplete rule
    // changes nothing.
    if (command == ZCARENDERHENSYU_OK && ApplyRule(lParam)) {
        Draw();
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    // The editor closes on OK whether or not the rule was applied, and only after ApplyRule has
    // read its fields.
    if (command == ZCARENDERHENSYU_OK || command == ZCARENDERHENSYU_CANCEL) HideEditor();
    return 0;
}

LRESULT ZCarenderYearPanelArea::OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of wParam internally, so they are masked off: 0xF063 still
    // compares equal to SC_CLOSE, 0xF060. Returning 0 swallows the close, and other commands go to
    // the default handler.
    if ((wParam & 0xFFF0) == SC_CLOSE) return 0;
    return DefWindowProcA(hwnd, WM_SYSCOMMAND, wParam, lParam);
}
