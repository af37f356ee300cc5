/*
 * Gives a new Colorable its light default colour for each state.
 */
#include "Colorable.h"

Colorable::Colorable()
    : defCr(0xFFFFFF), overCr(0xF4F4F4), selectCr(0xEEEEEE), onLbtDownCr(0xE0E0E0),
      disableCr(0xE0E0E0), focusCr(0xE0E0E0), selectionCr(0xFFFFFA)
{
}

Colorable::~Colorable() = default;
