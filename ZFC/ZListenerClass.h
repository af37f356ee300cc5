// An empty listener interface a panel element can point to.
#pragma once

#include "ZfcExport.h"

class ZFC_API ZListenerClass {
public:
    ZListenerClass() = default;
    ZListenerClass(const ZListenerClass&) = default;
    ZListenerClass& operator=(const ZListenerClass&) = default;
    virtual ~ZListenerClass() = default;
};
