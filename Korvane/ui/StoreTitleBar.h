// The store program's title bar: the program icon, the four menu labels (ファイル, 機能,
// 設定, ヘルプ), the busy spinner with its stop button, and the window items. It sends the
// labels' and the stop button's commands to its listener (the main panel), asks the
// main window to hide itself (minimise) or to close (confirmation there), maximises and
// restores it, and moves it while dragged: the press takes the capture, each move with
// the button held keeps the grab point under the pointer, the release ends the drag.
#pragma once

#include <windows.h>

#include <memory>

#include "IconWriter.h"
#include "ZControl.h"
#include "ZPanelX.h"

class StoreApliElement;
class ZCloseWindowItem;
class ZControlList;
class ZIconButtonX2;
class ZLabelButtonX;
class ZMaximumWindowItem;
class ZMinimumWindowItem;
class ZRestoreWindowItem;
class ZSpinner;

constexpr int kStopButtonCommand = 556;

class TitleBar : public ZControl, public IconWriter {
public:
    // The icon drawn at the left is the program's (the application object's, set before).
    TitleBar(char* caption, int left, int top, int width, int height, StoreApliElement* app);
    ~TitleBar() override;

    void Show(HWND parent, int id) override;
    // A one-pixel line in the frame colour one pixel above the bottom, then the icon.
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnMouseMove(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonUp(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    void SetListener(ZControl* listener) { this->listener = listener; }
    ZLabelButtonX* GetLabel(int index) const { return labels[index].get(); }
    ZSpinner* GetSpinner() const { return spinner.get(); }
    ZIconButtonX2* GetStopButton() const { return stopButton.get(); }
    ZMinimumWindowItem* GetMinimumItem() const { return minimum.get(); }
    ZMaximumWindowItem* GetMaximumItem() const { return maximum.get(); }
    ZCloseWindowItem* GetCloseItem() const { return close.get(); }
    ZRestoreWindowItem* GetRestoreItem() const { return restore.get(); }
    // The main window's rectangle remembered at the last minimise or maximise.
    const RECT& RememberedRect() const { return remembered; }

private:
    void RememberMainWindow();
    HWND MainWindow() const;

    StoreApliElement* app;
    std::unique_ptr<ZMinimumWindowItem> minimum;
    std::unique_ptr<ZMaximumWindowItem> maximum;
    std::unique_ptr<ZCloseWindowItem> close;
    std::unique_ptr<ZRestoreWindowItem> restore;
    std::unique_ptr<ZControlList> items;
    std::unique_ptr<ZLabelButtonX> labels[4];  // ファイル, 機能, 設定, ヘルプ
    std::unique_ptr<ZSpinner> spinner;
    std::unique_ptr<ZIconButtonX2> stopButton;
    ZControl* listener = nullptr;
    POINT grab{};      // the pressed point on the screen
    RECT dragStart{};  // the main window's rectangle at the press
    bool dragging = false;
    RECT remembered{};
    COLORREF lineCr = 0xDED7D0;
};

// The log panel: the read-only log view the updates write into, "待機中．．．" until the
// first update clears it; light grey ground, dark grey text.
class LogPanel : public ZPanelX {
public:
    LogPanel(char* caption, int left, int top, int width, int height, StoreApliElement* app);
    ~LogPanel() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCTLColorStatic(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCTLColorEdit(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    class ZLogEdit* GetLogEdit() const { return logEdit.get(); }

private:
    HBRUSH Colours(WPARAM wParam, LPARAM lParam);
    StoreApliElement* app;
    std::unique_ptr<class ZLogEdit> logEdit;
    HBRUSH brush;  // owned
};

// The home panel under the title bar, holding the log panel; it passes every command on
// to its parent.
class HomePanel : public ZPanelX {
public:
    HomePanel(char* caption, int left, int top, int width, int height, StoreApliElement* app);
    ~HomePanel() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LogPanel* GetLogPanel() const { return logPanel.get(); }

private:
    StoreApliElement* app;
    std::unique_ptr<LogPanel> logPanel;
};
