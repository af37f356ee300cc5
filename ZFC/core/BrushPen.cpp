/*
 * Starts a BrushPen with a solid black pen of width 1.
 */
#include "BrushPen.h"

BrushPen::BrushPen() : paintBl(0), penStyle(PS_SOLID), penWidth(1), penCr(0x000000), pStyle{}, cStyle(0)
{
}

BrushPen::~BrushPen() = default;
