// Inside the library: a button of the head bar, an icon button window that draws its
// frame and ground in the colours of its state with the state's icon centred.
#pragma once

#include "ZIconButtonX.h"

namespace browser {

class AdHeadButton final : public ZIconButtonX {
public:
    // The icon drawn normally, under the pointer and pressed; the disabled icon, when
    // there is one; the ground and frame in `ground` normally and while disabled.
    AdHeadButton(char* caption, HICON icon, HICON disabledIcon, COLORREF ground);

    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
};

}  // namespace browser
