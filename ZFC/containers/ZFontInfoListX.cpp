/*
 * Appends font info elements to a list and fills modiStr within its size.
 */
#include "ZFontInfoListX.h"

#include "ZSjisText.h"

void ZFontInfoListXElement::SetModiStr(const char* text)
{
    sjis::Copy(modiStr, sizeof modiStr, text);
}

ZFontInfoListXElement* ZFontInfoListX::CreateElm()
{
    auto* e = new ZFontInfoListXElement;
    Append(e);
    return e;
}
