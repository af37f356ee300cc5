// A grid selection: one row list per selected row (its id is the row number), each
// holding the selected column numbers as element ids.
#pragma once

#include "ZListX.h"
#include "ZfcExport.h"

class ZFC_API ZTableColNumElement : public ZIdListXElement {};

class ZFC_API ZTableRowNumElementList : public ZIdListX, public ZIdListXElement {
public:
    ZTableRowNumElementList();
    ~ZTableRowNumElementList() override;
    // Empties the column list as ZIdListX does.
    void initialize() override;
    ZTableColNumElement* CreateZTableColNumElement();
};

class ZFC_API ZTableRowColList : public ZIdListX {
public:
    ZTableRowNumElementList* CreateZTableRowNumElementList();
};
