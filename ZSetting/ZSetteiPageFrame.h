// The frame every ready-made settings page shares: an icon, a title and grey section
// bars, and the path row of the folder and file pages (a caption, the path in a white
// box and a "参照" button with command 275). The elements belong to the page's canvas;
// the frame only keeps pointers to them and places them.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "ZSettingExport.h"

class ZCanpusPanelX;
class ZPanelButtonElement;
class ZPanelControlElement;
class ZPanelIconLabelElement;
class ZPanelLabelElement;

struct ZSETTING_API ZSetteiPageFrame {
    // Icon (shown iconSize wide), title (15 points, one line, ellipsis) and the section
    // bars (grey 2, weight 600, indent 6), made in the page's canvas.
    void Build(ZCanpusPanelX* page, HICON icon, const char* title,
               std::initializer_list<const char*> sectionTitles, int iconSize = 64);
    // Every frame element shown in the canvas area's window with id 1.
    void Show(HWND area) const;
    // Icon at (l + 20, t + 10); title to its right, `titleWidth` wide (-1: to the right
    // edge less 4); first section under them, to the right edge less 10, 25 high.
    void Layout(const RECT& client, int titleWidth = -1);
    // Places section `index` (1 and on) at `top` with the first section's left, width
    // and height.
    void PlaceSection(size_t index, int top);

    ZPanelIconLabelElement* icon = nullptr;
    ZPanelLabelElement* title = nullptr;
    std::vector<ZPanelLabelElement*> sections;
    int iconSize = 64;
};

struct ZSETTING_API ZSetteiPathRow {
    // The caption label (may be null: no caption), the path label and the browse button,
    // made in the page's canvas; `ground` is the colour behind the caption and button.
    void Build(ZCanpusPanelX* page, const char* caption, COLORREF ground, bool withCaption = true);
    // Shows the labels with id 1 and the button with id 275.
    void Show(HWND area) const;
    // Below `section`: caption at (S left + 10, S bottom + 20), 170 x 25; path at
    // (caption right + 2, caption top + 2), 400 x 25; button under the path's right end.
    // Without a caption label the caller places the path and calls PlaceButton.
    void Layout(const ZPanelControlElement* section);
    void LayoutAt(int captionLeft, int captionTop);
    void PlaceButton();

    ZPanelLabelElement* caption = nullptr;
    ZPanelLabelElement* path = nullptr;
    ZPanelButtonElement* button = nullptr;
};
