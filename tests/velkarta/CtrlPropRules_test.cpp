// The style page's values without its window: what each tool shows, the reset values,
// and writing the values back into the four charts or the selected objects.
#include <gtest/gtest.h>

#include <string>

#include "model/CtrlPropRules.h"
#include "model/GraphDraw.h"
#include "model/GraphStyle.h"

TEST(CtrlPropRules, EachToolShowsItsOwnFields)
{
    // Both values are set away from their start values, so seeing them again proves that the
    // tool's values are read from this style.
    GraphStyle s;
    s.rangenedan_yoko = 2;
    s.rangenedansen_cr = 0x123456;
    CtrlPropValues v = CtrlPropOfTool(s, 5);
    EXPECT_TRUE(v.radiosOn);
    EXPECT_EQ(2, v.yoko);
    EXPECT_EQ(0x123456u, v.colour);
    EXPECT_TRUE(v.fontOn && v.sizeOn && v.sensyuOn && v.resetOn);
    // Tool 5 is the one with position choices. For the others the radios are off and yoko is 0,
    // which selects none of them.
    for (int tool : {1, 2, 3, 4, 6, 7, 8, 9}) {
        SCOPED_TRACE(tool);
        v = CtrlPropOfTool(s, tool);
        EXPECT_FALSE(v.radiosOn);
        EXPECT_EQ(0, v.yoko);
    }
    v = CtrlPropOfTool(s, 6);  // the line: no font, no size
    EXPECT_FALSE(v.fontOn || v.sizeOn);
    EXPECT_TRUE(v.font.empty() && v.size.empty());
    EXPECT_EQ(s.linesen_cr, v.colour);
    v = CtrlPropOfTool(s, 3);
    EXPECT_FALSE(v.sensyuOn);
    EXPECT_EQ(s.takayasu_cr, v.colour);
    // Tool 9 works on the selected objects and has no fields of its own in the style, so there is
    // nothing to reset and the colour is 0.
    v = CtrlPropOfTool(s, 9);
    EXPECT_FALSE(v.resetOn);
    EXPECT_EQ(0u, v.colour);
    v = CtrlPropOfTool(s, 0);
    EXPECT_FALSE(v.fontOn || v.sizeOn || v.sensyuOn || v.radiosOn || v.resetOn);
    // Tool 0 turns each control off but still reports position 1, unlike tools 1 to 4 and 6 to 9,
    // which give 0.
    EXPECT_EQ(1, v.yoko);
}

TEST(CtrlPropRules, ResetGivesEachToolItsStartingValues)
{
    GraphStyle s;
    struct Case {
        int tool;
        COLORREF colour;
        int yoko;
    } cases[] = {{1, 0xB76800, 0}, {2, 0xB76800, 0}, {3, 0x383838, 0}, {4, 0xB2B2B2, 0},
                 {5, 0xB2B2B2, 1}, {7, 0xB2B2B2, 0}, {8, 0x8A8A8A, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        // Reset takes the values being shown and returns new ones, and the style itself is not
        // passed in. Font, size and line style are the same for the tools listed; the colour
        // depends on the tool, and the position is 1 for tool 5 alone.
        const CtrlPropValues v = CtrlPropReset(CtrlPropOfTool(s, c.tool), c.tool);
        EXPECT_EQ("メイリオ", v.font);
        EXPECT_EQ("9", v.size);
        EXPECT_EQ(kSenSolidName, v.sensyu);
        EXPECT_EQ(c.colour, v.colour);
        EXPECT_EQ(c.yoko, v.yoko);
    }
    // For the selection tool the reset leaves the texts empty, so no starting font or size can be
    // mistaken for a choice.
    const CtrlPropValues select = CtrlPropReset(CtrlPropOfTool(s, 9), 9);
    EXPECT_TRUE(select.font.empty() && select.size.empty() && select.sensyu.empty());
}

TEST(CtrlPropRules, ApplyWritesTheFourChartsOrTheSelectedObjects)
{
    GraphStyle d, w, m, y;
    GraphStyle* const styles[4] = {&d, &w, &m, &y};
    CtrlPropValues v{std::string("ＭＳ ゴシック"), std::string("14"), std::string(kSenDashedName)};
    v.colour = 0x0000FF;
    // The result counts the selected objects that were changed. A tool that writes the styles
    // gives 0, although four styles are filled.
    EXPECT_EQ(0, ApplyCtrlProp(styles, 1, v));
    for (GraphStyle* s : styles) {
        EXPECT_EQ(0x0000FFu, s->jyuji_sencr);
        EXPECT_EQ(0x0000FFu, s->jyuji_fontcr);
        EXPECT_STREQ("14", s->jyuji_fontsize);
        EXPECT_STREQ(kSenDashedName, s->jyuji_sensyu);
    }
    ApplyCtrlProp(styles, 6, v);
    EXPECT_EQ(0x0000FFu, m.linesen_cr);
    // Tool 1 gave its colour to line and label together, but tool 6 writes the line's colour and
    // leaves the label's as it was.
    EXPECT_NE(0x0000FFu, m.linefont_cr);

    GraphDrawList list;
    GraphDrawElement* a = AddTextElm(&list);
    GraphDrawElement* b = AddLineElm(&list);
    a->select_bl = 1;
    // The list hangs on the second style and the others have none, so the call has to look through
    // the styles and cope with those without a list.
    w.draw_list = &list;
    EXPECT_EQ(1, ApplyCtrlProp(styles, 9, v));
    EXPECT_STREQ("ＭＳ ゴシック", a->fontmenu);
    // The values arrive as texts and are converted for the object: "14" becomes the number 14, and
    // the dashed line's name becomes the pen style 3.
    EXPECT_EQ(14, a->font_size);
    EXPECT_EQ(3, a->penStyle);
    EXPECT_EQ(0x0000FFu, a->font_cr);
    EXPECT_EQ(0x0000FFu, a->pen_cr);
    // The second line was not selected and keeps the colour it was created with.
    EXPECT_EQ(0xB2B2B2u, b->pen_cr);
}
