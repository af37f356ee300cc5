/*
 * Creates day records and appends each one to the list that made it.
 */
#include "ZDaysX.h"

ZDaysX::ZDaysX() = default;

ZDaysX::~ZDaysX() = default;

ZDaysXList::ZDaysXList() = default;

ZDaysXList::~ZDaysXList() = default;

ZDaysX* ZDaysXList::CreateElm()
{
    auto* record = new ZDaysX;
    Append(record);
    return record;
}
