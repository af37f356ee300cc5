// One page of every button kind of the canvas panels (push, state area, sheet-tab arrows,
// plus, scroll arrow and thumb, sheet tab, spin arrow, switch, select button, icon buttons,
// icon label, label button) in its default, hovered, focused, selected and disabled state,
// each drawn through the element's own Draw into a memory canvas.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ElementCanvas.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "ZPanelButtonElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelTabBElement.h"

using namespace elmtest;

namespace {

// Builds a grid with one row for each button kind and one column for each state, then checks its
// pixels. A table of factories supplies the elements; each cell gets a new one, which is placed,
// put into its state and drawn into the one shared memory canvas. The checks start after the whole
// page is drawn and saved, and read the default and disabled columns. The three columns between
// them are there to be seen in the saved page.
constexpr int kCellWidth = 90;
constexpr int kCellHeight = 40;
constexpr int kStates = 5;  // default, hovered, focused, selected, disabled

// The caller owns what make returns. One call per cell means that a state set in one column can't
// carry over into the next.
struct Kind {
    const char* name;
    std::function<ZPanelControlElement*()> make;
    int width;
    int height;
    bool paintsDisabled;  // whether its disabled state has a look of its own
};

// Expects an element just made: it sets the flags of one state and clears none left by an earlier
// call. State 0 leaves the element as its factory made it.
void SetState(ZPanelControlElement& e, int state)
{
    switch (state) {
    case 1: e.isMouseOver(1); break;
    case 2: e.isFocus(1); break;
    case 3:
        // The selected column also holds the left-button-down flag, so it shows both together.
        e.isSelect(1);
        e.isOnLbtDown(1);
        break;
    case 4: e.isEnable(0); break;
    default: break;
    }
}

}  // namespace

TEST(ButtonElementStates, OnePageOfEveryKindInEveryState)
{
    // Declared before the elements that receive these handles, so at the end of the test the icons
    // are destroyed after them.
    SolidIcon normal(16, RGB(40, 120, 200)), over(16, RGB(240, 160, 0)), chosen(16, RGB(200, 0, 0)),
        off(16, RGB(170, 170, 170));
    // Hands back the same derived pointer type it was given, which lets the caption-right row go
    // on to place its icon.
    auto iconed = [&](auto* e) {
        e->SetDefIcon(normal.icon);
        e->SetOverIcon(over.icon);
        e->SetSelectIcon(chosen.icon);
        e->SetEnableIcon(off.icon);
        e->SetDefIconWidth(16);
        e->SetDefIconHeight(16);
        return e;
    };
    const std::vector<Kind> kinds = {
        {"push button", [] { return new ZPanelButtonElement; }, 80, 26, true},
        {"state area", [] {
             auto* e = new ZPanelLbtButtonElement;
             e->GetBackGroundC()->SetDefCr(RGB(200, 220, 240));  // not the page's white
             return e;
         }, 40, 26, true},
        {"sheet-tab arrow", [] {
             auto* e = new ZPanelLeftRightButtonElement;
             e->SetIchi(3);
             return e;
         }, 20, 20, true},
        {"plus", [] { return new ZPanelPlusButtonElement; }, 20, 20, true},
        {"scroll arrow", [] {
             auto* e = new ZPanelScrollButtonElement;
             e->SetPoint(ZSCROLL_RIGHT);
             return e;
         }, 16, 16, false},
        {"scroll thumb", [] {
             auto* e = new ZPanelScrollSliderElement;
             e->SetCornerRadius(3);
             return e;
         }, 60, 16, false},
        {"sheet tab", [] {
             auto* e = new ZPanelTabBElement;
             e->SetId(1);
             return e;
         }, 0, 26, true},
        {"spin arrow", [] { return new ZPanelUpDownBtElement; }, 24, 14, true},
        {"switch", [] { return new ZPanelHorizonSwitchElement; }, 14, 14, true},
        {"select button", [] {
             auto* e = new ZPanelSelectButtonElement;
             e->GetBackGroundC()->SetDefCr(RGB(120, 200, 120));
             return e;
         }, 30, 20, true},
        {"icon button", [&] { return iconed(new ZPanelIconButtonElement); }, 30, 30, true},
        {"icon button, caption below", [&] { return iconed(new ZPanelIconButtonBottomLbElement); },
         60, 36, true},
        {"icon button, caption right", [&] {
             auto* e = iconed(new ZPanelIconButtonLabelElement);
             e->SetDefIconLeft(4);
             e->SetDefIconTop(5);
             return e;
         }, 84, 26, true},
        {"icon label", [&] {
             auto* e = new ZPanelIconLabelElement;
             e->SetDefIcon(normal.icon);
             e->SetDefIconWidth(16);
             e->SetDefIconHeight(16);
             return e;
         }, 40, 30, false},
        {"label button", [] { return new ZPanelLabelButtonElement; }, 80, 26, true},
    };
    TestCanvas canvas(kCellWidth * kStates, kCellHeight * static_cast<int>(kinds.size()));
    std::vector<std::unique_ptr<ZPanelControlElement>> keep;
    for (size_t row = 0; row < kinds.size(); ++row) {
        for (int state = 0; state < kStates; ++state) {
            ZPanelControlElement* e = kinds[row].make();
            keep.emplace_back(e);
            e->SetInitCaption("OK");
            // The sheet tab's 0 in the table is never applied; the element keeps the width it
            // already has. The match is on the row's name, so renaming that row would set its
            // width to 0.
            if (std::string(kinds[row].name) != "sheet tab") e->SetWidth(kinds[row].width);
            e->SetHeight(kinds[row].height);
            // Row 2, state 4 gives left 1 + 360 + 4 = 365 and top 1 + 80 + 4 = 85.
            e->SetLeft(1 + state * kCellWidth + 4);
            e->SetTop(1 + static_cast<int>(row) * kCellHeight + 4);
            e->SetDrawLeft(canvas.LeftOffset());
            e->SetDrawTop(canvas.TopOffset());
            SetState(*e, state);
            e->Draw(canvas.dc());
        }
    }
    EXPECT_TRUE(canvas.Save("ButtonElementStates"));

    for (size_t row = 0; row < kinds.size(); ++row) {
        const int top = static_cast<int>(row) * kCellHeight;
        // Uses the same steps as the placing above: row 2, state 4 spans 360 to 450 across and 80
        // to 120 down.
        auto cell = [&](int state) {
            return RECT{state * kCellWidth, top, (state + 1) * kCellWidth, top + kCellHeight};
        };
        EXPECT_FALSE(AreaColour(canvas.dc(), cell(0), RGB(255, 255, 255)))
            << kinds[row].name << " paints something";
        // Both cells have the same size and hold their element at the same offset, so differing
        // pixels come from the state and not from the position.
        if (kinds[row].paintsDisabled) {
            EXPECT_NE(Capture(canvas.dc(), cell(0)).rgb, Capture(canvas.dc(), cell(4)).rgb)
                << kinds[row].name << " looks disabled";
        }
    }
}
