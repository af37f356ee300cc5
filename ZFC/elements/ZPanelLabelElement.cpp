/*
 * Puts text on the screen for labels and for the header cells built on them. Draw chooses the
 * text, from a referenced control, the element's own value or the caption, and PaintLabel hands it
 * to the painter with the present state and colours. Header labels own wrap lists that initialize
 * empties for reuse. Mouse releases on headers leave as notices: the column header tells its
 * listener of a left release, and column and row headers tell the canvas of a right one. The
 * second-name header keeps heap strings that must be released through ClearSecondName.
 */
#include "ZPanelLabelElement.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "ZControl.h"
#include "ZNumberText.h"
#include "ZPainter.h"
#include "ZPanelControlWrapList.h"
#include "ZSjisText.h"

namespace {
// A heap copy the caller frees with std::free.
char* HeapCopy(const char* text)
{
    // Null is copied as an empty string, so a null result means only that malloc failed.
    const char* s = text ? text : "";
    const size_t n = std::strlen(s) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, s, n);
    return copy;
}

void CopyCut(char* dst, size_t size, const char* src)
{
    // Written before size is looked at, so dst must have room for at least one byte.
    dst[0] = '\0';
    sjis::Copy(dst, size, src ? src : "");
}
}  // namespace

// ---- the label ------------------------------------------------------------------------

ZPanelLabelElement::~ZPanelLabelElement() = default;

void ZPanelLabelElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelLabelElement");
}

void ZPanelLabelElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    if (isHidden()) return;
    char text[512] = "";
    // A referenced control's caption takes the place of the element's own value. The lone-zero
    // rule sits in the other branch, so a caption of "0" taken from the control is still painted.
    if (ZControl* ref = GetSansyoControl()) {
        CopyCut(text, sizeof text, ref->GetCaption());
    } else {
        CopyCut(text, sizeof text, GetElementStrValue());
        // The whole text is compared: "0" is blanked, while "00" and "0.0" stay.
        if (std::strcmp(text, "0") == 0) text[0] = '\0';  // a label never shows a lone zero
    }
    PaintLabel(text);
}

void ZPanelLabelElement::PaintLabel(const char* text)
{
    // Element positions are in the unscrolled panel and GetDrawLeft and GetDrawTop are the scroll
    // offsets: an element at 120 with an offset of 100 is painted at 20.
    const int left = GetLeft() - GetDrawLeft();
    const int top = GetTop() - GetDrawTop();
    RECT r{left, top, left + GetWidth(), top + GetHeight()};
    const int fit = GetCaptionSizeFitBl();
    DrawZLabelX2(GetMemHDC(), &r, GetPenC(), GetBackGroundC(), GetFontable(), text, isSelection(),
                 isMouseOver(), isEnable(), fit, fit, 72, GetLeftBrushPen(), GetTopBrushPen(),
                 GetRightBrushPen(), GetBottomBrushPen());
}

void ZPanelMouseMoveLabelElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelMouseMoveLabelElement");
}

// ---- the header labels ----------------------------------------------------------------

ZPanelHeaderLabelElement::ZPanelHeaderLabelElement() : linkedList(new ZPanelControlWrapList) {}

// The list is created with the element and belongs to it, so it goes with it.
ZPanelHeaderLabelElement::~ZPanelHeaderLabelElement() { delete linkedList; }

// Brings the element back to its starting state without a new list: Release comes first so that
// the list's initialize works on an emptied one. linkedElm is only forgotten here, not deleted.
void ZPanelHeaderLabelElement::initialize()
{
    ZPanelLabelElement::initialize();
    linkedElm = nullptr;
    indexId = 0;
    linkedList->Release();
    linkedList->initialize();
    rMenu = 0;
}

void ZPanelHeaderLabelElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelHeaderLabelElement");
}

void ZPanelColumnHeaderLabelElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelColumnHeaderLabelElement");
}

// A left release counts only if the pointer is still over the header, so dragging off before
// letting go cancels it. The position comes from the cursor, not from the message, and the edges
// are excluded: with left 10 and width 50, x from 11 to 59 counts.
LRESULT ZPanelColumnHeaderLabelElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    if (!isEnable() || !GetListener()) return 0;
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(host, &p);
    const int left = GetLeft() - GetDrawLeft();
    const int top = GetTop() - GetDrawTop();
    if (p.x > left && p.x < left + GetWidth() && p.y > top && p.y < top + GetHeight())
        TellListener(ZELEMENT_EDIT_BEGINS);
    return 0;
}

LRESULT ZPanelColumnHeaderLabelElement::OnRButtonUp(HWND, WPARAM, LPARAM)
{
    // Sent whether or not the header is enabled; what menu to show is left to the canvas.
    TellCanvas(ZELEMENT_HEADER_MENU);
    return 0;
}

ZPanelRowHeaderLabelElement::ZPanelRowHeaderLabelElement() : topBaseList(new ZPanelControlWrapList) {}

ZPanelRowHeaderLabelElement::~ZPanelRowHeaderLabelElement() { delete topBaseList; }

void ZPanelRowHeaderLabelElement::initialize()
{
    // The base goes first and resets the inherited list and links; topBaseList is this class's own
    // and has to be emptied here as well.
    ZPanelHeaderLabelElement::initialize();
    topBaseList->Release();
    topBaseList->initialize();
    headNum = 0;
}

void ZPanelRowHeaderLabelElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelRowHeaderLabelElement");
}

// Reads the stored caption back, so it must run after the base setter has put the new text in
// place. Both caption setters call it, which keeps headNum in step with the caption.
void ZPanelRowHeaderLabelElement::ReadHeadNum() { headNum = GetCountToColumnAlphabet(PeekCaption()); }

void ZPanelRowHeaderLabelElement::SetCaption(const char* text)
{
    ZPanelHeaderLabelElement::SetCaption(text);
    ReadHeadNum();
}

void ZPanelRowHeaderLabelElement::SetInitCaption(const char* text)
{
    ZPanelHeaderLabelElement::SetInitCaption(text);
    ReadHeadNum();
}

LRESULT ZPanelRowHeaderLabelElement::OnRButtonUp(HWND, WPARAM, LPARAM)
{
    TellCanvas(ZELEMENT_HEADER_MENU);
    return 0;
}

// ---- the second-name header -----------------------------------------------------------

ZPanelRowHeaderSecondNameLabelElement::~ZPanelRowHeaderSecondNameLabelElement() { ClearSecondName(); }

// Called by the destructor as well as by initialize. Setting both pointers to null makes a second
// call harmless, since free accepts null.
void ZPanelRowHeaderSecondNameLabelElement::ClearSecondName()
{
    std::free(secondName);
    std::free(returnedSecondName);
    secondName = nullptr;
    returnedSecondName = nullptr;
}

void ZPanelRowHeaderSecondNameLabelElement::initialize()
{
    ZPanelRowHeaderLabelElement::initialize();
    ClearSecondName();
}

void ZPanelRowHeaderSecondNameLabelElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelRowHeaderSecondNameLabelElement");
}

// A new caption drops the second name. The empty string makes Draw fall back to the caption alone
// until SetSecondName is called again.
void ZPanelRowHeaderSecondNameLabelElement::SetCaption(const char* text)
{
    ZPanelRowHeaderLabelElement::SetCaption(text);
    SetSecondName(const_cast<char*>(""));
}

// The caller gets a copy that this element still owns: it must not be freed, and it lasts only
// until the next GetSecondName or ClearSecondName. Changing its bytes does not change secondName.
char* ZPanelRowHeaderSecondNameLabelElement::GetSecondName()
{
    std::free(returnedSecondName);
    returnedSecondName = HeapCopy(secondName);
    return returnedSecondName;
}

void ZPanelRowHeaderSecondNameLabelElement::SetSecondName(char* text)
{
    // Copied before the old name is freed, so text may be the present secondName itself.
    char* copy = HeapCopy(text);
    std::free(secondName);
    secondName = copy;
}

void ZPanelRowHeaderSecondNameLabelElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    if (isHidden()) return;
    char text[256] = "";
    // With second name "Sum" and caption "B" the cell shows "Sum (B)"; without a second name it
    // shows "B".
    if (secondName && *secondName) {
        sjis::Append(text, sizeof text, secondName);
        sjis::Append(text, sizeof text, " (");
        sjis::Append(text, sizeof text, PeekCaption());
        sjis::Append(text, sizeof text, ")");
    } else {
        sjis::Append(text, sizeof text, PeekCaption());
    }
    PaintLabel(text);
}

// ---- second-name lists ----------------------------------------------------------------

void SecondNameElement::initialize()
{
    ZListXElement::initialize();
    caption[0] = '\0';
    secondName[0] = '\0';
}

// The text is copied into a fixed array and cut to its size; null clears it.
void SecondNameElement::SetSecondName(char* text) { CopyCut(secondName, sizeof secondName, text); }
void SecondNameElement::SetCaption(char* text) { CopyCut(caption, sizeof caption, text); }

SecondNameElement* SecondNameList::CreateSecondNameList()
{
    // The new element is already linked into the list when it is returned, so the caller fills it
    // in place.
    auto* e = new SecondNameElement;
    Append(e);
    return e;
}
