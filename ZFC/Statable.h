// Four interaction flags of a control or element: selected, mouse over, button held, focused.
#pragma once

#include "ZfcExport.h"

class ZFC_API Statable {
public:
    Statable() = default;
    Statable(const Statable&) = default;
    Statable& operator=(const Statable&) = default;

    virtual int isFocus() { return focus; }
    virtual void isFocus(int v) { focus = v; }
    virtual int isOnLbtDown() { return onLbtDown; }
    virtual void isOnLbtDown(int v) { onLbtDown = v; }
    virtual int isSelect() { return select; }
    virtual void isSelect(int v) { select = v; }
    virtual int isMouseOver() { return mouseOver; }
    virtual void isMouseOver(int v) { mouseOver = v; }

protected:
    // Not virtual: the flags are never deleted through a Statable pointer.
    ~Statable() = default;

private:
    int select = 0;
    int mouseOver = 0;
    int onLbtDown = 0;
    int focus = 0;
};
