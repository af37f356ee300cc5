// The user pages and the report-file page as real windows: what each Save writes (or
// leaves to the host), the sign-in button's command, and the open-file dialog answered
// through the modal seam.
#include <gtest/gtest.h>
#include <windows.h>

#include <commdlg.h>

#include <cstring>
#include <string>

#include "Caption.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "SetteiFixture.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelPassIconButtonElement.h"
#include "ZSetteiUserJyouhou.h"
#include "ZSetteiZeseiHoukoku.h"

using namespace settei_test;

namespace {
template <class Page>
struct PageIn {
    App app;
    Shown<ZPanelX> listener{Text(""), 0, 0, 1, 1};
    Shown<Page> page{Text("page"), 0, 0, 800, 500, &app.apli};
    PageIn()
    {
        ModalRecorder::Clear();
        ShowWithListener(app, page, listener);
    }
    ~PageIn() { ModalRecorder::Answer(IDOK); }
    int Heard(int command) const
    {
        int n = 0;
        for (const HostMessage& m : app.host.received(WM_COMMAND)) n += LOWORD(m.wParam) == command;
        return n;
    }
    void Click(ZPanelControlElement* e) { settei_test::Click(*page, e); }
};

// The open-file dialog answers with `file` (null: cancelled), and keeps what it was asked.
const char* chosenFile = nullptr;
OPENFILENAMEA asked{};
std::string askedTitle, askedExt;
void AnswerOpenFile(const char* file)
{
    chosenFile = file;
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_OPENFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        asked = *ofn;
        askedTitle = ofn->lpstrTitle ? ofn->lpstrTitle : "";
        askedExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
        if (!chosenFile) return FALSE;
        strncpy(ofn->lpstrFile, chosenFile, ofn->nMaxFile - 1);
        return TRUE;
    });
}
}  // namespace

TEST(ZSetteiUserJyouhou, SaveWritesTheUserNameAndItIsNoLongerAnEdit)
{
    PageIn<ZSetteiUserJyouhou> t;
    ZPanelComboBoxElement* combo = t.page->GetUserCb();
    EXPECT_EQ(combo->GetRSakujyoBl(), 1);
    combo->SetCaption("山田 太郎");
    t.page->Update();
    EXPECT_EQ(t.app.db.Koumoku("apliusername"), "山田 太郎");
    EXPECT_EQ(t.app.Status(), "データーを保存しました。");
    EXPECT_EQ(combo->IsUpdate(), 0);
    ZPanelLabelElement label;
    t.page->DrawSetsumeiLb(&label);
    EXPECT_EQ(CaptionOf(label), "初期ユーザー情報です。ここで設定した値がデータ登録パネルの初期値として表示します。");
}

TEST(ZSetteiUserJyouhou, AnUnopenableSettingsFileIsToldAndTheEditStays)
{
    PageIn<ZSetteiUserJyouhou> t;
    std::string gone = t.app.db.Folder() + "\\missing\\settei.db";
    t.app.apli.SetSetteiDbFilePath(gone.c_str());
    t.page->GetUserCb()->SetCaption("山田");
    t.page->Update();
    EXPECT_NE(t.app.Status(), "データーを保存しました。");
    EXPECT_NE(t.app.Status().find("開けませんでした"), std::string::npos);
    EXPECT_EQ(t.page->GetUserCb()->IsUpdate(), 1);
}

TEST(ZSetteiUserJyouhou2, SaveLeavesStoringToTheHost)
{
    PageIn<ZSetteiUserJyouhou2> t;
    t.page->GetUserCb()->SetCaption("山田");
    t.page->GetPassEd()->SetCaption("secret");
    t.page->Update();
    EXPECT_EQ(t.app.db.Koumoku("apliusername"), "<none>");
    EXPECT_EQ(t.page->GetUserCb()->IsUpdate(), 0);
    EXPECT_EQ(t.page->GetPassEd()->IsUpdate(), 0);
    EXPECT_EQ(t.page->GetPassButton()->GetZPanelPassEditElement(), t.page->GetPassEd());
    EXPECT_EQ(t.page->GetPassEd()->GetLeft(), t.page->GetUserCb()->GetRight() + 2 + 100 + 2);
}

TEST(ZSetteiUserNinsyo, SignInGoesToTheHostAndSaveInitialisesThePage)
{
    PageIn<ZSetteiUserNinsyo> t;
    t.page->GetUserEditB()->SetCaption("user01");
    t.Click(t.page->GetNinsyoButton());
    EXPECT_EQ(t.Heard(ZSETTEI_SIGN_IN), 1);
    EXPECT_EQ(CaptionOf(*t.page->GetUserEditB()), "user01") << "the page itself changes nothing";
    t.app.host.clear();
    t.page->Update();
    EXPECT_EQ(t.Heard(ZSETTEI_PAGE_INITED), 1);
    EXPECT_EQ(t.app.db.Koumoku("apliusername"), "<none>");
}

TEST(ZSetteiZeseiHoukoku, BrowseAsksForAnExistingReportFileAndSaveStoresItsPath)
{
    PageIn<ZSetteiZeseiHoukoku> t;
    ZPanelLabelElement* path = t.page->GetZeseiHoukokuLb();
    path->SetInitCaption("C:\\old.srt");

    AnswerOpenFile(nullptr);
    t.Click(t.page->GetSansyoButton());
    EXPECT_EQ(CaptionOf(*path), "C:\\old.srt") << "cancelled";
    EXPECT_EQ(askedTitle, "是正報告書ファイルを開きます。");
    EXPECT_EQ(askedExt, "srt");
    EXPECT_NE(asked.Flags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_EQ(asked.hwndOwner, GetAncestor(t.page.hwnd(), GA_ROOTOWNER)) << "owned by the page's window, through its top level";

    AnswerOpenFile("C:\\報告\\是正.srt");
    t.Click(t.page->GetSansyoButton());
    EXPECT_EQ(CaptionOf(*path), "C:\\報告\\是正.srt");
    EXPECT_EQ(t.Heard(275), 0) << "the page keeps its browse command";

    t.page->Update();
    EXPECT_EQ(t.app.db.Koumoku("zeseihoukokupath"), "C:\\報告\\是正.srt");
    EXPECT_EQ(t.app.Status(), "データーを保存しました。");
    EXPECT_EQ(path->IsUpdate(), 0);
}

TEST(ZSetteiUserPagesGallery, EachUserPageAndTheReportFilePage)
{
    PageIn<ZSetteiUserJyouhou> user;
    user.page->GetUserCb()->SetInitCaption("山田 太郎");
    PageIn<ZSetteiUserJyouhou2> user2;
    user2.page->GetUserCb()->SetInitCaption("山田 太郎");
    user2.page->GetPassEd()->SetInitCaption("secret");
    PageIn<ZSetteiUserNinsyo> signIn;
    signIn.page->GetUserEditB()->SetInitCaption("user01");
    PageIn<ZSetteiZeseiHoukoku> report;
    report.page->GetZeseiHoukokuLb()->SetInitCaption("C:\\報告\\是正.srt");
    struct Shot {
        const char* name;
        ZCanpusPanelX* page;
    } shots[] = {{"ZSetteiUserJyouhou", user.page.get()},
                 {"ZSetteiUserJyouhou2", user2.page.get()},
                 {"ZSetteiUserNinsyo", signIn.page.get()},
                 {"ZSetteiZeseiHoukoku", report.page.get()}};
    for (const Shot& s : shots) {
        SendMessageA(s.page->GetHWND(), WM_SIZE, 0, 0);
        EXPECT_TRUE(SaveGallery(s.name, s.page->GetHWND())) << s.name;
    }
}
