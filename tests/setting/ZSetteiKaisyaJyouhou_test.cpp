// The company information page as a real window: its fields in Tab order, and Save into
// a temporary settei.db, also when the file cannot be opened.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Caption.h"
#include "SetteiFixture.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelEditElement.h"
#include "ZSetteiKaisyaJyouhou.h"
#include "ZSharedObjects.h"

using namespace settei_test;

namespace {
// The company page in a host window with a settings file of its own. The page is declared after
// app because it is given the address of app.apli.
struct Company {
    App app;
    Shown<ZSetteiKaisyaJyouhou> page{Text("自社会社情報"), 0, 0, 800, 500, &app.apli};
    Company()
    {
        page.Show(app.host, 3);
        MoveWindow(page.hwnd(), 0, 0, 800, 500, TRUE);
        PumpMessages();
    }
    // The seven edits in the form's order. The tests rely on it twice: as the expected Tab order,
    // and by index against kKeys and the case values.
    std::vector<ZPanelEditElement*> Fields() const
    {
        ZSetteiKaisyaJyouhou& p = *page;
        return {p.GetSyamei_ed(), p.GetYuubinbangou_1_ed(), p.GetYuubinbangou_2_ed(), p.GetAddress_ed(),
                p.GetTel_ed(),    p.GetFax_ed(),            p.GetWeb_ed()};
    }
};
// Entry i is the koumokutb key of Fields()[i], so the two lists must be changed together.
constexpr const char* kKeys[] = {"kaisyajyohou_syamei_ed",  "kaisyajyohou_yuubinbangou_1_ed",
                                 "kaisyajyohou_yuubinbangou_2_ed", "kaisyajyohou_address_ed",
                                 "kaisyajyohou_tel_ed",     "kaisyajyohou_fax_ed",
                                 "kaisyajyohou_web_ed"};
}  // namespace

TEST(ZSetteiKaisyaJyouhou, FieldsTakeTheTabOrderOfTheForm)
{
    Company c;
    std::vector<ZPanelControlElement*> order;
    ZPanelControlWrapList* focus = c.page->GetCanpusPanelArea()->GetFocusElmList();
    // Walks the canvas's focus list from its first wrapper and collects the wrapped elements in
    // the order Tab visits them.
    for (auto* w = static_cast<ZPanelControlWrapElement*>(focus->GetFirstElement()); w;
         w = static_cast<ZPanelControlWrapElement*>(w->GetNextElement()))
        order.push_back(w->GetZPanelControlElement());
    const std::vector<ZPanelEditElement*> fields = c.Fields();
    // Copied into base class pointers so that the vectors can be compared. Equality also needs
    // equal lengths, so an extra element that takes the focus would fail the test.
    std::vector<ZPanelControlElement*> expected(fields.begin(), fields.end());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(CaptionOf(*c.page->GetWeb_ed()), "http://");
    for (ZPanelEditElement* e : fields) {
        EXPECT_EQ(e->GetPenC()->GetDefCr(), GetGray2Cr()) << "the theme's edit look";
        EXPECT_EQ(e->GetPenC()->GetFocusCr(), ZApliElement::GetApliThema1Cr());
        EXPECT_EQ(e->GetFontable()->GetFormat(), 0x8024u);
        EXPECT_EQ(e->GetFontable()->GetLeftIndent(), 2);
    }
    EXPECT_EQ(c.page->GetAddress_ed()->GetWidth(), 600);
    EXPECT_EQ(c.page->GetAddress_ed()->GetLeft(), c.page->GetSyamei_ed()->GetLeft());
}

TEST(ZSetteiKaisyaJyouhou, SaveWritesSevenRowsAsShown)
{
    // The quote would end an SQL literal early if it were not escaped, and the trail byte equals a
    // backslash, so both must come back from the database unchanged.
    struct Case {
        const char* what;
        std::vector<std::string> values;
    } cases[] = {
        {"filled", {"株式会社テスト", "100", "0001", "東京都千代田区1-1", "03-1234-5678", "03-1234-5679",
                    "https://example.jp/"}},
        {"a quote and a Shift-JIS text with a backslash trail byte", {"O'Reilly 表", "", "", "", "", "", "http://"}},
        {"empty", {"", "", "", "", "", "", ""}},
    };
    for (const Case& k : cases) {
        Company c;
        for (size_t i = 0; i < 7; ++i) c.Fields()[i]->SetCaption(k.values[i].c_str());
        c.page->Update();
        for (size_t i = 0; i < 7; ++i) EXPECT_EQ(c.app.db.Koumoku(kKeys[i]), k.values[i]) << k.what << " " << kKeys[i];
        EXPECT_EQ(c.app.Status(), "保存しました。") << k.what;
    }
}

TEST(ZSetteiKaisyaJyouhou, AnUnopenableSettingsFileIsToldAndNotShownAsSaved)
{
    Company c;
    // The folder "missing" does not exist, and SQLite does not create folders, so the open fails.
    std::string gone = c.app.db.Folder() + "\\missing\\settei.db";
    c.app.apli.SetSetteiDbFilePath(gone.c_str());
    c.page->GetSyamei_ed()->SetCaption("株式会社テスト");
    c.page->Update();
    EXPECT_NE(c.app.Status(), "保存しました。");
    EXPECT_NE(c.app.Status().find("開けませんでした"), std::string::npos) << c.app.Status();
    // The failed save must not leave a new file behind either.
    EXPECT_FALSE(FileExists(gone));
}
