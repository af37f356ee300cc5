// The drop-down list that the two editable combo kinds of a canvas panel
// (ZPanelEditComboElement, ZPanelSuusikiComboEditElement) borrow from the canvas: the
// arrow's colours, the shared list pop-up, where it hangs and how far it rolls, and the
// items it shows. The owning element keeps one and hands it its own face and notices.
#pragma once

#include <windows.h>

#include <memory>

#include "ZfcExport.h"

class Colorable;
class ZComboPopup;
class ZPanelControlElement;
class ZStringList;

class ZFC_API ZComboDropList {
public:
    ZComboDropList();
    ~ZComboDropList();

    // The element's box at the canvas's scroll offsets, in the host's client.
    static RECT ScrolledRect(const ZPanelControlElement& owner);
    // The arrow at the owner's scrolled right edge, in the arrow colours of its state.
    void DrawArrow(ZPanelControlElement& owner) const;
    // True when lParam is the pop-up's window: the notice is the list's.
    bool FromPopup(LPARAM l) const;
    // Also the pop-up's row height when one is attached.
    void SetRowHeight(int h);
    // The previous listener hears of its loss first (its list closes); then the pop-up
    // shows the sansyo items (or the own ones) for `owner` and rolls out from its edge.
    void Open(ZPanelControlElement& owner);
    // Rolls the list back to height 0 at the owner's edge.
    void Collapse(const ZPanelControlElement& owner);
    // Where the pointer is over the owner: outside it, left of the arrow strip of
    // `stripWidth` pixels at its right (editing), or in the strip (the list).
    enum class Zone { Outside, Edit, List };
    static Zone PointerZone(const ZPanelControlElement& owner, HWND host, int stripWidth);

    std::unique_ptr<Colorable> polpenC;
    std::unique_ptr<Colorable> polbuckC;
    ZComboPopup* popup = nullptr;
    int rollPeriod = 20;
    int ueSlide = 0;
    int popWidth = 150;   // 0: the owner's width, stored at the next opening
    POINT anchor{0, 0};
    int popHeight = 100;
    int curPopHeight = 100;  // the height the list rolled to at the last opening
    int rowHeight = 20;
    std::unique_ptr<ZStringList> items;
    ZStringList* sansyo = nullptr;  // shown instead of the own items when set (not owned)

    ZComboDropList(const ZComboDropList&) = delete;
    ZComboDropList& operator=(const ZComboDropList&) = delete;
};
