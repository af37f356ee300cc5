// The translucent feedback windows of a canvas area's drags: DragArea shows the rubber
// band, DragLine the edge of a column or row being resized, SetsumeiArea a small box
// with the size being set ("幅:%dピクセル"). Each is a pop-up of constant opacity 50 of
// 255 in its colour (black), placed with Move in screen coordinates and hidden by an
// empty size; the owning area never destroys them before itself. A mouse move over the
// rubber band or the caption box goes on to the area (their listener), so a drag
// continues under them.
#pragma once

#include <windows.h>

#include "ZBitMapControl.h"
#include "ZControl.h"
#include "ZfcExport.h"

class ZFC_API DragArea : public ZBitMapControl {
public:
    DragArea(char* caption, int left, int top, int width, int height);
    ~DragArea() override;

    // A layered pop-up of class "dragarea" owned by `owner`; the id is only kept.
    void Show(HWND owner, int id) override;
    // Moves go on to the listener's window, unchanged.
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    void SetListenerCtrl(ZControl* listener) { listenerCtrl = listener; }
    ZControl* GetListenerCtrl() const { return listenerCtrl; }
    COLORREF GetColor() const { return colour; }
    // The window's colour (its background); takes effect at the next Show.
    void SetColor(COLORREF c);

protected:
    void ShowLayered(const char* className, HWND owner, int id);

private:
    COLORREF colour = 0;
    HBRUSH brush;  // owned: a solid brush of the colour, made here, deleted by the destructor
    ZControl* listenerCtrl = nullptr;
};

class ZFC_API DragLine : public ZControl {
public:
    DragLine(char* caption, int left, int top, int width, int height);
    ~DragLine() override;

    // A layered pop-up of class "dragarea" owned by `owner`; the id is only kept.
    void Show(HWND owner, int id) override;

    void SetListenerCtrl(ZControl* listener) { listenerCtrl = listener; }
    ZControl* GetListenerCtrl() const { return listenerCtrl; }
    COLORREF GetColor() const { return colour; }

private:
    COLORREF colour = 0;
    HBRUSH brush;  // owned: a solid brush of the colour
    ZControl* listenerCtrl = nullptr;
};

// The caption box: its caption in white on black, inside the font's margins.
class ZFC_API SetsumeiArea : public DragArea {
public:
    SetsumeiArea(char* caption, int left, int top, int width, int height);

    // A layered pop-up of class "SetsumeiArea".
    void Show(HWND owner, int id) override;
    using DragArea::Draw;
    void Draw() override;
};
