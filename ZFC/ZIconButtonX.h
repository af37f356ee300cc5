// The canvas-era icon buttons: `ZIconButtonX` shows one 32-pixel icon chosen by its state
// (no icon at all when that state's icon is not set), `ZIconButtonXStr` adds a caption
// under the icon, and `ZIconString` is a selectable row of a small icon and a text with a
// glossy highlight. All are state controls: hover and the state-coloured ground come from
// ZStateControl.
//
// A release strictly inside an enabled icon button clicks it: in toggle mode it flips the
// selection, otherwise it clears it, and WM_COMMAND (id, window) goes to the parent and
// then to the listener control. A disabled button reports nothing and keeps its
// selection. Their faces are DrawZIconButtonXStr and DrawZIconString of ZPainter.h.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "IconWriter.h"
#include "ZStateControl.h"
#include "ZfcExport.h"

class ZFC_API ZIconButtonX : public ZStateControl, public IconEnableSelectWriter {
public:
    ZIconButtonX(char* caption, int left, int top, int width, int height);

    // 1 while the selection differs from the initial one.
    int IsUpdate() override;
    void Show(HWND parent, int id) override;
    // The state's icon at the icon rectangle: not enabled, selected, mouse over, default.
    void Draw(HDC hdc, RECT* rect) override;
    // Captures the mouse and takes the focus; no pressed look.
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    // On: a click toggles the selection; off: a click clears it.
    void SetSelectSwitch(int v) { selectSwitch = v; }
    // A tooltip window and record the owner may keep here; the button makes neither.
    HWND GetHTool() const { return hTool; }
    void SetHTool(HWND h) { hTool = h; }
    TTTOOLINFOA GetToolInfo() const { return toolInfo; }

protected:
    void ShowAs(const char* className, HWND parent, int id);

private:
    int selectSwitch = 0;
    HWND hTool = nullptr;
    TTTOOLINFOA toolInfo{};
};

class ZFC_API ZIconButtonXStr : public ZIconButtonX {
public:
    ZIconButtonXStr(char* caption, int left, int top, int width, int height);

    // Where the caption goes, computed from the icon rectangle at construction; the owner
    // may change it in place.
    RECT* GetMojiRect() { return &mojiRect; }

    void Show(HWND parent, int id) override;
    // The icon, then the caption in the text rectangle moved right by the left indent, in
    // the font's default colour (disabled colour when not enabled).
    void Draw(HDC hdc, RECT* rect) override;

private:
    RECT mojiRect;
};

class ZFC_API ZIconString : public ZStateControl {
public:
    ZIconString(char* caption, int left, int top, int width, int height);

    // Not owned.
    void SetIcon(HICON icon) { this->icon = icon; }
    HICON GetIcon() const { return icon; }
    void SetIconWidth(int w) { iconWidth = w; }
    int GetIconWidth() const { return iconWidth; }
    void SetIconHeight(int h) { iconHeight = h; }
    int GetIconHeight() const { return iconHeight; }
    // Not owned; the library's menu font at first.
    void SetFont(HFONT font) { this->font = font; }
    HFONT GetFont() const { return font; }

    void Show(HWND parent, int id) override;
    // A grey frame around the fill colour, or the glossy highlight of the selection (or of
    // the pointer), the icon at the left and the caption (at most 63 bytes) after it.
    void Draw(HDC hdc, RECT* rect) override;

private:
    HICON icon = nullptr;
    int iconWidth = 16;
    int iconHeight = 16;
    HFONT font;
};
