// An owning list of points.
#pragma once

#include <windows.h>

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API ZPointListXElement : public ZListXElement {
public:
    ZPointListXElement() = default;
    void initialize() override;
    // The pointer leads into the element itself: writing through it changes the stored point, and
    // it dies with the element.
    POINT* GetPt() { return &pt; }

private:
    POINT pt{0, 0};
};

class ZFC_API ZPointListX : public ZListX {
public:
    ZPointListXElement* CreateElm();
};
