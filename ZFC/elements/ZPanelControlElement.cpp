/*
 * Gives panel elements their common state and default behaviour: caption strings, position and
 * size, colours, state flags and event handlers that a concrete element overrides. An element has
 * no window of its own; Show gives it a host window, whose parent is told of events by TellCanvas,
 * while TellListener reports to a separate listener. The caption is the value, compared with
 * initCaption to see whether it was edited and with prevCaption to see whether it changed since
 * the last snapshot. Geometry setters also advance a shared counter that makes the hit-test
 * indexes of the wrap lists out of date.
 */
#include "ZPanelControlElement.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ZControl.h"
#include "ZNumberText.h"
#include "ZPanelControlWrapList.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "ZSuusikiListX.h"
#include "elements/HitIndex.h"
#include "elements/ValueFormat.h"

namespace {
// The caller owns the copy and must free it with delete[]. The size includes the terminator, so
// "abc" takes 4 bytes.
char* HeapCopy(const char* text)
{
    size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}

// The new text is copied before the old one is freed, so text may point into the field being
// replaced. Null is stored as an empty string, so the field is never null afterwards.
void Replace(char*& field, const char* text)
{
    char* fresh = HeapCopy(text ? text : "");
    delete[] field;
    field = fresh;
}

void SetColours(Colorable& c, COLORREF def, COLORREF over, COLORREF select, COLORREF down,
                COLORREF disabled, COLORREF focus, COLORREF selection)
{
    c.SetDefCr(def);
    c.SetOverCr(over);
    c.SetSelectCr(select);
    c.SetOnLbtDownCr(down);
    c.SetDisableCr(disabled);
    c.SetFocusCr(focus);
    c.SetSelectionCr(selection);
}
}  // namespace

ZPanelControlElement::ZPanelControlElement()
    : valueText{}, parentList(new ZPanelControlWrapList), childrenList(new ZPanelControlWrapList),
      suusikiList(nullptr)
{
    // Created in the body, once the members are initialized, because it is handed a pointer to
    // this element.
    suusikiList = new ZSuusikiListX(this);
    // The disabled colours are the library's shared greys.
    SetColours(backGroundC, 0xFFFFFF, 0xF4F4F4, 0xEEEEEE, 0xE0E0E0, GetGray3Cr(), 0xE0E0E0,
               0xFFFFFA);
    // COLORREF holds blue, green, red from the high byte down: 0xFFF8F0 is blue 255, green 248,
    // red 240.
    SetColours(penC, 0xFFFFFF, 0xF4F4F4, 0xEEEEEE, 0xE0E0E0, GetGray2Cr(), 0xE0E0E0, 0xFFF8F0);
    SetColours(fuchiC, 0xE0E0E0, GetGray1Cr(), 0xE0E0E0, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0, 0xFFFFFA);
    Colorable* text = fontable.GetFontC();
    text->SetDisableCr(GetGray1Cr());
    // Text in a selection keeps its normal colour; only the disabled state is set apart here.
    text->SetSelectionCr(text->GetDefCr());
    Replace(caption, "");
}

ZPanelControlElement::~ZPanelControlElement()
{
    delete suusikiList;
    delete parentList;
    delete childrenList;
    delete[] caption;
    delete[] initCaption;
    delete[] prevCaption;
}

// Puts the element back to an empty, enabled state for reuse; its host window and colours stay as
// they are.
void ZPanelControlElement::initialize()
{
    ZListXElement::initialize();
    parentList->Release();
    childrenList->Release();
    suusikiList->Release();
    suusikiList->initialize();
    left = top = width = height = 0;
    select = mouseOver = onLbtDown = focus = selection = 0;
    enable = 1;
    initSelect = 0;
    canpusRect = nullptr;
    mouseOnWrap = nullptr;
    koumokuName[0] = '\0';
    valueFormat[0] = '\0';
    kanmaBl = captionSizeFitBl = overRangeBl = 0;
    leftKijyun = topKijyun = nullptr;
    listenerElm = nullptr;
    initLabel[0] = '\0';
    initLabelCr = 0xD3D3D3;
    listenerObject = nullptr;
    rowNum = colNum = 0;
    hidden = 0;
    valueText[0] = '\0';
    SetCaption("");
    // A null prevCaption means that no snapshot exists, which differs from a snapshot of an empty
    // caption: the combo box reports no change until PreparePrevCaption has run again.
    delete[] prevCaption;
    prevCaption = nullptr;
}

// Creates no window, only remembers the host. The id is widened with its sign, so -1 becomes a
// value with all 64 bits set.
void ZPanelControlElement::Show(HWND host, int id)
{
    hostWindow = host;
    this->id = static_cast<std::uint64_t>(static_cast<std::int64_t>(id));
}

char* ZPanelControlElement::GetCaption() { return returnedCaption.Hand(PeekCaption()); }

void ZPanelControlElement::SelectedClear() { SetCaption(""); }

void ZPanelControlElement::PasteClipBoradBitMap(HBITMAP) {}

void ZPanelControlElement::SetCaption(const char* text) { Replace(caption, text); }

// Sets both texts, so IsUpdate returns 0 straight afterwards.
void ZPanelControlElement::SetInitCaption(const char* text)
{
    Replace(initCaption, text);
    SetCaption(text);
}

char* ZPanelControlElement::GetInitCaption()
{
    return returnedCaption.Hand(initCaption ? initCaption : "");
}

void ZPanelControlElement::PreparePrevCaption() { Replace(prevCaption, PeekCaption()); }

// The default handlers ignore the event and return 0; an element overrides those it reacts to, as
// the combo box does.
LRESULT ZPanelControlElement::OnLButtonDown(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnLButtonUp(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnLbuttonDclick(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnKeyDown(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnTimer(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnChar(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnIMEChar(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnIMEComposition(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnIMEStartComposition(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnIMEKeyDown(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnIMENotify(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnDropFiles(HWND, WPARAM, LPARAM) { return 0; }
LRESULT ZPanelControlElement::OnRButtonUp(HWND, WPARAM, LPARAM) { return 0; }

LRESULT ZPanelControlElement::OnSetFocus(HWND host, WPARAM, LPARAM)
{
    // The flag is set before SetFocus, which sends its messages at once, so handlers run by it
    // already see the element as focused.
    isFocus(1);
    if (host) SetFocus(host);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    return 0;
}

LRESULT ZPanelControlElement::OnKillFocus(HWND, WPARAM, LPARAM)
{
    isFocus(0);
    TellCanvas(ZELEMENT_FOCUS_MOVED);
    return 0;
}

// Passes a pop-up's answer into the ordinary mouse handler with the pop-up's handle in place of
// the coordinates. An element that uses a pop-up has to tell the two cases apart, as the combo box
// does in FromPopup.
LRESULT ZPanelControlElement::PopupChosen(WPARAM wParam, LPARAM popup)
{
    return OnLButtonUp(GetHWND(), wParam, popup);
}

LRESULT ZPanelControlElement::PopupLostFocus(WPARAM wParam, LPARAM popup)
{
    return OnKillFocus(GetHWND(), wParam, popup);
}

// Draws the new text into the memory DC before the host is invalidated, so that the picture is up
// to date when the paint comes.
void ZPanelControlElement::ShowPopupText(const char* text)
{
    SetCaption(text);
    Draw(GetMemHDC());
    if (GetHWND()) InvalidateRect(GetHWND(), nullptr, FALSE);
}

// SendMessage returns only when the receiver is done, so the caller's state must be consistent
// before this call. The LPARAM is the element's address. Before Show there is no host and nothing
// is sent.
void ZPanelControlElement::TellCanvas(int command)
{
    if (hostWindow)
        SendMessageA(GetParent(hostWindow), WM_COMMAND, command, reinterpret_cast<LPARAM>(this));
}

void ZPanelControlElement::TellListener(int command)
{
    if (listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), WM_COMMAND, command, reinterpret_cast<LPARAM>(this));
}

// Repainting covers the whole host window, as both the old and the new place need it.
void ZPanelControlElement::Move(int l, int t, int w, int h, int repaint)
{
    left = l;
    top = t;
    width = w;
    height = h;
    hit::TouchGeometry();
    if (repaint && hostWindow) InvalidateRect(hostWindow, nullptr, FALSE);
}

// The single setters do not repaint, but must call TouchGeometry: otherwise GetPointElement could
// answer from an index built for the old position.
void ZPanelControlElement::SetLeft(int v)
{
    left = v;
    hit::TouchGeometry();
}

void ZPanelControlElement::SetTop(int v)
{
    top = v;
    hit::TouchGeometry();
}

void ZPanelControlElement::SetWidth(int v)
{
    width = v;
    hit::TouchGeometry();
}

void ZPanelControlElement::SetHeight(int v)
{
    height = v;
    hit::TouchGeometry();
}

// Keeps the pointer, not the number, so the int must live as long as the element uses it.
void ZPanelControlElement::SetDrawLeft(int* offset)
{
    drawLeft = offset;
    hit::TouchGeometry();
}

void ZPanelControlElement::SetDrawTop(int* offset)
{
    drawTop = offset;
    hit::TouchGeometry();
}

// Compares text, not numbers: "5.0" against "5" counts as changed. A missing initial caption
// equals an empty one.
int ZPanelControlElement::IsUpdate()
{
    return std::strcmp(PeekCaption(), initCaption ? initCaption : "") != 0 ? 1 : 0;
}

char* ZPanelControlElement::GetKoumokuValue() { return GetCaption(); }

void ZPanelControlElement::SetKoumokuValue(const char* text) { SetCaption(text); }

void ZPanelControlElement::InitControl()
{
    SetCaption("");
    delete[] prevCaption;
    prevCaption = nullptr;
}

void ZPanelControlElement::CopyElement(ZPanelControlElement*) {}

// Builds the text to show without altering the caption: number format first, then separators. The
// result lies in a member buffer that the next call overwrites. With the format "%.2f", the
// caption "1234.5" is printed as "1234.50" before CutZero; a caption that is not wholly a number
// skips this step.
char* ZPanelControlElement::GetElementStrValue()
{
    valueText[0] = '\0';
    std::string shown = PeekCaption();
    double number = 0;
    // A format that does not print exactly one double is not used: it would read
    // arguments that are not there.
    if (*valueFormat && !shown.empty() && valuefmt::IsDoubleFormat(valueFormat) &&
        valuefmt::WholeNumber(shown, &number)) {
        char printed[sizeof valueText];
        std::snprintf(printed, sizeof printed, valueFormat, number);
        char cut[sizeof valueText] = "";
        CutZero(printed, cut, sizeof cut);
        shown = cut;
    }
    // Separators add at most a third; a text too long for them is shown without.
    if (kanmaBl && shown.size() < 1024) {
        // At most 1023 bytes come here; 341 separators and the terminator bring that to 1365,
        // which fits.
        char conv[2048] = "";
        ConvertStrKanma(shown.c_str(), conv, sizeof conv);
        shown = conv;
    }
    sjis::Copy(valueText, sizeof valueText, shown.c_str());
    return valueText;
}

void ZPanelControlElement::SetMyClassName(const char* name)
{
    sjis::Copy(myClassName, sizeof myClassName, name ? name : "");
}

void ZPanelControlElement::SetTempData(const char* text)
{
    sjis::Copy(tempData, sizeof tempData, text ? text : "");
}

void ZPanelControlElement::SetKoumokuName(const char* name)
{
    sjis::Copy(koumokuName, sizeof koumokuName, name ? name : "");
}

void ZPanelControlElement::SetValueFormat(const char* format)
{
    sjis::Copy(valueFormat, sizeof valueFormat, format ? format : "");
}

void ZPanelControlElement::SetInitLabel(const char* text)
{
    sjis::Copy(initLabel, sizeof initLabel, text ? text : "");
}

// Registers the host's whole client area at first; RenewToolInfoRect narrows it to the element.
// TTF_SUBCLASS lets the tooltip watch the host's mouse messages itself.
void ZPanelControlElement::CreateToolInfoRect(HWND tooltip)
{
    if (hostWindow) GetClientRect(hostWindow, &toolInfo.rect);
    toolInfo.hwnd = hostWindow;
    toolInfo.cbSize = sizeof toolInfo;  // 72 bytes
    toolInfo.uFlags = TTF_SUBCLASS;
    toolInfo.lpszText = GetCaption();
    if (tooltip) SendMessageA(tooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&toolInfo));
}

// The tooltip finds the tool by the window and id in toolInfo, so CreateToolInfoRect must have run
// before. Left 10, top 20, width 100 and height 30 give the rectangle 10, 20, 110, 50.
void ZPanelControlElement::RenewToolInfoRect(HWND tooltip)
{
    toolInfo.rect = RECT{left, top, left + width, top + height};
    if (tooltip) SendMessageA(tooltip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&toolInfo));
}
