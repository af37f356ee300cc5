// A canvas panel for element tests: records the commands it hears, and helpers that find
// where an element lies on the area's window and drive a press and release there; a solid
// icon for the icon kinds.
#pragma once

#include <windows.h>

#include <vector>

#include "Input.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelControlElement.h"

namespace elmtest {

inline char* Text(const char* s) { return const_cast<char*>(s); }

// A solid square icon of one colour, destroyed with the object.
class SolidIcon {
public:
    SolidIcon(int size, COLORREF colour)
    {
        HDC screen = GetDC(nullptr);
        HBITMAP colourBits = CreateCompatibleBitmap(screen, size, size);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, colourBits);
        HBRUSH b = CreateSolidBrush(colour);
        RECT r{0, 0, size, size};
        FillRect(dc, &r, b);
        DeleteObject(b);
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        std::vector<BYTE> zeros(static_cast<size_t>((size + 15) / 16 * 2 * size), 0);
        HBITMAP mask = CreateBitmap(size, size, 1, 1, zeros.data());
        ICONINFO info{TRUE, 0, 0, mask, colourBits};
        icon = CreateIconIndirect(&info);
        DeleteObject(mask);
        DeleteObject(colourBits);
    }
    SolidIcon(const SolidIcon&) = delete;
    SolidIcon& operator=(const SolidIcon&) = delete;
    ~SolidIcon() { DestroyIcon(icon); }
    HICON icon = nullptr;
};

class Panel : public ZCanpusPanelX {
public:
    Panel(int width, int height) : ZCanpusPanelX(Text("canvas"), 0, 0, width, height, nullptr) {}
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(HostMessage{WM_COMMAND, wParam, lParam});
        return ZCanpusPanelX::OnCommand(hwnd, wParam, lParam);
    }
    // The commands whose low word is `id`.
    std::vector<HostMessage> Heard(int id) const
    {
        std::vector<HostMessage> out;
        for (const HostMessage& m : commands)
            if (LOWORD(m.wParam) == id) out.push_back(m);
        return out;
    }
    std::vector<HostMessage> commands;
};

// The area draws its elements into its back buffer again and shows it.
inline void Redraw(ZCanpusPanelX& panel)
{
    ZCanpusPanelXArea* area = panel.GetCanpusPanelArea();
    area->Draw();
    InvalidateRect(area->GetHWND(), nullptr, FALSE);
    PumpMessages();
}

// The element's middle on the area's window.
inline POINT Middle(ZPanelControlElement* e)
{
    return POINT{e->GetLeft() - e->GetDrawLeft() + e->GetWidth() / 2,
                 e->GetTop() - e->GetDrawTop() + e->GetHeight() / 2};
}

// A user's click on the element: the pointer comes over it, then down and up.
inline void ClickOn(HWND area, ZPanelControlElement* e)
{
    POINT p = Middle(e);
    input::MovePointer(area, p.x, p.y);
    input::Hover(area, p.x, p.y);
    input::Click(area, p.x, p.y);
}

// Puts the real pointer back in the screen's far corner once the messages already queued
// are handled, from whichever loop takes them, and pumps until it has. A real pointer left
// over empty canvas keeps the area's hover loop tracking until the pointer leaves, as it
// does for a user; the move to the corner is that leave.
inline void ParkPointerAfterQueue()
{
    static bool pending = false;
    struct Once {
        static void CALLBACK Park(HWND, UINT, UINT_PTR id, DWORD)
        {
            KillTimer(nullptr, id);
            SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
            pending = false;
        }
    };
    pending = true;
    SetTimer(nullptr, 0, 0, &Once::Park);
    PumpUntil([] { return !pending; }, 2000);
    PumpMessages();
}

// Down over the element, the pointer slides to `off`, up there; then the pointer leaves.
inline void PressAndSlideOff(HWND area, ZPanelControlElement* e, POINT off)
{
    POINT p = Middle(e);
    input::MovePointer(area, p.x, p.y);
    input::Hover(area, p.x, p.y);
    PostMessageA(area, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    PumpMessages();
    input::MovePointer(area, off.x, off.y);
    PostMessageA(area, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    ParkPointerAfterQueue();
}

// Holds or lets go of the left button in this thread's key state, which GetKeyState reads.
inline void HoldLeftButton(bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_LBUTTON] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

}  // namespace elmtest
