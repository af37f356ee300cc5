// The memo page as a real window: the memo's text in the edit, applying an edited (and an
// over-long) text, and the export to memo.txt that opens Notepad through the modal seam
// with the path quoted.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/Gallery.h"
#include "../support/Input.h"
#include "../support/ModalRecorder.h"
#include "../support/TestFiles.h"
#include "Pixels.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "ZCanpusPanelXArea.h"
#include "ZEditInCanpus.h"
#include "ZPanelButtonElement.h"
#include "ZPanelEditElement.h"
#include "model/GraphDraw.h"
#include "model/GraphStyle.h"
#include "view/MemoProp.h"

namespace {

char g_empty[] = "";

struct MemoPage {
    TestHost host{800, 560};
    std::unique_ptr<ChartApliElement> apli;
    GraphStyle d, w, m, y;
    GraphStyle* const styles[4] = {&d, &w, &m, &y};
    GraphDrawList list;
    MemoElm* memo = AddMemoElm(&list);
    Shown<MemoProp> page{g_empty, 0, 0, 780, 540, apli.get(), styles};
    explicit MemoPage(int thema = CHART_THEMA_LIGHT) : apli(MakeApli(host.hwnd(), thema))
    {
        memo->SetStr("2024年3月5日メモ\r\n決算発表");
        page.Show(host, 1);
        page->UpdateThemaColor();
        page->SetMemo(memo, "w");
        page->InitPanel();
        PumpMessages();
    }
    void SetEdit(const std::string& text) { page->GetEdit()->SetCaption(const_cast<char*>(text.c_str())); }
    // A user's click in the middle of an element of the page.
    void Click(ZPanelControlElement* e)
    {
        HWND area = page->GetCanpusPanelArea()->GetHWND();
        const int x = e->GetLeft() - page->GetDrawLeft() + e->GetWidth() / 2;
        const int y = e->GetTop() - page->GetDrawTop() + e->GetHeight() / 2;
        input::MovePointer(area, x, y);  // the edit reads the pointer itself
        input::Hover(area, x, y);
        input::Click(area, x, y);
        PumpMessages();
    }
};

}  // namespace

// Both themes give the export button the theme's button face, frame and caption colours.
TEST(MemoProp, TheExportButtonTakesTheThemesButtonColours)
{
    for (int thema : {CHART_THEMA_LIGHT, CHART_THEMA_DARK}) {
        MemoPage p(thema);
        ZPanelButtonElement* button = p.page->GetExportButton();
        const int x = button->GetLeft() - p.page->GetDrawLeft(), y = button->GetTop() - p.page->GetDrawTop();
        HWND area = p.page->GetCanpusPanelArea()->GetHWND();
        EXPECT_TRUE(AreaColour(area, RECT{x + 4, y + 8, x + 7, y + 11}, p.apli->ThemaButtonColors.GetDefCr())) << thema;
        EXPECT_TRUE(AreaColour(area, RECT{x, y + 10, x + 1, y + 12}, p.apli->ThemaButtonFrameColors.GetDefCr())) << thema;
        EXPECT_EQ(button->GetFontable()->GetFontC()->GetDefCr(), p.apli->ThemaButtonMojiColors.GetDefCr()) << thema;
        SaveGallery(thema == CHART_THEMA_DARK ? "MemoProp_dark" : "MemoProp_light", p.host.hwnd());
    }
}

TEST(MemoProp, ShowsTheMemoAndAppliesAnEditedText)
{
    MemoPage p;
    EXPECT_STREQ("w", p.page->GetKikan());
    EXPECT_STREQ("2024年3月5日メモ\r\n決算発表", p.page->GetEdit()->GetCaption());
    SaveGallery("MemoProp", p.host.hwnd());
    EXPECT_FALSE(p.page->ApplyEdit(p.memo));
    EXPECT_EQ(0, p.page->IsChange());
    p.SetEdit("2024年3月5日メモ\r\n上方修正");
    EXPECT_TRUE(p.page->ApplyEdit(p.memo));
    EXPECT_EQ(1, p.page->IsChange());
    EXPECT_STREQ("2024年3月5日メモ\r\n上方修正", p.memo->str.c_str());

    p.SetEdit(std::string(4094, 'a') + "メモ");  // "メ" would end past byte 4,095
    EXPECT_TRUE(p.page->ApplyEdit(p.memo));
    EXPECT_EQ(std::string(4094, 'a'), p.memo->str.c_str());
}

TEST(MemoProp, AClickOnTheTextOpensItsEditor)
{
    MemoPage p;
    ZEditMultiLine* editor = p.page->GetEdit()->GetZEdit();
    ASSERT_NE(nullptr, editor);
    p.Click(p.page->GetEdit());
    EXPECT_TRUE(IsWindowVisible(editor->GetHWND()));
    EXPECT_EQ(editor->GetHWND(), GetFocus());
    SendMessageA(editor->GetHWND(), EM_SETSEL, 0, -1);
    input::Char(editor->GetHWND(), "Q3 +12%");  // Wine's edit takes no double-byte WM_CHAR
    SetFocus(p.host.hwnd());  // the text goes back to the element when the editor loses the focus
    PumpMessages();
    EXPECT_TRUE(p.page->ApplyEdit(p.memo));
    EXPECT_STREQ("Q3 +12%", p.memo->str.c_str());
}

TEST(MemoProp, ExportWritesMemoTxtAndOpensItInNotepadQuoted)
{
    MemoPage p;
    TempDir dir("memo export");
    const std::string folder = dir.File("My Profile");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    p.page->SetTmpFolder(folder);
    MenuRecorder shell;
    EXPECT_LE(p.page->GetExportButton()->GetBottom(), p.page->GetViewHeight());  // on the page
    p.Click(p.page->GetExportButton());
    const std::string path = folder + "\\memo.txt";
    EXPECT_EQ("2024年3月5日メモ\r\n決算発表", ReadWholeFile(path));
    ASSERT_EQ(1u, shell.programs.size());
    EXPECT_EQ("notepad.exe", shell.programs[0]);
    EXPECT_EQ("\"" + path + "\"", shell.opened[0]);

    p.SetEdit("");
    EXPECT_TRUE(p.page->ExportToNotepad());  // an empty memo: an empty file, Notepad all the same
    EXPECT_EQ("", ReadWholeFile(path));
    EXPECT_EQ(2u, shell.programs.size());

    p.page->SetTmpFolder(folder + "\\missing");
    EXPECT_FALSE(p.page->ExportToNotepad());
    EXPECT_EQ(2u, shell.programs.size());
}
