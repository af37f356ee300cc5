// The formula tokens of one panel element: references to other elements, the four
// operators, brackets and numbers, turned into an expression text for the evaluator.
#pragma once

#include <cstddef>

#include "ZListX.h"
#include "ZfcExport.h"

class ZPanelControlElement;

class ZFC_API ZSuusikiListXElement : public ZListXElement {
public:
    ZSuusikiListXElement();
    ZSuusikiListXElement(const ZSuusikiListXElement&) = default;
    ZSuusikiListXElement& operator=(const ZSuusikiListXElement&) = default;
    void initialize() override;

    // Not owned.
    void SetCtrlElm(ZPanelControlElement* e) { ctrlElm = e; }
    ZPanelControlElement* GetCtrlElm() const { return ctrlElm; }
    // Cut to 63 bytes.
    void SetSuuji(const char* number);

    void IsCtrlElmBl(int v) { ctrlElmBl = v; }
    int IsCtrlElmBl() const { return ctrlElmBl; }
    void IsPlusBl(int v) { plusBl = v; }
    void IsMinusBl(int v) { minusBl = v; }
    void IsKakezanBl(int v) { kakezanBl = v; }
    void IsWarizanBl(int v) { warizanBl = v; }
    void IsKakkoStartBl(int v) { kakkoStartBl = v; }
    int IsKakkoStartBl() const { return kakkoStartBl; }
    void IsKakkoEndBl(int v) { kakkoEndBl = v; }
    int IsKakkoEndBl() const { return kakkoEndBl; }
    void IsSuujiBl(int v) { suujiBl = v; }
    int IsSuujiBl() const { return suujiBl; }

    // The token's text by its first flag: the referenced element's caption ("0" when
    // empty), "+", "-", "*", "/", "(", ")", the number text, or empty. A number longer
    // than the 63 bytes a token holds is "error", not the number its first digits make;
    // a longer text is cut on a character boundary.
    char* GetValue();

private:
    ZPanelControlElement* ctrlElm;
    char value[64];
    char suuji[64];
    int ctrlElmBl;
    int plusBl;
    int minusBl;
    int kakezanBl;
    int warizanBl;
    int kakkoStartBl;
    int kakkoEndBl;
    int suujiBl;
};

class ZFC_API ZSuusikiListX : public ZListX {
public:
    explicit ZSuusikiListX(ZPanelControlElement* owner);
    ~ZSuusikiListX() override;

    ZPanelControlElement* GetOwner() const { return owner; }
    // A reference token; the owner is added to e's parent list.
    ZSuusikiListXElement* CreateZPanelControlElm(ZPanelControlElement* e);
    // "+", "-", "*", "/", "(" or ")"; any other text gives a token of no kind.
    ZSuusikiListXElement* CreateFugouElm(const char* op);
    ZSuusikiListXElement* CreateSuujiElm(const char* number);

    // Appends the expression text of the tokens to `out` (size bytes); 0 when it did
    // not fit (what fitted stays).
    int HenkanSuushiki(char* out, size_t size);
    // The same for a caller that guarantees the room.
    void HenkanSuushiki(char* out);

private:
    ZSuusikiListXElement* NewToken();
    ZPanelControlElement* owner;
};
