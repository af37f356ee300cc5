// A stateful control window that is also a list element (tree nodes, tab buttons).
#pragma once

#include "ZListX.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZFC_API ZStateControlListXElement : public ZStateControl, public ZListXElement {
public:
    ZStateControlListXElement(char* caption, int left, int top, int width, int height);
    // Clears the element links before the control part goes.
    ~ZStateControlListXElement() override;
    // Creates no window; the derived kinds replace it.
    void Show(HWND parent, int id) override;
};
