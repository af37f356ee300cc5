// Plain child windows that hold other controls and pass what those controls report up to
// their own parent, so that commands rise to the panel that owns the logic:
// `ZContaner` (commands and keys go to the parent; a click takes the focus),
// `ZVerticalContaner` (keeps a list of the controls its owner places in it), `ZPanel`
// (a container around one control), `ZPopupPanel` (fits its control to its size and
// reports commands to a listener first), and `ZFocusableContaner`, a base whose click
// hands the keyboard focus to a listener window. None of them owns the controls it holds.
#pragma once

#include <windows.h>

#include <memory>

#include "ZControl.h"
#include "ZControlList.h"
#include "ZfcExport.h"

class ZFC_API ZContaner : public ZControl {
public:
    ZContaner(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // WM_COMMAND and every key go unchanged to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
};

// The owner places the listed controls itself; the container lays nothing out.
class ZFC_API ZVerticalContaner : public ZContaner {
public:
    ZVerticalContaner(char* caption, int left, int top, int width, int height);
    ~ZVerticalContaner() override;

    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Appends a reference to the control (not owned).
    void add(ZControl* control);
    ZControlList* GetControlList() const { return controlList.get(); }

private:
    std::unique_ptr<ZControlList> controlList = std::make_unique<ZControlList>();
};

class ZFC_API ZPanel : public ZContaner {
public:
    ZPanel(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // Forgets its control without destroying it: the panel survives its window alone.
    LRESULT OnDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The control it holds (not owned).
    void SetControl(ZControl* c) { control = c; }
    ZControl* GetControl() const { return control; }

private:
    ZControl* control = nullptr;
};

class ZFC_API ZPopupPanel : public ZPanel {
public:
    ZPopupPanel(char* caption, int left, int top, int width, int height);

    void Show(HWND parent, int id) override;
    // Fits the control to the panel's stored size.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // To the listener first (when set), then to the parent.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Hears the commands before the parent (not owned).
    void SetListener(ZControl* l) { listener = l; }
    ZControl* GetListener() const { return listener; }

private:
    ZControl* listener = nullptr;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

// A container base (only derived classes make windows) whose click gives the keyboard
// focus to a listener window.
class ZFC_API ZFocusableContaner : public ZControl {
public:
    ZFocusableContaner(char* caption, int left, int top, int width, int height);

    LRESULT OnLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void SetListenerHWND(HWND h) { listenerHWND = h; }
    HWND GetListenerHWND() const { return listenerHWND; }

private:
    HWND listenerHWND = nullptr;
};
