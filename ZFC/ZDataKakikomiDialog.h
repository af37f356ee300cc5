// The data write-out dialog: the user picks a folder, a file name and a field separator on
// its one tab page "基本設定" and presses "書込実行" to write the data set there as
// delimited Shift-JIS text. Missing folders, empty names and existing files are asked
// about before anything is written.
#pragma once

#include <windows.h>

#include <memory>

#include "DialogCreater.h"
#include "Popupable.h"
#include "ZDialogControl.h"
#include "ZTabControl.h"
#include "ZfcExport.h"

class ZButton;
class ZDataSet;
class ZDataSetTxtFile;
class ZFolderPathSetPanel;
class ZKugiriPanel;
class ZMojisyuPanel;

constexpr int ZKAKIKOMI_EXECUTE = 32828;  // the "書込実行" button's command

// The tab page: where to write (folder and file name), the character set (shown, fixed to
// what is written) and the separator.
class ZFC_API ZDataKakikomiKihon : public ZTabInControl, public ZControlListable {
public:
    ZDataKakikomiKihon(char* caption, int left, int top, int width, int height);
    ~ZDataKakikomiKihon() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    ZFolderPathSetPanel* GetFolderPanel() const { return folderPanel.get(); }
    ZMojisyuPanel* GetMojisyuPanel() const { return mojisyuPanel.get(); }
    ZKugiriPanel* GetKugiriPanel() const { return kugiriPanel.get(); }

private:
    std::unique_ptr<ZFolderPathSetPanel> folderPanel;
    std::unique_ptr<ZMojisyuPanel> mojisyuPanel;
    std::unique_ptr<ZKugiriPanel> kugiriPanel;
};

class ZFC_API ZDataKakikomiDialog : public ZOperateDialog, public ZControlListable {
public:
    // The window caption is "データ書き込み-" + caption (at most 48 bytes of it); the
    // proposed file name "\" + caption + ".txt".
    ZDataKakikomiDialog(char* caption, int x, int y, int width, int height, HWND owner,
                        ZDataSet* dataSet);
    ~ZDataKakikomiDialog() override;
    void Show(HWND parent, int id) override;
    LRESULT OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override;
    // Checks the folder and file name, asks before overwriting, writes and says how it went.
    LRESULT OnJikkouBt();

    ZTabControl* GetTabControl() const { return tabControl.get(); }
    ZTabList* GetTabList() const { return tabList.get(); }
    ZDataKakikomiKihon* GetPage() const { return page.get(); }
    ZButton* GetExecuteButton() const { return executeButton.get(); }
    ZDataSet* GetDataSet() const { return dataSet; }
    const char* GetFileName() const { return fileName; }

private:
    // Returns false when the write must not go ahead (the user was told why).
    bool ReadTarget(char* path, size_t size);
    void Write(const char* path);

    std::unique_ptr<ZButton> executeButton;
    std::unique_ptr<ZDataKakikomiKihon> page;
    std::unique_ptr<ZTabList> tabList;
    std::unique_ptr<ZTabControl> tabControl;
    char fileName[256] = "";
    ZDataSet* dataSet;  // not owned
    std::unique_ptr<ZDataSetTxtFile> txtFile;
};

// Builds the write-out dialog for its data set, captioned with the creator's caption.
class ZFC_API DataKakikomiDialogCreater : public DialogCreater {
public:
    explicit DataKakikomiDialogCreater(ZDataSet* dataSet) : dataSet(dataSet) {}
    void CreateZDialog() override;
    ZDataSet* GetDataSet() const { return dataSet; }

private:
    ZDataSet* dataSet;  // not owned
};
