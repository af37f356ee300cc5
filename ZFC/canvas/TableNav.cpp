/*
 * Sorts cells into kinds by comparing class-name strings and turns virtual keys into focus steps.
 * Every merge kind and every reference kind is also an edit kind.
 */
#include "canvas/TableNav.h"

#include <cstring>
#include <initializer_list>

namespace table {
namespace {
// The match is exact and case-sensitive, so a derived class that reports its own name counts only
// if that name is listed; a null name matches nothing.
bool OneOf(const char* name, std::initializer_list<const char*> kinds)
{
    if (!name) return false;
    for (const char* k : kinds)
        if (std::strcmp(name, k) == 0) return true;
    return false;
}
}  // namespace

bool IsEditKind(const char* className)
{
    return OneOf(className, {"ZPanelEditElement", "ZPanelMultiLineEditElement", "ZPanelSuusikiEditElement",
                             "ZPanelSuusikiComboEditElement", "ZPanelTableEditElement"});
}

bool IsMergeKind(const char* className)
{
    return OneOf(className, {"ZPanelEditElement", "ZPanelMultiLineEditElement", "ZPanelTableEditElement"});
}

bool IsReferenceKind(const char* className)
{
    return OneOf(className, {"ZPanelTableEditElement", "ZPanelSuusikiEditElement"});
}

Step StepOf(AreaKind area, UINT vk)
{
    if (area == AreaKind::Simple) return Step::None;
    switch (vk) {
    case VK_TAB:
    case VK_RIGHT:
        return Step::Right;
    case VK_LEFT:
        return Step::Left;
    case VK_UP:
        return Step::Up;
    case VK_DOWN:
        return Step::Down;
    case VK_RETURN:
        // Once Simple is ruled out, Enter is the one key whose step depends on the area.
        return area == AreaKind::CopyingEnterRight ? Step::Right : Step::Down;
    case VK_DELETE:
        return Step::Delete;
    default:
        return Step::None;
    }
}

}  // namespace table
