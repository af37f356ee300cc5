// The print settings as a property page, and the property dialog that holds it.
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPrintDialog.h"
#include "core/ControlWindow.h"

namespace {
constexpr int kViewWidth = 330;
constexpr int kViewHeight = 500;

char* Text(const char* s) { return const_cast<char*>(s); }
}  // namespace

ZPrintPropertyPP::ZPrintPropertyPP(char* caption, int x, int y, int width, int height,
                                   ZApliElement* apli)
    : ZPropertyPanelCanpusBase(caption, x, y, width, height, apli), apli(apli)
{
    GetDaimeiLb()->SetCaption("印刷の設定");
    GetSetsumeiLb()->SetCaption("");
    MakeTextElements(this, apli, this, labels);
}

ZPanelLabelElement* ZPrintPropertyPP::GetSectionLabel(int i) const
{
    return i >= 0 && i < labelCount ? labels[i] : nullptr;
}

void ZPrintPropertyPP::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZPrintPropertyPP", WS_CHILD | WS_VISIBLE, parent, id));
}

LRESULT ZPrintPropertyPP::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCreate(hwnd, wParam, lParam);
    ShowTextElements(GetCanpusPanelArea()->GetHWND(), labels);
    return 0;
}

LRESULT ZPrintPropertyPP::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnSize(hwnd, wParam, lParam);
    RECT c;
    GetClientRect(hwnd, &c);
    PlaceTextElements(labels, GetIConLb()->GetLeft(), GetSetsumeiLb()->GetBottom() + 10,
                      c.right - c.left - 30);
    SetViewWidth(kViewWidth);
    SetViewHeight(kViewHeight);
    Repaint();
    return 0;
}

LRESULT ZPrintPropertyPP::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZPropertyPanelCanpusBase::OnCommand(hwnd, wParam, lParam);
    if (LOWORD(wParam) == ZPROPERTY_BACK) lParam = reinterpret_cast<LPARAM>(static_cast<ZControl*>(this));
    if (HWND parent = GetParent(hwnd)) SendMessageA(parent, WM_COMMAND, wParam, lParam);
    return 0;
}

ZPrintPropertyDialog::ZPrintPropertyDialog(char* caption, int x, int y, int width, int height,
                                           ZApliElement* apli)
    : ZPropertyDialog(caption, x, y, width, height, apli), apli(apli),
      printPP(new ZPrintPropertyPP(Text("印刷プロパティ"), 0, 0, 0, 0, apli))
{
    GetPropCtrlList()->AddControl(printPP);
}

void ZPrintPropertyDialog::Show(HWND owner, int id)
{
    // Made hidden: the print dialog shows it beside itself when it is shown (ViewDialog).
    // Shown here and hidden again at once with the print dialog that is made hidden, a window
    // manager on X could miss the hide and keep a blank entry in its task list.
    SetHWND(ShowPopupWindow(this, "ZPrintPropertyDialog", owner, id, 0));
}
