#include "ZPanelControlElement.h"

#include <cstring>

#include "ZPanelControlWrapList.h"
#include "ZSuusikiListX.h"
#include "ZSjisText.h"

namespace {
char* HeapCopy(const char* text)
{
    size_t n = std::strlen(text) + 1;
    char* copy = new char[n];
    std::memcpy(copy, text, n);
    return copy;
}
}  // namespace

ZPanelControlElement::ZPanelControlElement()
    : valueText{}, left(0), top(0), width(0), height(0), drawLeft(nullptr), drawTop(nullptr),
      caption(nullptr), parentList(new ZPanelControlWrapList),
      suusikiList(nullptr), kanmaBl(0), valueFormat{}, overRangeBl(0), fontable(new Fontable)
{
    suusikiList = new ZSuusikiListX(this);
}

ZPanelControlElement::~ZPanelControlElement()
{
    delete fontable;
    delete suusikiList;
    delete parentList;
    delete[] caption;
}

void ZPanelControlElement::initialize()
{
    ZListXElement::initialize();
    left = top = width = height = 0;
    SetCaption("");
    suusikiList->Release();
    suusikiList->initialize();
}

char* ZPanelControlElement::GetCaption()
{
    return returnedCaption.Hand(PeekCaption());
}

void ZPanelControlElement::SetCaption(const char* text)
{
    char* fresh = HeapCopy(text ? text : "");
    delete[] caption;
    caption = fresh;
}

void ZPanelControlElement::SetValueFormat(const char* format)
{
    sjis::Copy(valueFormat, sizeof valueFormat, format);
}

LRESULT ZPanelControlElement::OnLButtonUp(HWND, WPARAM, LPARAM) { return 0; }

LRESULT ZPanelControlElement::OnKillFocus(HWND, WPARAM, LPARAM)
{
    isFocus(0);
    if (hostWindow)
        SendMessageA(GetParent(hostWindow), WM_COMMAND, ZELEMENT_FOCUS_MOVED,
                     reinterpret_cast<LPARAM>(this));
    return 0;
}
