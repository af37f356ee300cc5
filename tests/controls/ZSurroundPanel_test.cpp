// The option panels as real windows: the radio a panel reports selected from its creation
// and after a click, the sizes Move gives them, Move before Show, the path panels'
// choosers filling their read-only edits, and the frame broken by the caption.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "NativeParent.h"
#include "NestedLoops.h"
#include "Shown.h"
#include "TestWindows.h"
#include "ZControlList.h"
#include "ZEdit.h"
#include "ZSurroundPanel.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

// Text beyond 511 bytes is cut off; a window without text gives an empty string.
std::string WindowText(HWND h)
{
    char text[512] = "";
    GetWindowTextA(h, text, sizeof text);
    return text;
}

LONG_PTR StyleOf(HWND h) { return GetWindowLongPtrA(h, GWL_STYLE); }

class OptionPanelTest : public testing::Test {
protected:
    // Starts each test with no recorded calls, so a test can count its own message boxes exactly.
    void SetUp() override { ModalRecorder::Clear(); }
    // The handler is set on the recorder, not on the fixture, so one left in place would answer
    // the dialogs of the next test.
    void TearDown() override { ModalRecorder::Handler(nullptr); }
    TestHost host{640, 420};
    // Built inside the host's window, so it has to be declared after the host.
    NativeParent parent{host.hwnd(), 640, 420};
};
}  // namespace

TEST_F(OptionPanelTest, ARadioPanelReportsItsTickedRadioAndThenTheOneClicked)
{
    Shown<ZKugiriPanel> kugiri(Text("区切り"), 10, 10, 300, 60);
    kugiri.Show(parent.hwnd(), 100);
    // GetSelectRadio() returns the radio object itself, so the check compares pointers. The comma
    // radio is selected before any click.
    EXPECT_EQ(kugiri->GetSelectRadio(), kugiri->GetKanmaRadio());
    EXPECT_EQ(kugiri->GetKanmaRadio()->GetValue(), 1);
    EXPECT_EQ(kugiri->GetControlList()->GetCount(), 2);

    HWND tab = kugiri->GetTabRadio()->GetHWND();
    input::Click(tab, 8, 10);
    EXPECT_EQ(kugiri->GetSelectRadio(), kugiri->GetTabRadio());
    EXPECT_EQ(kugiri->GetKanmaRadio()->GetValue(), 0);
    // The radio's id is 32847 although the panel was shown with id 100: the command arrives under
    // the radio's own id and window, not the panel's.
    EXPECT_EQ(parent.count(WM_COMMAND, MAKEWPARAM(32847, BN_CLICKED), reinterpret_cast<LPARAM>(tab)), 1)
        << "the radio's command goes on to the panel's parent";

    Shown<ZMainKeyPanel> mainKey(Text("保存するファイル"), 10, 80, 400, 60);
    mainKey.Show(parent.hwnd(), 110);
    EXPECT_EQ(mainKey->GetSelectRadio(), mainKey->GetConnectkeyRadio());
    EXPECT_EQ(WindowText(mainKey->GetConnectkeyRadio()->GetHWND()), "関連データを保存するファイル");
}

TEST_F(OptionPanelTest, MoveSizesEachPanelAroundItsChildren)
{
    Shown<ZJyunbanPanel> jyunban(Text("並び順"), 0, 0, 10, 10);
    Shown<ZMojisyuPanel> mojisyu(Text("文字コード"), 0, 0, 10, 10);
    Shown<ZMainKeyPanel> mainKey(Text("保存"), 0, 0, 10, 10);
    Shown<ZIdNamePanel> idName(Text("表"), 0, 0, 10, 10);
    Shown<ZFilePathSetPanel> filePath(Text("ファイル"), 0, 0, 10, 10);
    // Each Shown has a different type, so the table keeps a ZControl pointer for Move and a
    // function for Show. The lambdas capture by reference, so the panels must outlive the table.
    struct Case {
        const char* what;
        ZControl* panel;
        std::function<void()> show;
        int width, height;
    } cases[] = {
        {"by order", jyunban.get(), [&] { jyunban.Show(parent.hwnd(), 200); }, 234, 50},
        {"character set", mojisyu.get(), [&] { mojisyu.Show(parent.hwnd(), 210); }, 222, 50},
        {"which file", mainKey.get(), [&] { mainKey.Show(parent.hwnd(), 220); }, 382, 50},
        {"id and name", idName.get(), [&] { idName.Show(parent.hwnd(), 230); }, 326, 48},
        {"file path", filePath.get(), [&] { filePath.Show(parent.hwnd(), 240); }, 490, 71},
    };
    for (const Case& c : cases) {
        c.show();
        // Only the position is taken from the arguments. The 500 by 500 is ignored in favour of
        // each panel's own size, such as 234 by 50 for the first.
        c.panel->Move(5, 7, 500, 500, TRUE);
        RECT r;
        GetWindowRect(c.panel->GetHWND(), &r);
        // Treats the RECT as two points and moves both from screen coordinates to the parent's,
        // where (5, 7) can be compared directly.
        MapWindowPoints(nullptr, parent.hwnd(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(r.left, 5) << c.what;
        EXPECT_EQ(r.top, 7) << c.what;
        EXPECT_EQ(r.right - r.left, c.width) << c.what;
        EXPECT_EQ(r.bottom - r.top, c.height) << c.what;
    }
}

TEST_F(OptionPanelTest, MoveBeforeShowSaysSoAndMovesNothing)
{
    // A bare panel that is never shown, so it has no window when Move is called.
    ZJyunbanPanel panel(Text("並び順"), 3, 4, 120, 60);
    panel.Move(0, 0, 500, 500, TRUE);
    const auto calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].caption, "エラー");
    EXPECT_EQ(calls[0].text, "ZControl::Move__hWndがNULLです。");
    // The panel keeps the position and size from its constructor: the missing window is reported
    // before the new values are stored.
    EXPECT_EQ(panel.GetLeft(), 3);
    EXPECT_EQ(panel.GetWidth(), 120);
}

TEST_F(OptionPanelTest, TheFilePanelsChooserFillsItsReadOnlyPathEdit)
{
    Shown<ZFilePathSetPanel> panel(Text("出力先"), 10, 10, 500, 80);
    panel->SetSearchStr("出力ファイル");
    panel.Show(parent.hwnd(), 300);
    HWND search = panel->GetSearchEdit()->GetHWND();
    // The edits are numbered up from the panel's id, 301 and 302 for 300, while the button keeps a
    // fixed id whatever the panel's is.
    EXPECT_EQ(GetDlgCtrlID(search), 301);
    EXPECT_EQ(GetDlgCtrlID(panel->GetBaseEdit()->GetHWND()), 302);
    EXPECT_EQ(GetDlgCtrlID(panel->GetButton()->GetHWND()), 32843);
    EXPECT_TRUE(StyleOf(search) & ES_READONLY);
    EXPECT_TRUE(StyleOf(panel->GetBaseEdit()->GetHWND()) & ES_READONLY);

    // Static so that the lambda, which captures nothing, can hand the values out to the checks.
    static std::string filter, extension;
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_OPENFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        // A filter is a series of strings separated by nulls. The assignment stops at the first
        // null, so only the description is kept and not the pattern behind it.
        filter = ofn->lpstrFilter;
        extension = ofn->lpstrDefExt;
        // Writes into the caller's buffer as the real dialog would; the TRUE returned below means
        // that the user confirmed.
        std::strcpy(ofn->lpstrFile, "C:\\out\\list.txt");
        return TRUE;
    });
    input::Click(panel->GetButton()->GetHWND(), 9, 9);
    EXPECT_EQ(WindowText(search), "C:\\out\\list.txt");
    EXPECT_EQ(filter, "TXTファイル(*.txt)");
    EXPECT_EQ(extension, "txt");
}

TEST_F(OptionPanelTest, TheFolderPanelsChooserAsksWithItsOwnTitle)
{
    Shown<ZFolderPathSetPanel> panel(Text("保存先"), 10, 10, 500, 80);
    panel.Show(parent.hwnd(), 310);
    EXPECT_EQ(GetDlgCtrlID(panel->GetButton()->GetHWND()), 32829);
    static std::string title;
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_BROWSEFOLDER) return IDOK;
        title = static_cast<BROWSEINFOA*>(call->data)->lpszTitle;
        // The folder dialog answers with an item list, not a path, so the handler builds a real
        // one. The folder has to exist for this to succeed.
        return reinterpret_cast<INT_PTR>(ILCreateFromPathA("C:\\windows"));
    });
    input::Click(panel->GetButton()->GetHWND(), 9, 9);
    EXPECT_EQ(title, "保存する場所を選択してください。");
    EXPECT_EQ(WindowText(panel->GetSearchEdit()->GetHWND()), "C:\\windows");
}

TEST_F(OptionPanelTest, TheIdEditIsReadOnlyAndRightAlignedAndTheCaptionBreaksTheFrame)
{
    Shown<ZIdNamePanel> panel(Text("作表"), 10, 10, 340, 60);
    panel.Show(parent.hwnd(), 320);
    HWND id = panel->GetIdEdit()->GetHWND();
    EXPECT_EQ(GetDlgCtrlID(id), 321);
    EXPECT_EQ(GetDlgCtrlID(panel->GetNameEdit()->GetHWND()), 322);
    EXPECT_TRUE(StyleOf(id) & ES_READONLY);
    EXPECT_TRUE(StyleOf(id) & ES_RIGHT);
    EXPECT_FALSE(StyleOf(panel->GetNameEdit()->GetHWND()) & ES_READONLY);

    // Seven pixels for each byte plus 10: two characters of two bytes make 4 bytes, so 7 * 4 + 10
    // = 38.
    EXPECT_EQ(panel->GetTitleWidth(), 7 * 4 + 10) << "two double-byte characters";
    EXPECT_EQ(ClientPixel(panel.hwnd(), 300, 10), static_cast<COLORREF>(0xDCDCDC)) << "the top edge";
    // Both pixels lie on row 10, the top edge. x 29 falls in the gap for the caption, x 300 far to
    // the right of it.
    EXPECT_NE(ClientPixel(panel.hwnd(), 29, 10), static_cast<COLORREF>(0xDCDCDC))
        << "broken where the caption sits";
}

TEST_F(OptionPanelTest, Gallery)
{
    Shown<ZMojisyuPanel> mojisyu(Text("文字コード"), 10, 10, 10, 10);
    mojisyu.Show(parent.hwnd(), 400);
    // The zero width and height do no harm, because Move gives the panel its own size. The same
    // holds for the panels below.
    mojisyu->Move(10, 10, 0, 0, TRUE);
    Shown<ZKugiriPanel> kugiri(Text("区切り文字"), 240, 10, 10, 10);
    kugiri.Show(parent.hwnd(), 410);
    kugiri->Move(240, 10, 0, 0, TRUE);
    Shown<ZJyunbanPanel> jyunban(Text("並び順"), 10, 70, 10, 10);
    jyunban.Show(parent.hwnd(), 420);
    jyunban->Move(10, 70, 0, 0, TRUE);
    Shown<ZIdNamePanel> idName(Text("作表"), 250, 70, 10, 10);
    idName.Show(parent.hwnd(), 430);
    idName->Move(250, 70, 0, 0, TRUE);
    Shown<ZFolderPathSetPanel> folder(Text("保存先"), 10, 130, 10, 10);
    folder->SetSearchStr("保存フォルダ");
    folder->SetBaseStr("基準フォルダ");
    folder.Show(parent.hwnd(), 440);
    folder->Move(10, 130, 0, 0, TRUE);
    Shown<ZMainKeyPanel> mainKey(Text("保存するファイル"), 10, 210, 10, 10);
    mainKey.Show(parent.hwnd(), 450);
    mainKey->Move(10, 210, 0, 0, TRUE);
    // Saves the parent with its children, so all six panels must still be alive here.
    EXPECT_TRUE(SaveGallery("ZSurroundPanel", parent.hwnd()));
}
