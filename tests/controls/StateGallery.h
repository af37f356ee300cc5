// The gallery picture of a control in each of its looks: one copy per look (default,
// hovered, pressed, selected, disabled) side by side on a host of its own, each put into
// its look by the test, saved as build/gallery/<name>.png.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Gallery.h"
#include "Shown.h"
#include "TestWindows.h"

enum class Look { Default, Hovered, Pressed, Selected, Disabled };

// Flags straight from Statable and ZControl: the look of a state control. Pressed is the
// button-down flag; buttons that show their press as the selection pass their own `put`.
template <class T>
void PutStateLook(T& c, Look look)
{
    switch (look) {
    case Look::Default: break;
    case Look::Hovered: c.isMouseOver(1); break;
    case Look::Pressed: c.isOnLbtDown(1); break;
    case Look::Selected: c.isSelect(1); break;
    case Look::Disabled: c.isEnable(0); break;
    }
}

// `make(left, top)` builds an unshown control of size w x h at that place.
template <class T>
bool SaveLooks(const std::string& name, int w, int h, const std::function<T*(int, int)>& make,
               const std::function<void(T&, Look)>& put = PutStateLook<T>)
{
    const Look looks[] = {Look::Default, Look::Hovered, Look::Pressed, Look::Selected,
                          Look::Disabled};
    TestHost host(5 * (w + 10) + 10, h + 40);
    std::vector<std::unique_ptr<T>> controls;
    int id = 1;
    for (Look look : looks) {
        controls.emplace_back(make(10 + (id - 1) * (w + 10), 10));
        controls.back()->Show(host.hwnd(), id++);
        put(*controls.back(), look);
        InvalidateRect(controls.back()->GetHWND(), nullptr, TRUE);
    }
    PumpMessages();
    const bool saved = SaveGallery(name, host.hwnd());
    for (auto& c : controls)
        if (IsWindow(c->GetHWND())) DestroyWindow(c->GetHWND());
    PumpMessages();
    return saved;
}
