// The file elements of a canvas panel: a drop target that takes a file dragged from the
// shell, one row of the file explorer, and labels that stand for a file (plain or drawn as
// a speech bubble). Files are opened with the shell's "open" verb.
//
// The drop target takes the first dropped path when its name ends with one of the
// accepted endings, in any letter case (".csv" takes prices.CSV but not C:\data.csv\x.txt);
// with no endings it takes any path. A path longer than the field holds is refused with a
// message, never cut. The canvas area finishes the drop after the element has read it.
//
// Notices (WM_COMMAND, lParam the element, to the parent of the host window):
// - drop target: 32915 after every drop, taken or not;
// - explorer row: 32921 for a left release inside it while enabled, 32920 for a double
//   click on a row whose entry is an existing folder;
// - file label and speech bubble: the id, for a left release inside them while enabled.
#pragma once

#include <windows.h>

#include <memory>

#include "ZPanelControlElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZfcExport.h"

class ZFileListXElement;
class ZIntListX;
class ZStringList;

constexpr int ZFILEROW_OPEN_FOLDER = 32920;
constexpr int ZFILEROW_CLICKED = 32921;
// The speech bubble's menu and its commands (the canvas area passes them to its parent).
constexpr int ZKAIWA_MENU = 384;
constexpr int ZKAIWA_DELETE = 385;
constexpr int ZKAIWA_CHECK = 386;
constexpr int ZKAIWA_DOWNLOAD = 392;
// The longest path a drop target takes, in bytes.
constexpr int ZFILEDROP_MAX_PATH = 255;

class ZFC_API ZPanelFileDroperElement : public ZPanelControlElement {
public:
    ZPanelFileDroperElement();
    ~ZPanelFileDroperElement() override;

    void Show(HWND host, int id) override;
    // The box in the state's colours, the shell's small icon of the path, the path.
    void Draw(HDC dc) override;
    // Opens the caption's file or folder when it exists.
    LRESULT OnLbuttonDclick(HWND host, WPARAM wParam, LPARAM lParam) override;
    // wParam is the HDROP; the drop is read, not finished.
    LRESULT OnDropFiles(HWND host, WPARAM wParam, LPARAM lParam) override;

    // The endings of the names it takes (".csv" ...); empty takes every file. Owned.
    ZStringList* GetOkList() const { return okList.get(); }

    ZPanelFileDroperElement(const ZPanelFileDroperElement&) = delete;
    ZPanelFileDroperElement& operator=(const ZPanelFileDroperElement&) = delete;

private:
    std::unique_ptr<ZStringList> okList;
};

class ZFC_API ZPanelFileExpRowElement : public ZPanelControlElement {
public:
    ZPanelFileExpRowElement();
    ~ZPanelFileExpRowElement() override;

    void Show(HWND host, int id) override;
    // Box, icon, then name, update time and size in their columns.
    void Draw(HDC dc) override;
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLbuttonDclick(HWND host, WPARAM wParam, LPARAM lParam) override;
    // The owner's menu, with the ids of the grey-out list greyed.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

    virtual void SetRMenu(int id) { rMenu = id; }
    int GetRMenu() const { return rMenu; }
    ZIntListX* GetUnenableMenuList() const { return greyed.get(); }
    // The entry the row shows (not owned: the explorer's file list holds it).
    void SetZFileListXElement(ZFileListXElement* e) { entry = e; }
    ZFileListXElement* GetZFileListXElement() const { return entry; }
    // The name column's right edge (an x in the area's drawing coordinates), then the
    // widths of the update-time and size columns.
    virtual void SetNameWidth(int v) { nameWidth = v; }
    virtual void SetKousinWidth(int v) { kousinWidth = v; }
    virtual void SetSizeWidth(int v) { sizeWidth = v; }
    int GetNameWidth() const { return nameWidth; }
    int GetKousinWidth() const { return kousinWidth; }
    int GetSizeWidth() const { return sizeWidth; }

    ZPanelFileExpRowElement(const ZPanelFileExpRowElement&) = delete;
    ZPanelFileExpRowElement& operator=(const ZPanelFileExpRowElement&) = delete;

private:
    int rMenu = 0;
    std::unique_ptr<ZIntListX> greyed;
    ZFileListXElement* entry = nullptr;
    int nameWidth = 0;
    int kousinWidth = 0;
    int sizeWidth = 0;
};

class ZFC_API ZPanelFileLabelElement : public ZPanelControlElement {
public:
    void Show(HWND host, int id) override;
    // The label button's face; hovered colours only for a file.
    void Draw(HDC dc) override;
    // Pressed, when enabled.
    LRESULT OnLButtonDown(HWND host, WPARAM wParam, LPARAM lParam) override;
    // No longer pressed; a release inside while enabled sends the id.
    LRESULT OnLButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

    // Whether the label stands for a file (1) or plain text (0).
    void IsFile(int v) { file = v; }
    int IsFile() const { return file; }

protected:
    // The reference control's caption when one is set, else the caption.
    const char* ShownText();

private:
    int file = 0;
};

class ZFC_API ZPanelFileKaiwaLabelElement : public ZPanelFileLabelElement {
public:
    void Show(HWND host, int id) override;
    // A speech bubble with its tail on the right (or left) and, for a file, the file icon.
    void Draw(HDC dc) override;
    // Menu 384: delete, check box, download, each greyed unless allowed.
    LRESULT OnRButtonUp(HWND host, WPARAM wParam, LPARAM lParam) override;

    void IsRight(int v) { right = v; }
    int IsRight() const { return right; }
    void SetRSakujyoBl(int v) { deleteAllowed = v; }
    int GetRSakujyoBl() const { return deleteAllowed; }
    void SetRCheckBl(int v) { checkAllowed = v; }
    int GetRCheckBl() const { return checkAllowed; }
    void SetRDownLoadBl(int v) { downloadAllowed = v; }
    int GetRDownLoadBl() const { return downloadAllowed; }

private:
    int right = 1;
    int rMenu = ZKAIWA_MENU;
    int deleteAllowed = 1;
    int checkAllowed = 1;
    int downloadAllowed = 0;
};

// An icon and a caption in a framed box standing for a file path; a double click hands the
// path to the shell (no existence check: the shell reports what it cannot open).
class ZFC_API ZPanelFileIconLabelElement : public ZPanelIconLabelElement {
public:
    ZPanelFileIconLabelElement();
    void Draw(HDC dc) override;
    LRESULT OnLbuttonDclick(HWND host, WPARAM wParam, LPARAM lParam) override;
};
