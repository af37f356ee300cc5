/*
 * Writes one fixed set of colours into the application object; the seven theme colours go through
 * static setters of ZApliElement, so they belong to no single object.
 */
#include "StorePalette.h"

#include "model/StoreApliElement.h"

void ApplyStorePalette(StoreApliElement* app)
{
    // COLORREF is 0x00BBGGRR: 0xB76800 below is red 0x00, green 0x68, blue 0xB7, a blue.
    const COLORREF light = 0xFAF8F6;
    app->SetDlgCr(light);
    app->SetSizeBarCr(light);
    app->SetTabDefCr(light);
    app->SetDlgFontCr(0x777777);
    app->SetDlgItemCr(0x777777);
    app->SetTabFontDefCr(0x777777);
    app->SetTabOverCr(0xE4E4E4);
    app->SetTabFontOverCr(0xB76800);
    app->SetTabFontSelectCr(0xB76800);
    app->SetPlogressCr(0xB76800);
    app->SetMenuCr(0xFAFAFA);
    const COLORREF theme[7] = {0xB76800, 0xF1E2BB, 0x780604, 0xFFF8F0, 0xFFF8F8, 0xFFFFF0, 0xDEC4B0};
    ZApliElement::SetApliThema1Cr(theme[0]);
    ZApliElement::SetApliThema2Cr(theme[1]);
    ZApliElement::SetApliThema3Cr(theme[2]);
    ZApliElement::SetApliThema4Cr(theme[3]);
    ZApliElement::SetApliThema5Cr(theme[4]);
    ZApliElement::SetApliThema6Cr(theme[5]);
    ZApliElement::SetApliThema7Cr(theme[6]);
    app->SetBTabPenSelectCr(theme[0]);
}
