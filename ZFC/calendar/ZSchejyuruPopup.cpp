// The schedule pop-up: one day's entries in full lines, the hovered line marked, a click
// reported to the listener.
#include <cstdio>

#include "DayElement.h"
#include "SchejyuruElement.h"
#include "ZSchejyuruCarenderDay.h"
#include "ZSjisText.h"
#include "calendar/OneMessageStep.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"

namespace {
constexpr unsigned kTitleFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// Rows count from 0 here while the list counts from 1, so row 0 reads index 1. A missing list, the
// title's row -1 and rows past the last entry give null.
SchejyuruElement* EntryAt(SchejyuruList* list, int row)
{
    if (!list || row < 0 || row >= list->GetCount()) return nullptr;
    return static_cast<SchejyuruElement*>(list->GetIndexElement(row + 1));
}
}  // namespace

ZSchejyuruPopup::ZSchejyuruPopup(char* caption, int left, int top, int width, int height)
    : ZBitMapControl(caption, left, top, width, height), life(loop::NewLife())
{
}

ZSchejyuruPopup::~ZSchejyuruPopup() { listener = nullptr; }

void ZSchejyuruPopup::Show(HWND owner, int)
{
    // With WS_POPUP the parent argument acts as the owner and there is no child id, so the second
    // parameter goes unused.
    SetHWND(ShowControlWindow(this, "ZSchejyuruPopup", WS_POPUP | WS_VISIBLE, owner, 0));
}

LRESULT ZSchejyuruPopup::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return ZBitMapControl::OnCreate(hwnd, wParam, lParam);
}

// Draw fills the whole client in the back buffer, so erasing first would only add flicker.
LRESULT ZSchejyuruPopup::OnEraseBkgnd(HWND, WPARAM, LPARAM) { return 1; }

LRESULT ZSchejyuruPopup::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return ZBitMapControl::OnSize(hwnd, wParam, lParam);
}

// Paints into the back buffer only; callers invalidate the window to bring it to the screen.
// Ground, title, entries and frame follow in this order because later ones paint over earlier
// ones.
void ZSchejyuruPopup::Draw()
{
    HDC dc = GetMemHDC();
    if (!dc || !GetHWND()) return;
    RECT client{};
    GetClientRect(GetHWND(), &client);
    gdi::Fill(dc, client, GetBackGroundC()->GetDefCr());
    // Without a day the title takes the whole pop-up, so no entry line shows.
    RECT title = client;
    if (onElm) {
        title = RECT{client.left + 1, client.top + 1, client.right, client.top + 1 + rowHeight};
        DrawTitle(dc, title);
    }
    // Cleared on each draw and refilled by DrawEntries only when the hovered line holds an entry,
    // so no text or key of an earlier line stays behind.
    selStr[0] = selKey[0] = '\0';
    if (keySl) DrawEntries(dc, client, title);
    gdi::Pen frame(CreatePen(PS_SOLID, 2, GetPenC()->GetDefCr()));
    gdi::SelectScope pen(dc, frame.get());
    POINT edge[] = {{1, client.top - 1},
                    {1, client.bottom - 1},
                    {client.right - 1, client.bottom - 1},
                    {client.right - 1, client.top + 1},
                    {0, client.top + 1}};
    Polyline(dc, edge, 5);
}

void ZSchejyuruPopup::DrawTitle(HDC dc, const RECT& title)
{
    if (onElm->GetDay() == 0) return;
    auto* marked = dynamic_cast<DayMarks*>(onElm);
    char text[300];
    // Day 15 marked with the name X gives "15 X"; without DayMarks the name is empty.
    std::snprintf(text, sizeof text, "%d %s", onElm->GetDay(), marked ? marked->GetDayName() : "");
    gdi::Font font(GetFontable()->CreateFontFor(dc));
    RECT r = title;
    gdi::Text(dc, text, r, kTitleFormat, font.get(), onElm->GetFontable()->GetFontC()->GetDefCr());
}

void ZSchejyuruPopup::DrawEntries(HDC dc, const RECT& client, const RECT& title)
{
    const int indent = GetFontable()->GetLeftIndent();
    int top = title.bottom;
    // The hovered line first, under the entry texts.
    for (int n = 0; top <= client.bottom; ++n, top += rowHeight) {
        // With title.bottom = 21 and rowHeight = 20, a movingRow of 2 puts the bar at 21 + 2 * 20
        // = 61. A movingRow of -1 matches no line.
        if (n != movingRow) continue;
        gdi::Brush over(CreateSolidBrush(GetBackGroundC()->GetOverCr()));
        gdi::Pen outline(CreatePen(PS_SOLID, 1, GetPenC()->GetOverCr()));
        // The scopes are declared after brush and pen, so they end first and both are deselected
        // before they are deleted.
        gdi::SelectScope brush(dc, over.get());
        gdi::SelectScope pen(dc, outline.get());
        Rectangle(dc, client.left + 1 + indent, top, client.right - 1, top + rowHeight);
        break;
    }
    // The day's state decides for every entry: a disabled day turns all its lines to the disabled
    // colours.
    const bool disabled = onElm && !onElm->isEnable();
    top = title.bottom;
    for (int n = 0; n < keySl->GetCount() && top <= client.bottom; ++n, top += rowHeight) {
        SchejyuruElement* entry = EntryAt(keySl, n);
        Fontable* face = entry->GetFontable();
        RECT line{client.left + face->GetLeftIndent(), top, client.right - 1, top + rowHeight};
        // Each entry brings its own font, mode and colours; saving the DC per line keeps them from
        // the next one.
        gdi::SavedDC saved(dc);
        gdi::SelectNew<HFONT> font(dc, gdi::Font(face->CreateFontFor(dc)));
        SetBkMode(dc, face->GetMojiBKMode());
        if (disabled) {
            SetBkColor(dc, onElm->GetBackGroundC()->GetDisableCr());
            SetTextColor(dc, face->GetFontC()->GetDisableCr());
        } else {
            SetBkColor(dc, entry->GetBackGroundC()->GetDefCr());
            SetTextColor(dc, face->GetFontC()->GetDefCr());
        }
        if (HICON icon = entry->GetDefIcon()) {
            DrawIconEx(dc, line.left + entry->GetDefIconLeft(), line.top + entry->GetDefIconTop(),
                       icon, entry->GetDefIconWidth(), entry->GetDefIconHeight(), 0, nullptr,
                       DI_NORMAL);
            // The text starts right of the icon: line.left 5, icon left 2 and width 16 give 23.
            line.left += entry->GetDefIconLeft() + entry->GetDefIconWidth();
        }
        DrawTextA(dc, entry->GetStr(), -1, &line, face->GetFormat());
        if (n == movingRow) {
            sjis::Copy(selStr, sizeof selStr, entry->GetStr());
            sjis::Copy(selKey, sizeof selKey, entry->GetKey());
        }
    }
}

LRESULT ZSchejyuruPopup::OnMouseMove(HWND hwnd, WPARAM, LPARAM lParam)
{
    calendar::TakeOneMessage(hwnd, this, life, lParam, calendar::OtherMessage::KeepCapture,
                             [&](POINT at) {
                                 RECT client{};
                                 GetClientRect(hwnd, &client);
                                 if (at.y < 0 || at.y > client.bottom || at.x < 0 ||
                                     at.x > client.right || rowHeight <= 0)
                                     return;
                                 // The title takes the first row: with rowHeight = 20, y = 10
                                 // gives -1 and y = 45 gives 1, the second entry.
                                 movingRow = at.y / rowHeight - 1;
                                 Draw();
                                 InvalidateRect(hwnd, nullptr, FALSE);
                             });
    return 0;
}

LRESULT ZSchejyuruPopup::OnLButtonUp(HWND hwnd, WPARAM, LPARAM)
{
    // Stored before the message goes out, since SendMessageA returns only after the listener has
    // handled it and may have asked for the choice. A click on the title or below the last entry
    // reports ZSCHEJYURU_NONE_CHOSEN.
    selectElm = EntryAt(keySl, movingRow);
    if (listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), WM_COMMAND,
                     selectElm ? ZSCHEJYURU_ENTRY_CHOSEN : ZSCHEJYURU_NONE_CHOSEN,
                     reinterpret_cast<LPARAM>(hwnd));
    return 0;
}

LRESULT ZSchejyuruPopup::OnMouseWheel(HWND, WPARAM wParam, LPARAM lParam)
{
    if (listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}

LRESULT ZSchejyuruPopup::OnSetFocus(HWND hwnd, WPARAM, LPARAM)
{
    ShowWindow(hwnd, SW_SHOW);
    return 0;
}

LRESULT ZSchejyuruPopup::OnKillFocus(HWND hwnd, WPARAM, LPARAM)
{
    // Only hidden, not destroyed, so the next PreparePopup can show the same window again.
    ShowWindow(hwnd, SW_HIDE);
    return 0;
}
