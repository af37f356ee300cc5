// Inside the library only: the parts the spreadsheet's option pages share: section
// headings, the execute button, the common top of the layout and the page's repaint.
#pragma once

#include <windows.h>

class ZApliElement;
class ZCanpusPanelX;
class ZPanelButtonElement;
class ZPanelComboBoxElement;
class ZPanelEditElement;
class ZPanelLabelElement;
class ZPropertyPanelCanpusBase;

namespace pageparts {

constexpr int kRow = 25;

inline char* Text(const char* s) { return const_cast<char*>(s); }
COLORREF PageCr(ZCanpusPanelX* page);
// A heading: grey ground, left-aligned and vertically centred, weight 600, indent 6.
ZPanelLabelElement* Heading(ZCanpusPanelX* page, const char* text);
// A button in the page's colours ("実行", "参照").
ZPanelButtonElement* Button(ZCanpusPanelX* page, const char* caption);
// A combo of the canvas's shared pop-up, styled as the framework's combos.
ZPanelComboBoxElement* Combo(ZCanpusPanelX* page, ZApliElement* apli, const char* caption, int width);
// An edit of the shared edit window: grey frame, theme colours under the mouse and with
// the focus, text left-aligned and vertically centred with indent 2.
ZPanelEditElement* Edit(ZCanpusPanelX* page, ZApliElement* apli, const char* caption);
// The common top: the description sized to nothing, the execute button at the right,
// the first heading across the page below it. *right gets the client's right edge.
void Layout(ZPropertyPanelCanpusBase* page, HWND hwnd, ZPanelButtonElement* execute, ZPanelLabelElement* first,
            int* right);
// A further heading below `above`, as wide as the first.
void Below(ZPanelLabelElement* heading, ZPanelLabelElement* first, int top);
// View size 500 x 700 and a repaint.
void Finish(ZPropertyPanelCanpusBase* page);
void RedrawPage(ZCanpusPanelX* page);
// The command to the page's parent window as it was received.
void ToParent(HWND hwnd, WPARAM wParam, LPARAM lParam);

}  // namespace pageparts
