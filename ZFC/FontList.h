// An owning list of font descriptions.
#pragma once

#include "Fontable.h"
#include "ZListX.h"
#include "ZfcExport.h"

// Lets font descriptions be chained in a ZListX, each node holding a pointer to one Fontable that
// callers reach and change in place.
class ZFC_API FontablElement : public ZListXElement {
public:
    FontablElement();
    ~FontablElement() override;
    Fontable* GetFontable() { return fontable; }

    // A memberwise copy would leave two elements pointing at the same Fontable.
    FontablElement(const FontablElement&) = delete;
    FontablElement& operator=(const FontablElement&) = delete;

private:
    Fontable* fontable;
};

class ZFC_API FontList : public ZListX {
public:
    FontablElement* CreateFontablElement();
};
