// What a canvas area (ZCanpusPanelXArea.h) and the elements on it agree on: the commands
// the area and its elements send, the child ids of the shared editors, and the roles an
// element kind plays for the area (a grid's header label, a divider, a movable picture),
// each an interface the kind derives from as well as from ZPanelControlElement, and what
// an element may ask of the area it lies on.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZPanelControlElement;
class ZPanelControlWrapList;

// Commands of the area.
constexpr int ZCANPUS_COLUMN_RESIZED = 494;  // to the parent; lParam the area
constexpr int ZCANPUS_ROW_RESIZED = 495;     // to the parent; lParam the area
constexpr int ZCANPUS_DIVIDER_MOVED = 32912;  // to the parent; lParam the divider element
constexpr int ZCANPUS_VALUES_CHANGED = 32922;  // to the parent after Delete and paste
constexpr int ZCANPUS_RADIO_SELECTED = 427;   // from a radio element; lParam the element
constexpr int ZCANPUS_TOOLTIP = 436;          // from an element that shows its tooltip
constexpr int ZCANPUS_CLEAR = 256;            // context menu "削除" of a field
constexpr int ZCANPUS_PICTURE_DELETE = 482;   // context menu of a picture
constexpr int ZCANPUS_PICTURE_TO_FRONT = 483;
// Child ids of the shared editors.
constexpr int ZCANPUS_EDIT_ID = 454;
constexpr int ZCANPUS_RICHEDIT_ID = 456;
constexpr int ZCANPUS_SANSYOEDIT_ID = 480;
constexpr int ZCANPUS_SUUSIKIEDIT_ID = 594;

// What the area asks of the element kinds it treats specially. A kind that plays one of
// these roles derives from the interface as well as from ZPanelControlElement.
//
// A header label of a grid: the cells of its column or row, which a band dragged over
// the headers selects.
class ZFC_API ZCanpusHeaderElm {
public:
    virtual ZPanelControlWrapList* GetLinkedList() = 0;

protected:
    ZCanpusHeaderElm() = default;
    ZCanpusHeaderElm(const ZCanpusHeaderElm&) = default;
    ZCanpusHeaderElm& operator=(const ZCanpusHeaderElm&) = default;
    ~ZCanpusHeaderElm() = default;
};

// A divider element: the canvas rectangle it may be dragged in; a fixed one stays.
class ZFC_API ZCanpusDividerElm {
public:
    virtual RECT* GetDividerArea() = 0;
    virtual int IsFixed() { return 0; }

protected:
    ZCanpusDividerElm() = default;
    ZCanpusDividerElm(const ZCanpusDividerElm&) = default;
    ZCanpusDividerElm& operator=(const ZCanpusDividerElm&) = default;
    ~ZCanpusDividerElm() = default;
};

// A movable picture: the element it is anchored to after a drag.
class ZFC_API ZCanpusPictureElm {
public:
    virtual void SetLeftTopElm(ZPanelControlElement* anchor) = 0;

protected:
    ZCanpusPictureElm() = default;
    ZCanpusPictureElm(const ZCanpusPictureElm&) = default;
    ZCanpusPictureElm& operator=(const ZCanpusPictureElm&) = default;
    ~ZCanpusPictureElm() = default;
};

// The area as an element on it asks it: the client point of the last mouse message the
// area handled (a release: where it fell). The canvas area is one.
class ZFC_API ZCanpusPointerArea {
public:
    virtual POINT GetLastClient() const = 0;

protected:
    ZCanpusPointerArea() = default;
    ZCanpusPointerArea(const ZCanpusPointerArea&) = default;
    ZCanpusPointerArea& operator=(const ZCanpusPointerArea&) = default;
    ~ZCanpusPointerArea() = default;
};

// Tab commands of the sheet tab elements.
constexpr int ZCANPUS_TAB_CLICKED = 517;
constexpr int ZCANPUS_TAB_RIGHT_CLICKED = 522;
