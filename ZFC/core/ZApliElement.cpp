// The application object's class-wide state, which panels and controls on every floor
// read: the eight theme colours and the library's module handle, and the copy behind the
// text setters. Making the object (its pop-ups, lists and log) lies in app.
#include "ZApliElement.h"

#include "ZSjisText.h"

COLORREF ZApliElement::aplithema1_cr = 0xAACD66;
COLORREF ZApliElement::aplithema2_cr = 0xF0FFF0;
COLORREF ZApliElement::aplithema3_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema4_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema5_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema6_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema7_cr = 0x8B8B00;
COLORREF ZApliElement::aplithema8_cr = 0x8B8B00;
HINSTANCE ZApliElement::zfc_dll_hInstance = nullptr;

void ZApliElement::CopyText(char* dst, size_t size, const char* text)
{
    sjis::Copy(dst, size, text);
}
