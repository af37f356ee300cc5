// One page with every element kind the element list makes, each drawn in its default,
// hovered, focused, selected and disabled state, for people to look at.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestCanvas.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditComboElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelElementList.h"
#include "ZPanelFileDroperElement.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelLineElement.h"
#include "ZPanelMessageRowElement.h"
#include "ZPanelPassIconButtonElement.h"
#include "ZPanelSearchEditElement.h"
#include "ZPanelSuusikiComboEditElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZPanelTabBElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"

namespace {
// The Create calls take a plain char*. The cast only fits the signature; the literal behind it
// must stay unwritten.
char* Text(const char* s) { return const_cast<char*>(s); }

// Pairs a name with the call that makes the element. The tests use the returned pointer only while
// the list that made it is alive, and never delete it themselves.
struct Factory {
    // Serves as the row's caption, as the text of a failed check and as the key the drop-down test
    // looks up, so the spelling must match in both tables.
    const char* kind;
    // Only the top is a parameter. Left 0, width 120 and height 24 are fixed in each entry, and
    // the tests shift an element sideways with SetLeft afterwards.
    std::function<ZPanelControlElement*(ZPanelElementList&, int top)> make;
};

// The order of the entries is the order of the rows on the page. A kind appended here gets its row
// without any other change, because the page loops over whatever this returns; the drop-down test
// picks its few kinds out by name.
std::vector<Factory> EveryKind()
{
    std::vector<Factory> kinds;
    // The lambdas capture nothing, so an entry can be called repeatedly and with different lists,
    // making a new element each time. The stated return type hands every kind on as the common
    // base pointer. Where a Create call returns its own class, that conversion compiles only with
    // the class definition in view, so a new kind also needs its header included at the top.
    kinds.push_back({"ZPanelSuusikiEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelSuusikiEditElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelSuusikiComboEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelSuusikiComboEditElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelColorChoseElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelColorChoseElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelCheckBoxElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelCheckBoxElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelRadioButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelRadioButtonElement(Text("見本"), 0, top, 120, 24); }});
    // The drop-down test finds this entry by name. If it is renamed here alone, that test finds
    // nothing and stops at its null check.
    kinds.push_back({"ZPanelComboBoxElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelComboBoxElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelMouseMoveLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelMouseMoveLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelHeaderLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelHeaderLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelColumnHeaderLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelColumnHeaderLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelRowHeaderLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelRowHeaderLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelRowHeaderSecondNameLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelRowHeaderSecondNameLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelEditElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelHankakuEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelHankakuEditElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelHankakuNumberEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelHankakuNumberEditElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelPassEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelPassEditElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelMultiLineEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelMultiLineEditElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelPaperElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelPaperElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelRectElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelRectElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelRoundRectElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelRoundRectElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelMouseMoveRectElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelMouseMoveRectElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelLineElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelLineElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelTableLineElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelTableLineElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelKeisenLineElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelKeisenLineElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelDividerElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelDividerElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelCaptionDividerElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelCaptionDividerElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelMessageRowElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelMessageRowElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelSearchEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelSearchEditElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelSearchEditRectElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelSearchEditRectElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelFileDroperElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelFileDroperElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelFileExpRowElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelFileExpRowElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelFileLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelFileLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelFileKaiwaLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelFileKaiwaLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelGazouPngElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelGazouPngElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelGazouPngElement2", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelGazouPngElement2(Text("見本"), 0, top, 120, 24); }});
    // Also looked up by the drop-down test, where it is the one kind checked for its text alone
    // and not for an arrow.
    kinds.push_back({"ZPanelImageElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelImageElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelBitmapElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelBitmapElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelColorIConElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelColorIConElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelPassIconButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelPassIconButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelFileIconLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelFileIconLabelElement(Text("見本"), 0, top, 120, 24); }});
    // This entry and the three after it are looked up by name in the drop-down test too, so their
    // names have to change in both places.
    kinds.push_back({"ZPanelCarenderElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelCarenderElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelEditComboElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelEditComboElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelNumberEditComboElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelNumberEditComboElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelFontComboBoxElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelFontComboBoxElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelLbtButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelLbtButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelLeftRightButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelLeftRightButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelPlusButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelPlusButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelScrollButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelScrollButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelScrollSliderElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelScrollSliderElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelTabBElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelTabBElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelUpDownBtElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelUpDownBtElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelHorizonSwitchElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelHorizonSwitchElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelSelectButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelSelectButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelIconButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelIconButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelIconButtonBottomLbElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelIconButtonBottomLbElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelIconButtonLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelIconButtonLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelIconLabelElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelIconLabelElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelPngButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelPngButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelSvgButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelSvgButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelLabelButtonElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelLabelButtonElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelTableEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelTableEditElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelTableCheckElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelTableCheckElement(Text("見本"), 0, top, 120, 24); }});
    kinds.push_back({"ZPanelTableSansyoEditElement", [](ZPanelElementList& l, int top) -> ZPanelControlElement* { return l.CreateZPanelTableSansyoEditElement(Text("見本"), 0, top, 120, 24); }});
    return kinds;
}

// The five looks, each set on an element that otherwise rests.
void SetState(ZPanelControlElement* e, int state)
{
    // The qualified names call the base class's setters even where a kind has its own version, so
    // just the base state changes. All four are written on every call, so nothing is left over
    // from the state before: state 2 gives hover off, focus on, selection off, enabled on, and
    // state 0 gives a resting, enabled element.
    e->ZPanelControlElement::isMouseOver(state == 1);
    e->ZPanelControlElement::isFocus(state == 2);
    e->ZPanelControlElement::isSelect(state == 3);
    // The test is reversed here, because an element is enabled in every state except 4.
    e->ZPanelControlElement::isEnable(state != 4);
}
}  // namespace

// Each kind is made once and drawn five times, moved one column to the right and put into the next
// state each time. The checks cover only that an element was made and that the picture was saved;
// whether the looks are right is for the person viewing the page.
TEST(AllElementKinds, EveryKindDrawsInEachStateOnOnePage)
{
    const std::vector<Factory> kinds = EveryKind();
    // An element is 120 x 24, so the pitch of 130 x 30 leaves 10 pixels between columns and 6
    // between rows.
    constexpr int kRow = 30, kNameWidth = 260, kColumn = 130;
    // The width is 260 for the names, five columns of 130 and a margin of 10, which makes 920. A
    // sixth state would need the 5 changed here and in both loops, besides a new name and a new
    // case in SetState.
    TestCanvas canvas(kNameWidth + 5 * kColumn + 10, static_cast<int>(kinds.size()) * kRow + 10);
    // The position of a name is the state number passed to SetState, so the two must keep the same
    // order.
    const char* states[] = {"default", "hovered", "focused", "selected", "disabled"};
    for (int s = 0; s < 5; ++s) TextOutA(canvas.dc(), kNameWidth + s * kColumn, 0, states[s], static_cast<int>(std::strlen(states[s])));
    // One list serves the whole page and is declared outside the loop, so the elements of earlier
    // rows still exist while later ones are made and drawn.
    ZPanelElementList list;
    int row = 0;
    for (const Factory& make : kinds) {
        // The first 20 pixels are left to the column titles: row 0 starts at 20, row 1 at 50, row
        // 2 at 80.
        const int top = 20 + row * kRow;
        ZPanelControlElement* e = make.make(list, top);
        // A kind that can't be made ends the test here, before the page is saved, and the message
        // names it.
        ASSERT_NE(e, nullptr) << make.kind;
        e->Show(nullptr, row + 1);  // names the kind; no host window: nothing to tell
        const std::string kind = make.kind;
        TextOutA(canvas.dc(), 4, top + 4, kind.c_str(), static_cast<int>(kind.size()));
        // Set once for each row, since the top was given at creation and doesn't change between
        // the five drawings. The left does change, so its offset is set again in every column.
        e->SetDrawTop(canvas.TopOffset());
        for (int s = 0; s < 5; ++s) {
            // Columns start at 260, 390, 520, 650 and 780. Position and state must both be in
            // place before Draw, which then paints this one copy straight onto the canvas.
            e->SetLeft(kNameWidth + s * kColumn);
            e->SetDrawLeft(canvas.LeftOffset());
            SetState(e, s);
            e->Draw(canvas.dc());
        }
        // The last column leaves the element disabled. It goes back to rest before the next row,
        // as it stays in the list beside the elements still to come.
        SetState(e, 0);
        ++row;
    }
    EXPECT_TRUE(canvas.Save("AllElementKinds"));
}

namespace {
// How many pixels of `area` stand out from `ground` (a channel differs by more than 0x60).
int StandingOut(const TestCanvas& canvas, const RECT& area, COLORREF ground)
{
    // Counts pixels rather than differing channels. The area's right and bottom are exclusive, as
    // usual for a RECT.
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = canvas.At(x, y);
            // The shifts take out red, green and blue in turn, the byte order of a COLORREF.
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((c >> shift) & 0xFF) -
                             static_cast<int>((ground >> shift) & 0xFF)) > 0x60) {
                    ++n;
                    // Leaves only the loop over the channels, so a pixel that differs in all three
                    // still counts once.
                    break;
                }
        }
    return n;
}
}  // namespace

// A focused drop-down field keeps its text readable on its focus fill, and its arrow.
TEST(AllElementKinds, FocusedDropDownKindsKeepTheirTextAndArrow)
{
    struct Case {
        const char* kind;
        // False skips the arrow check; the text check applies to every case.
        bool arrow;
    };
    const Case cases[] = {{"ZPanelComboBoxElement", true},       {"ZPanelCarenderElement", true},
                          {"ZPanelEditComboElement", true},      {"ZPanelNumberEditComboElement", true},
                          {"ZPanelFontComboBoxElement", true},   {"ZPanelImageElement", false}};
    // Width and height repeat the 120 x 24 that the factory entries use and have to follow them.
    // kArrow is the strip at the right end that is searched for the arrow and kept out of the text
    // search.
    constexpr int kWidth = 120, kHeight = 24, kArrow = 20;
    for (const Case& c : cases) {
        // The null check below has no message of its own, so this is what names the failing kind.
        // It covers the other checks in the loop as well.
        SCOPED_TRACE(c.kind);
        // A fresh list for each case, so it holds only the element under test.
        ZPanelElementList list;
        ZPanelControlElement* e = nullptr;
        // The whole table is built again for each case, but only the matching entry is called, so
        // no other element is made. The comparison is by content, since equal literals need not
        // share an address.
        for (const Factory& make : EveryKind()) {
            if (std::strcmp(make.kind, c.kind) == 0) e = make.make(list, 1);
        }
        // Reached with null when no entry has the name. It ends the whole test, so the cases after
        // it are not run.
        ASSERT_NE(e, nullptr);
        TestCanvas canvas(kWidth, kHeight);
        e->SetDrawLeft(canvas.LeftOffset());
        e->SetDrawTop(canvas.TopOffset());
        // Moves the element from the left 0 of its factory entry to 1, matching the top of 1
        // passed above.
        e->SetLeft(1);
        // State 2 is focus alone, without hover or selection, so the fill being judged is the
        // focus fill.
        SetState(e, 2);
        e->Draw(canvas.dc());
        // The colour at (3, 3) stands for the fill, and both counts are measured against it. The
        // point has to stay clear of border and text: if either reached it, the plain fill itself
        // could count as standing out and the checks would pass for the wrong reason.
        const COLORREF fill = canvas.At(3, 3);
        // Searches x 2 to 99 and y 2 to 21, which is 98 x 20 pixels, and wants at least 11 that
        // stand out. The inset of 2 keeps the outermost pixels, where a border would lie, out of
        // the count, and stopping before the arrow strip keeps an arrow from passing for text.
        EXPECT_GT(StandingOut(canvas, RECT{2, 2, kWidth - kArrow, kHeight - 2}, fill), 10)
            << "the text is lost on the focus fill";
        if (c.arrow) {
            // The strip is x 100 to 117 and y 2 to 21, which is 18 x 20 pixels. Four are enough
            // here, as an arrow is a much smaller mark than the text. Both checks are EXPECT, so a
            // lost text doesn't hide a lost arrow and the remaining kinds are still tried.
            EXPECT_GT(StandingOut(canvas, RECT{kWidth - kArrow, 2, kWidth - 2, kHeight - 2}, fill), 3)
                << "the arrow is lost on the focus fill";
        }
    }
}
