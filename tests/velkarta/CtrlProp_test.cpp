// The style page as a real window: the price-range tool's position radios, written into
// the four charts at once, and the snapshot comparison the dialog's closing runs.
#include <gtest/gtest.h>

#include <memory>

#include "../support/Gallery.h"
#include "../support/Input.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelComboBoxElement.h"
#include "view/CtrlProp.h"
#include "view/GraphStyle.h"

namespace {

char g_empty[] = "";

struct StylePage {
    TestHost host{800, 520};
    std::unique_ptr<ChartApliElement> apli = MakeApli(host.hwnd());
    GraphStyle d, w, m, y;
    GraphStyle* const styles[4] = {&d, &w, &m, &y};
    Shown<CtrlProp> page{g_empty, 0, 0, 780, 500, apli.get(), styles};
    explicit StylePage(int tool)
    {
        for (GraphStyle* s : styles) s->rangenedan_yoko = 2;
        apli->DrawTool = tool;
        page.Show(host, 1);
        page->UpdateThemaColor();
        page->InitPanel();
        PumpMessages();
    }
};

}  // namespace

TEST(CtrlProp, PriceRangeToolShowsItsPositionAndWritesItIntoAllFourCharts)
{
    StylePage p(5);
    EXPECT_TRUE(p.page->GetRadio(2)->isSelect());  // 中央
    EXPECT_TRUE(p.page->GetRadio(2)->isEnable());
    EXPECT_FALSE(p.page->GetRadio(1)->isSelect());
    EXPECT_TRUE(RadioRowReads({p.page->GetRadio(1), p.page->GetRadio(2), p.page->GetRadio(3)}));
    SaveGallery("CtrlProp_RangeNedan", p.host.hwnd());
    // The user clicks 固定.
    ZPanelRadioButtonElement* fixed = p.page->GetRadio(3);
    HWND area = p.page->GetCanpusPanelArea()->GetHWND();
    const int x = fixed->GetLeft() - p.page->GetDrawLeft() + 10, y = fixed->GetTop() - p.page->GetDrawTop() + 10;
    input::Hover(area, x, y);
    input::Click(area, x, y);
    EXPECT_TRUE(fixed->isSelect());
    EXPECT_FALSE(p.page->GetRadio(2)->isSelect());
    for (GraphStyle* s : p.styles) EXPECT_EQ(3, s->rangenedan_yoko);
}

TEST(CtrlProp, OtherToolsDisableThePositionAndClosingComparesTheSnapshot)
{
    StylePage p(9);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(p.page->GetRadio(i)->isSelect());
        EXPECT_FALSE(p.page->GetRadio(i)->isEnable());
    }
    EXPECT_FALSE(p.page->GetResetButton()->isEnable());
    SaveGallery("CtrlProp_Select", p.host.hwnd());
    EXPECT_FALSE(p.page->CheckChange());
    p.page->GetFontCombo()->SetCaption("ＭＳ ゴシック");  // a changed font name alone
    EXPECT_TRUE(p.page->CheckChange());
    EXPECT_EQ(1, p.page->IsChange());
}

TEST(CtrlProp, ResetShowsTheToolsStartingValues)
{
    StylePage p(3);
    p.page->GetSizeCombo()->SetCaption("20");
    SendMessageA(p.page.hwnd(), WM_COMMAND, kCtrlPropResetCommand, 0);
    const CtrlPropValues v = p.page->Values();
    EXPECT_EQ("メイリオ", v.font);
    EXPECT_EQ("9", v.size);
    EXPECT_EQ(kSenSolidName, v.sensyu);
    EXPECT_EQ(0x383838u, v.colour);
    EXPECT_FALSE(p.page->GetSensyuCombo()->isEnable());
    EXPECT_STREQ("9", p.d.takayasu_fontsize);  // nothing written to the charts
}
