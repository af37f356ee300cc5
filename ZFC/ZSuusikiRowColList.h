// The references of a formula cell, each as its offset from the cell.
#pragma once

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API ZSuusikiRowColElement : public ZListXElement {
public:
    ZSuusikiRowColElement() = default;
    void initialize() override;
    // Referenced column minus the cell's column.
    int GetSansyoCol() const { return sansyoCol; }
    void SetSansyoCol(int v) { sansyoCol = v; }
    // Referenced row minus the cell's row.
    int GetSansyoRow() const { return sansyoRow; }
    void SetSansyoRow(int v) { sansyoRow = v; }

private:
    int sansyoCol = 0;
    int sansyoRow = 0;
};

class ZFC_API ZSuusikiRowColList : public ZListX {
public:
    ZSuusikiRowColElement* CreateZSuusikiRowColList();
};
