// Framed groups of controls for export and output dialogs: a rounded frame with its
// caption set into the top edge (ZSurroundPanel), and the option panels built on it — a
// file or folder path with its chooser, the output character set, the field separator,
// which of two files to write, a list's sort order, a table's id and name. Each panel owns
// its children, lists them in creation order, and sizes itself around them in Move (the
// width and height given are ignored).
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Popupable.h"
#include "ZButton.h"
#include "ZControl.h"
#include "ZfcExport.h"

class ZEdit;
class ZFileSearchButton;
class ZFolderViewButton;

class ZFC_API ZSurroundPanel : public ZControl {
public:
    ZSurroundPanel(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Every command of a child goes on to the parent unchanged.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    int GetTitleWidth() const { return titleWidth; }

protected:
    void ShowAs(const char* className, HWND parent, int id);
    // Moves the window to (x, y) at the size the children need; without a window a message
    // box says so and nothing moves.
    void MoveToFit(int x, int y, int width, int height, int repaint);

private:
    int titleWidth = 0;
};

// A row of radio buttons inside a panel: the first starts the group, one is ticked at
// creation, and the one last reported ticked is the selected one.
class ZFC_API ZRadioRowPanel : public ZSurroundPanel, public ZControlListable {
public:
    struct Choice {
        const char* caption;
        int id;
        int width;
    };
    ZRadioRowPanel(char* caption, int left, int top, int width, int height,
                   const std::vector<Choice>& choices, int ticked);
    ~ZRadioRowPanel() override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void Move(int x, int y, int w, int h, int repaint) override;
    ZRadioButton* GetSelectRadio() const { return selected; }

protected:
    ZRadioButton* Radio(size_t index) const { return radios[index].get(); }

private:
    void Layout();
    std::vector<std::unique_ptr<ZRadioButton>> radios;
    std::vector<int> ids;
    int ticked;
    ZRadioButton* selected = nullptr;
};

// "Unicode" (ticked) or "Shift_JIS".
class ZFC_API ZMojisyuPanel : public ZRadioRowPanel {
public:
    ZMojisyuPanel(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    ZRadioButton* GetUnicodeRadio() const { return Radio(0); }
    ZRadioButton* GetJisRadio() const { return Radio(1); }
};

// "カンマ" (ticked) or "タブ".
class ZFC_API ZKugiriPanel : public ZRadioRowPanel {
public:
    ZKugiriPanel(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    ZRadioButton* GetKanmaRadio() const { return Radio(0); }
    ZRadioButton* GetTabRadio() const { return Radio(1); }
};

// The file of the main keys or the file of the related data (ticked).
class ZFC_API ZMainKeyPanel : public ZRadioRowPanel {
public:
    ZMainKeyPanel(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    ZRadioButton* GetMainkeyRadio() const { return Radio(0); }
    ZRadioButton* GetConnectkeyRadio() const { return Radio(1); }
};

// By id (ticked), by the Japanese syllabary, by age.
class ZFC_API ZJyunbanPanel : public ZRadioRowPanel {
public:
    ZJyunbanPanel(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
    ZRadioButton* GetIdRadio() const { return Radio(0); }
    ZRadioButton* GetGojyuonRadio() const { return Radio(1); }
    ZRadioButton* GetNenreiRadio() const { return Radio(2); }
};

// A read-only path edit with its chooser button to the right, and a read-only base edit
// under it, each with a label to its left. Subclasses make the chooser.
class ZFC_API ZPathSetPanel : public ZSurroundPanel, public ZControlListable {
public:
    ZPathSetPanel(char* caption, int left, int top, int width, int height);
    ~ZPathSetPanel() override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void Move(int x, int y, int w, int h, int repaint) override;

    ZEdit* GetSearchEdit() const { return searchEdit.get(); }
    ZEdit* GetBaseEdit() const { return baseEdit.get(); }
    ZButton* GetButton() const { return button.get(); }
    void SetSearchStr(const char* text);
    void SetBaseStr(const char* text);

protected:
    // Called by the subclass's constructor; the chooser is shown first at creation.
    void SetButton(std::unique_ptr<ZIconButton> chooser, int chooserId);

private:
    std::unique_ptr<ZEdit> searchEdit;
    std::unique_ptr<ZEdit> baseEdit;
    std::unique_ptr<ZIconButton> button;
    int buttonId = 0;
    char searchStr[32] = "";
    char baseStr[32] = "";
};

// The chooser picks a text file ("*.txt") into the path edit.
class ZFC_API ZFilePathSetPanel : public ZPathSetPanel {
public:
    ZFilePathSetPanel(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

// The chooser picks a folder into the path edit.
class ZFC_API ZFolderPathSetPanel : public ZPathSetPanel {
public:
    ZFolderPathSetPanel(char* caption, int left, int top, int width, int height);
    void Show(HWND parent, int id) override;
};

// "作表ID" (read-only, right-aligned) and "表名" of a table.
class ZFC_API ZIdNamePanel : public ZSurroundPanel, public ZControlListable {
public:
    ZIdNamePanel(char* caption, int left, int top, int width, int height);
    ~ZIdNamePanel() override;
    void Show(HWND parent, int id) override;
    void Draw(HDC hdc, RECT* rect) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    void Move(int x, int y, int w, int h, int repaint) override;
    ZEdit* GetIdEdit() const { return idEdit.get(); }
    ZEdit* GetNameEdit() const { return nameEdit.get(); }

private:
    std::unique_ptr<ZEdit> idEdit;
    std::unique_ptr<ZEdit> nameEdit;
};
