/*
 * Gives the default icon rectangle, working out right and bottom from the stored position and
 * size.
 */
#include "IconWriter.h"

IconWriter::~IconWriter() = default;

void IconWriter::GetIconRect(RECT* rect) const
{
    rect->left = DefIconLeft;
    rect->top = DefIconTop;
    rect->right = DefIconLeft + DefIconWidth;
    rect->bottom = DefIconTop + DefIconHeight;
}
