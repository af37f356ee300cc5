// The output dialog's frame: its buttons and tab control, their layout, and the commands
// that choose an output.
#include "ZSakuhyoDialog.h"

#include "ZButton.h"
#include "ZModalHook.h"
#include "ZTabControl.h"
#include "core/ControlWindow.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 22;

// The three output buttons carry a caption and no icon: shown as icon buttons the native
// button would draw neither, so they lose the icon style and draw their caption.
void ShowCaptioned(ZIconButton* button, HWND parent, int id)
{
    button->Show(parent, id);
    HWND h = button->GetHWND();
    if (!h || button->GetIcon()) return;
    SetWindowLongPtrA(h, GWL_STYLE, GetWindowLongPtrA(h, GWL_STYLE) & ~static_cast<LONG_PTR>(BS_ICON));
}
}  // namespace

ZSakuhyoDialog::ZSakuhyoDialog(char* caption, int left, int top, int width, int height, HWND base)
    : ZOperateDialog(caption, left, top, width, height, base),
      displayBt(std::make_unique<ZIconButton>(Text("画面出力"), 0, 0, kButtonWidth, kButtonHeight)),
      previewBt(std::make_unique<ZIconButton>(Text("プレビュー"), 0, 0, kButtonWidth, kButtonHeight)),
      printBt(std::make_unique<ZIconButton>(Text("印刷"), 0, 0, kButtonWidth, kButtonHeight)),
      tabControl(std::make_unique<ZTabControl>(Text(""), 0, 0, 0, 0)),
      tabList(std::make_unique<ZTabList>())
{
    // The strip shows the dialog's own tabs, which derived dialogs add, never the tab
    // control's samples.
    tabControl->SetList(tabList.get());
}

ZSakuhyoDialog::~ZSakuhyoDialog()
{
    for (auto* owned : {static_cast<ZControl*>(tabControl.get()), static_cast<ZControl*>(printBt.get()),
                        static_cast<ZControl*>(displayBt.get()), static_cast<ZControl*>(previewBt.get())})
        DestroyOwnedWindow(owned);
    tabControl.reset();
    tabList.reset();
    printBt.reset();
    displayBt.reset();
    previewBt.reset();
}

void ZSakuhyoDialog::Show(HWND parent, int id) { ShowDialog("zsakuhyooperatedialog", parent, id); }

LRESULT ZSakuhyoDialog::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ShowCaptioned(displayBt.get(), hwnd, ZSAKUHYO_DISPLAY);
    ShowCaptioned(previewBt.get(), hwnd, ZSAKUHYO_PREVIEW);
    ShowCaptioned(printBt.get(), hwnd, ZSAKUHYO_PRINT);
    tabControl->Show(hwnd, static_cast<int>(GetId()) + 3);
    ZOperateDialog::OnCreate(hwnd, wParam, lParam);
    return 0;
}

LRESULT ZSakuhyoDialog::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZOperateDialog::OnSize(hwnd, wParam, lParam);
    // The client area, as the bars of the operation dialog: the buttons stay above its
    // status bar and follow the user's resizing.
    RECT c;
    GetClientRect(hwnd, &c);
    const int w = c.right;
    const int h = c.bottom;
    if (tabControl->GetHWND()) tabControl->Move(10, 35, w - 20, h - 90, TRUE);
    const int y = h - 50;
    const struct {
        ZIconButton* button;
        int x;
    } row[] = {{displayBt.get(), w - 330}, {previewBt.get(), w - 220}, {printBt.get(), w - 110}};
    for (const auto& b : row)
        if (b.button->GetHWND()) b.button->Move(b.x, y, kButtonWidth, kButtonHeight, TRUE);
    return 0;
}

LRESULT ZSakuhyoDialog::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ZSAKUHYO_PRINT: OnJikkouBt(hwnd, wParam, lParam); return 0;
    case ZSAKUHYO_DISPLAY: OnDisplayBt(hwnd, wParam, lParam); return 0;
    case ZSAKUHYO_PREVIEW: OnPreviewBt(hwnd, wParam, lParam); return 0;
    default: return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
    }
}

void ZSakuhyoDialog::Draw() {}

LRESULT ZSakuhyoDialog::OnJikkouBt(HWND hwnd, WPARAM, LPARAM)
{
    ZMessageBoxA(hwnd, "OnJikkouBt", "test", MB_OK);
    return 0;
}

LRESULT ZSakuhyoDialog::OnDisplayBt(HWND, WPARAM, LPARAM) { return 0; }

LRESULT ZSakuhyoDialog::OnPreviewBt(HWND, WPARAM, LPARAM) { return 0; }
