// The year-calendar and schedule day cells: their holiday and name marks, and the
// schedule cell's entry lines.
#include <cstdio>
#include <cstring>

#include "DayElement.h"
#include "SchejyuruElement.h"
#include "ZSjisText.h"
#include "calendar/MonthGrid.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr unsigned kTitleFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
constexpr unsigned kCentredFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr COLORREF kMoreMark = 0xB2B2B2;
// Fonts are not shrunk below this size to fit an entry line.
constexpr int kSmallestFitSize = 1;

// The largest point size, from the face's own size down, at which `text` fits `width`
// pixels in that face. Narrow lines (under 50 pixels) keep the size.
int FittingPointSize(HDC dc, const Fontable& face, const char* text, int width)
{
    // Tries one point less at a time and stops at the first size whose text is strictly narrower
    // than the line. If the text measures 120, 106 and 93 pixels at 9, 8 and 7 points, a width of
    // 100 gives 7. When nothing fits, the result is 1, which is returned without being measured.
    int size = face.GetFontSize();
    if (width < 50) return size;
    Fontable trial = face;
    for (; size > kSmallestFitSize; --size) {
        trial.SetFontSize(size);
        gdi::SelectNew<HFONT> font(dc, gdi::Font(trial.CreateFontFor(dc)));
        SIZE extent{};
        GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
        if (extent.cx < width) break;
    }
    return size;
}

// The grey triangle at the bottom right that says more entries exist.
void DrawMoreMark(HDC dc, const RECT& r)
{
    // The triangle points down, 12 pixels wide and 6 high. For a right edge of 100 and a bottom of
    // 80 the corners are (90, 71), (84, 65) and (96, 65).
    POINT corners[3] = {
        {r.right - 10, r.bottom - 9}, {r.right - 16, r.bottom - 15}, {r.right - 4, r.bottom - 15}};
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(kMoreMark));
    gdi::SelectNew<HBRUSH> brush(dc, gdi::SolidBrush(kMoreMark));
    Polygon(dc, corners, 3);
}
}  // namespace

// ---- DayMarks ----

void DayMarks::SetDayName(const char* name)
{
    sjis::Copy(dayName, sizeof dayName, name ? name : "");
}

// Sets the name together with the value it is compared against, so MarksChanged() sees no change
// in the name until SetDayName() stores another.
void DayMarks::SetInitDayName(const char* name)
{
    sjis::Copy(initDayName, sizeof initDayName, name ? name : "");
    // Copies from the stored initial name, not from the argument, so any cut made to fit is
    // already in the text.
    sjis::Copy(dayName, sizeof dayName, initDayName);
}

int DayMarks::MarksChanged() const
{
    return horiday != initHoriday || std::strcmp(dayName, initDayName) != 0 ? 1 : 0;
}

// Clears the holiday flag and the name along with their initial values but keeps the two mark
// colours; ResetMarks() sets those as well.
void DayMarks::ClearMarks()
{
    horiday = initHoriday = 0;
    dayName[0] = initDayName[0] = '\0';
}

void DayMarks::ResetMarks()
{
    ClearMarks();
    horidayCr = 0xF2EFFD;
    dayNameCr = 0xE0FFFF;
}

// ---- DayCarenderHensyuElement ----

DayCarenderHensyuElement::DayCarenderHensyuElement() = default;

DayCarenderHensyuElement::~DayCarenderHensyuElement() = default;

void DayCarenderHensyuElement::initialize()
{
    Reset(kCentredFormat);
    ResetMarks();
}

void DayCarenderHensyuElement::DrawElm(HDC hdc, RECT* rect)
{
    if (!hdc || !rect) return;
    calendar::CellColours c = calendar::MarkedDayColours(
        *GetBackGroundC(), *GetPenC(), isEnable() != 0, isSelect() != 0, isMouseOver() != 0,
        isHoriday() != 0, GetDayName()[0] != '\0', GetHoridayCr(), GetDayNameCr());
    PaintCell(hdc, *rect, c.fill, c.line);
}

void DayCarenderHensyuElement::InitSet()
{
    DayElement::InitSet();
    ClearMarks();
}

// Replaces the date comparison of DayElement: a change of holiday or name counts, a different date
// alone does not.
int DayCarenderHensyuElement::IsUpdate() { return MarksChanged(); }

// ---- DayCarenderSchejyuruElement ----

DayCarenderSchejyuruElement::DayCarenderSchejyuruElement()
    : keySl(std::make_unique<SchejyuruList>())
{
    GetFontable()->SetFontSize(9);
}

DayCarenderSchejyuruElement::~DayCarenderSchejyuruElement() = default;

void DayCarenderSchejyuruElement::initialize()
{
    Reset(kCentredFormat);
    ResetMarks();
    // Reset() doesn't touch the font, so the size given in the constructor has to be set again
    // here.
    GetFontable()->SetFontSize(9);
    keySl->Release();
    keySl->initialize();
    mPoint = nullptr;
    rowHeight = 20;
    nowCr = 0xFFFFFF;
    popWidth = 0;
}

// Empties the cell for another date. Row height, font size and mark colours survive, unlike in
// initialize(), which puts them back to their defaults.
void DayCarenderSchejyuruElement::InitSet()
{
    DayElement::InitSet();
    ClearMarks();
    keySl->Release();
    keySl->initialize();
    SetLeft(0);
    SetTop(0);
    SetWidth(0);
    SetHeight(0);
    popWidth = 0;
}

int DayCarenderSchejyuruElement::IsUpdate() { return MarksChanged(); }

void DayCarenderSchejyuruElement::DrawElm(HDC hdc, RECT* rect)
{
    if (!hdc || !rect) return;
    const RECT r = *rect;
    // Records where the cell was last painted, so its position and size are zero after InitSet()
    // until the next paint.
    SetLeft(r.left);
    SetTop(r.top);
    SetWidth(r.right - r.left);
    SetHeight(r.bottom - r.top);
    calendar::CellColours c = calendar::MarkedDayColours(
        *GetBackGroundC(), *GetPenC(), isEnable() != 0, isSelect() != 0, isMouseOver() != 0,
        isHoriday() != 0, GetDayName()[0] != '\0', GetHoridayCr(), GetDayNameCr());
    // Keeps the fill actually used, which may be a holiday or name colour and not one from the
    // background set.
    nowCr = c.fill;
    gdi::Fill(hdc, r, c.fill);
    // Under the mouse the cell gets a full frame in the over colour in place of its two edges. The
    // fill is chosen separately, so an enabled holiday keeps its holiday colour.
    if (isMouseOver()) {
        gdi::Frame(hdc, r, GetPenC()->GetOverCr());
    } else {
        POINT corner{r.right - 1, r.bottom - 1};
        gdi::Line(hdc, POINT{r.left, r.bottom - 1}, corner, c.line);
        gdi::Line(hdc, corner, POINT{r.right - 1, r.top - 1}, c.line);
    }
    if (GetDay() != 0) {
        // "day name" within the 32-byte day text, the name cut on a character boundary.
        char title[32];
        std::snprintf(title, sizeof title, "%d ", GetDay());
        sjis::Append(title, sizeof title, GetDayName());
        SetDayStr(title);
        // The title takes the first rowHeight pixels below top + 1, the same strip that
        // ScheduleEntryLines sets aside; change both together.
        RECT line{r.left + 1, r.top + 1, r.right, r.top + 1 + rowHeight};
        gdi::Font font(GetFontable()->CreateFontFor(hdc));
        gdi::Text(hdc, GetDayStr(), line, kTitleFormat, font.get(),
                  GetFontable()->GetFontC()->GetDefCr());
    }
    // Entries are drawn even when the day is 0 and the title is left out.
    DrawEntries(hdc, r);
}

void DayCarenderSchejyuruElement::DrawEntries(HDC hdc, const RECT& r)
{
    calendar::EntryLines lines =
        calendar::ScheduleEntryLines(r.top, r.bottom, rowHeight, keySl->GetCount());
    // Must start where ScheduleEntryLines starts counting, or the mark would no longer match the
    // lines. With top 0, bottom 60 and rows of 20, the entries start at 21 and 41; the second ends
    // at 61, so two are drawn and the mark appears.
    int top = r.top + 1 + rowHeight;
    for (int i = 1; i <= lines.drawn; ++i, top += rowHeight) {
        // The cast is unchecked, so keySl may hold nothing but SchejyuruElement entries. The index
        // stays within the list because drawn never exceeds its count.
        auto* entry = static_cast<SchejyuruElement*>(keySl->GetIndexElement(i));
        Fontable* face = entry->GetFontable();
        RECT line{r.left + face->GetLeftIndent(), top, r.right - face->GetLeftIndent(),
                  top + rowHeight};
        // The fitted size goes to the entry's pop-up font alone; the line below is drawn in the
        // face's own size. The width is taken before an icon narrows the line.
        entry->GetPopFontable()->SetFontSize(
            FittingPointSize(hdc, *face, entry->GetStr(), line.right - line.left));
        gdi::SavedDC saved(hdc);
        gdi::SelectNew<HFONT> font(hdc, gdi::Font(face->CreateFontFor(hdc)));
        SetBkMode(hdc, face->GetMojiBKMode());
        if (isEnable()) {
            SetBkColor(hdc, entry->GetBackGroundC()->GetDefCr());
            SetTextColor(hdc, face->GetFontC()->GetDefCr());
        } else {
            SetBkColor(hdc, GetBackGroundC()->GetDisableCr());
            SetTextColor(hdc, face->GetFontC()->GetDisableCr());
        }
        if (HICON icon = entry->GetDefIcon()) {
            DrawIconEx(hdc, line.left + entry->GetDefIconLeft(), line.top + entry->GetDefIconTop(),
                       icon, entry->GetDefIconWidth(), entry->GetDefIconHeight(), 0, nullptr,
                       DI_NORMAL);
            // Moves the text past the icon: with the line at 5, an icon offset of 2 and a width of
            // 16, the text starts at 23.
            line.left += entry->GetDefIconLeft() + entry->GetDefIconWidth();
        }
        DrawTextA(hdc, entry->GetStr(), -1, &line, face->GetFormat());
        // Measured while the entry's font is still selected. popWidth ends up as the widest drawn
        // text at full size; it only grows from paint to paint, until initialize() or InitSet()
        // sets it to 0.
        SIZE extent{};
        GetTextExtentPoint32A(hdc, entry->GetStr(), static_cast<int>(std::strlen(entry->GetStr())),
                              &extent);
        if (extent.cx > popWidth) popWidth = extent.cx;
    }
    // Comes after the loop so that the last entry's text can't cover the mark.
    if (lines.more) DrawMoreMark(hdc, r);
}
