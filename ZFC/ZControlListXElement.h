// A control window that is also a list element (tree nodes, tab buttons).
#pragma once

#include "ZControl.h"
#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API ZControlListXElement : public ZControl, public ZListXElement {
public:
    ZControlListXElement(char* caption, int left, int top, int width, int height);
    // Clears the element links before the control part goes.
    ~ZControlListXElement() override;
    // Creates no window; the derived kinds replace it.
    void Show(HWND parent, int id) override;
};
