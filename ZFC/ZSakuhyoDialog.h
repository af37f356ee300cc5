// The frame of an output dialog for tabular data: an operation dialog (ZDialogControl.h)
// with a tab control for the output settings above three push buttons that choose the
// output, "画面出力" (screen), "プレビュー" (preview) and "印刷" (print). A derived dialog
// adds its tabs in its own OnCreate and gives the three actions their meaning; the frame
// performs no output, and its print action only shows a test message.
//
// Layout (client W x H): the tab control at (10, 35), W - 20 wide and H - 90 high; the
// buttons 100 x 22 on one line at y = H - 50, at x = W - 330, W - 220 and W - 110.
#pragma once

#include <windows.h>

#include <memory>

#include "FileOperater.h"
#include "Popupable.h"
#include "ZDialogControl.h"
#include "ZfcExport.h"

class ZIconButton;
class ZTabControl;
class ZTabList;

// The buttons' ids, which their click commands carry.
constexpr int ZSAKUHYO_PRINT = 32828;
constexpr int ZSAKUHYO_DISPLAY = 32836;
constexpr int ZSAKUHYO_PREVIEW = 32837;

class ZFC_API ZSakuhyoDialog : public ZOperateDialog, public FileOperater, public ZControlListable {
public:
    ZSakuhyoDialog(char* caption, int left, int top, int width, int height, HWND base);
    // Deletes the tab list, then destroys and deletes the tab control and the print,
    // screen and preview buttons.
    ~ZSakuhyoDialog() override;

    // A visible overlapped window of class "zsakuhyooperatedialog".
    void Show(HWND parent, int id) override;
    // The three buttons, then the operation dialog's bars.
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // The buttons' commands go to their actions (result 0); any other command gets the
    // default processing.
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;

    using ZOperateDialog::Draw;
    // Nothing here; a derived dialog draws what it shows.
    virtual void Draw();
    // The print action: a message box "OnJikkouBt" titled "test" in the frame.
    virtual LRESULT OnJikkouBt(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDisplayBt(HWND hwnd, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnPreviewBt(HWND hwnd, WPARAM wParam, LPARAM lParam);

    // The frame keeps no data: each operation does nothing and reports success.
    int SaveFile() override { return 1; }
    int ReadFile() override { return 1; }
    int SetData() override { return 1; }
    int ClearData() override { return 1; }

    ZTabControl* GetTabControl() const { return tabControl.get(); }
    ZTabList* GetTabList() const { return tabList.get(); }
    ZIconButton* GetDisplayButton() const { return displayBt.get(); }
    ZIconButton* GetPreviewButton() const { return previewBt.get(); }
    ZIconButton* GetPrintButton() const { return printBt.get(); }

private:
    std::unique_ptr<ZIconButton> displayBt;
    std::unique_ptr<ZIconButton> previewBt;
    std::unique_ptr<ZIconButton> printBt;
    std::unique_ptr<ZTabControl> tabControl;
    std::unique_ptr<ZTabList> tabList;
};
