// An owning list of integers (menu command ids and the like).
#pragma once

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API ZIntXElement : public ZListXElement {
public:
    ZIntXElement() = default;
    void initialize() override;
    int GetNum() const { return num; }
    void SetNum(int v) { num = v; }

private:
    int num = 0;
};

class ZFC_API ZIntListX : public ZListX {
public:
    ZIntXElement* CreateElm();
    ZIntXElement* CreateElm(int v);
};
