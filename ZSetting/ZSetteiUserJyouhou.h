// The user pages: `ZSetteiUserJyouhou` keeps the default user name that data-entry
// panels start with (koumokutb "apliusername"); `ZSetteiUserJyouhou2` adds a password
// field and leaves storing both to its host (read them on notice 203); `ZSetteiUserNinsyo`
// is a sign-in form whose "認証" button (command 202) goes to the host, which signs the
// user in. The host fills the fields; the pages read nothing themselves. Every command
// goes on unchanged to the parent window.
#pragma once

#include <windows.h>

#include "ZSettingExport.h"
#include "ZSetteiPageFrame.h"
#include "ZSetteiPanelElement.h"

class ZPanelComboBoxElement;
class ZPanelEditElement;
class ZPanelPassEditElement;
class ZPanelPassIconButtonElement;

constexpr int ZSETTEI_SIGN_IN = 202;  // the "認証" button of ZSetteiUserNinsyo

class ZSETTING_API ZSetteiUserJyouhou : public ZSetteiPanelElement {
public:
    ZSetteiUserJyouhou(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiUserJyouhou() override;

    // A visible child of class "zsetteiuserjyouhou".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    // Writes "apliusername" and reports it in the status bar.
    void Update() override;

    ZPanelComboBoxElement* GetUserCb() const { return userCb; }
    // Kept for the host; the page does not use it.
    void SetUserName(char* name) { userName = name; }
    char* GetUserName() const { return userName; }

protected:
    ZSetteiPageFrame frame;

private:
    ZPanelComboBoxElement* userCb;
    char* userName = nullptr;
};

class ZSETTING_API ZSetteiUserJyouhou2 : public ZSetteiUserJyouhou {
public:
    ZSetteiUserJyouhou2(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiUserJyouhou2() override;

    // A visible child of class "ZSetteiUserJyouhou2".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Writes nothing: the user and the password become the fields' initial texts.
    void Update() override;

    ZPanelPassEditElement* GetPassEd() const { return passEd; }
    ZPanelPassIconButtonElement* GetPassButton() const { return passBt; }

private:
    ZPanelLabelElement* passLb;
    ZPanelPassEditElement* passEd;
    ZPanelPassIconButtonElement* passBt;
};

class ZSETTING_API ZSetteiUserNinsyo : public ZSetteiPanelElement {
public:
    ZSetteiUserNinsyo(char* caption, int left, int top, int width, int height, ZApliElement* apli);
    ~ZSetteiUserNinsyo() override;

    // A visible child of class "ZSetteiUserNinsyo".
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void DrawSetsumeiLb(ZPanelLabelElement* label) override;
    // Writes nothing; initialises the page again (notice 204 to the listener).
    void Update() override;

    ZPanelEditElement* GetUserEditB() const { return userEd; }
    ZPanelPassEditElement* GetPassEditB() const { return passEd; }
    ZPanelButtonElement* GetNinsyoButton() const { return signIn; }

private:
    ZSetteiPageFrame frame;
    ZPanelLabelElement* userLb;
    ZPanelEditElement* userEd;
    ZPanelLabelElement* passLb;
    ZPanelPassEditElement* passEd;
    ZPanelButtonElement* signIn;
};
