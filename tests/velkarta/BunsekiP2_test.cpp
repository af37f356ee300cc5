// The analysis line page as a real window over a bunseki.db of its own: the table loaded
// from bunsekitb, a double-clicked row in the detail editor (the standard lines keep their
// kind and bar counts), 登録 and 削除 by name with the mouse, the 表示 cell toggled, and
// the message for a missing name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "../support/Gallery.h"
#include "../support/Input.h"
#include "../support/ModalRecorder.h"
#include "../support/TestFiles.h"
#include "ShellFixture.h"
#include "Shown.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ComboHand.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelMessageRowElement.h"
#include "ZPainter.h"
#include "model/GraphStyle.h"
#include "view/BunsekiP2.h"

namespace {

char g_empty[] = "";

// Ten text columns: name, shown, colour for the light theme, width, style, formula, kind, two
// bar-count columns and colour for the dark theme. The rows cover kinds 1, 2 and 4; the tests
// below load them by index and compare whole rows, so a changed value here changes their
// expectations too.
const std::vector<BunsekiRow> kRows = {
    {"基準線", "1", "0,99,211", "2", "1", "", "1", "26", "", "84,156,242"},
    {"独自線", "0", "10,20,30", "3", "2", "式A", "2", "12", "", "40,50,60"},
    {"先行スパン2", "1", "1,2,3", "1", "3", "", "4", "52", "", "4,5,6"},
};

std::string BunsekiDbIn(const TempDir& dir)
{
    const std::string path = dir.File("bunseki.db");
    MakeBunsekiDb(path, kRows);
    return path;
}

// A null caption reads as empty, because a std::string must not be built from a null pointer.
std::string Caption(ZPanelControlElement* e)
{
    const char* text = e->GetCaption();
    return text ? text : "";
}

struct AnalysisPage {
    explicit AnalysisPage(int thema = CHART_THEMA_LIGHT) : apli(MakeApli(host.hwnd(), thema))
    {
        // The members, the page among them, are built before this body runs. The path is therefore
        // set before Show and InitPanel, so that the table is filled from this test's own
        // database.
        apli->SetBunsekiDbPath(BunsekiDbIn(dir).c_str());
        page.Show(host, 1);
        page->UpdateThemaColor();
        page->InitPanel();
        PumpMessages();
    }
    BunsekiP2TableP* table() const { return page->Table(); }
    BunsekiP2SyousaiP* detail() const { return page->Detail(); }

    // A user's click on an element of one of the child panels (a message row reads the
    // pointer itself, so the display's pointer goes there too).
    void Click(ZCanpusPanelX* panel, ZPanelControlElement* e, int dx = -1, bool twice = false)
    {
        HWND area = panel->GetCanpusPanelArea()->GetHWND();
        // Element positions belong to the panel's whole drawing, so the scrolled origin is taken
        // off to get window coordinates. A negative dx means the middle of the element; otherwise
        // it counts from the left edge.
        const int x = e->GetLeft() - panel->GetDrawLeft() + (dx < 0 ? e->GetWidth() / 2 : dx);
        const int y = e->GetTop() - panel->GetDrawTop() + e->GetHeight() / 2;
        input::MovePointer(area, x, y);
        input::Hover(area, x, y);
        if (twice) input::DoubleClick(area, x, y);
        else input::Click(area, x, y);
        PumpMessages();
    }
    // 20 pixels from the left is inside the name cell, so the double click loads the row without
    // toggling its 表示 cell.
    void LoadRow(size_t i) { Click(table(), table()->RowElement(i), 20, true); }
    void Type(ZPanelEditElement* edit, const std::string& text)
    {
        // Replaces the whole text at once; no key messages are sent.
        edit->SetCaption(text.c_str());
    }

    // Declaration order matters: the host must exist before `apli`, which is made from its window,
    // and both `apli` and the styles before the page that is given them. Destruction runs in
    // reverse, so the page goes first and the folder with the database last.
    TempDir dir{"bunsekip2"};
    TestHost host{780, 660};
    std::unique_ptr<ChartApliElement> apli;
    GraphStyle d, w, m, y;
    GraphStyle* const styles[4] = {&d, &w, &m, &y};
    Shown<BunsekiP2> page{g_empty, 0, 0, 760, 640, apli.get(), styles};
};

}  // namespace

// The first row is a standard line and the second the user's own, so loading one after the other
// shows the lock set and then released. The registration in between changes only the visibility
// and the width.
TEST(BunsekiP2, TheTableShowsTheRowsAndADoubleClickedStandardLineKeepsItsKindLocked)
{
    AnalysisPage p;
    ASSERT_EQ(kRows, p.table()->Rows());
    EXPECT_FALSE(p.table()->Changed());
    ZPanelMessageRowElement* first = p.table()->RowElement(0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(p.table()->Header(0)->GetBottom(), first->GetTop());  // under the header, rows 1 px apart
    EXPECT_EQ(first->GetBottom() - 1, p.table()->RowElement(1)->GetTop());
    EXPECT_EQ(p.table()->Header(9)->GetRight(), first->GetRight());

    p.LoadRow(0);
    BunsekiP2SyousaiP* d = p.detail();
    EXPECT_EQ("基準線", Caption(d->GetNameEdit()));
    EXPECT_TRUE(d->GetShownCheck()->isSelect());
    // The light theme edits the row's third column; the dark theme's colour, 84,156,242, is left
    // alone.
    EXPECT_EQ(RGB(0, 99, 211), d->GetChooser()->GetMyCR());
    EXPECT_EQ("2", Caption(d->GetWidthCombo()));
    EXPECT_EQ(kSenSolidName, Caption(d->GetSensyuCombo()));
    EXPECT_EQ(1, d->Kind());
    EXPECT_EQ("26", Caption(d->GetHanneEdit()));
    EXPECT_GT(d->GetHanneEdit()->GetWidth(), 0);
    // A hidden element is one of width 0, which is also how the later checks tell which kind's row
    // is on show.
    EXPECT_EQ(0, d->GetChikouEdit()->GetWidth());  // the other kinds' rows are hidden
    for (ZPanelControlElement* e : {static_cast<ZPanelControlElement*>(d->GetRadio(1)), static_cast<ZPanelControlElement*>(d->GetRadio(2)),
                                    static_cast<ZPanelControlElement*>(d->GetHanneEdit()), static_cast<ZPanelControlElement*>(d->GetChikouEdit())})
        EXPECT_FALSE(e->isEnable());
    EXPECT_FALSE(d->GetRadio(3)->isEnable());
    SaveGallery("BunsekiP2", p.host.hwnd());

    // Its name, colour, width, style and visibility can still change and be registered.
    d->GetWidthCombo()->SetCaption("4");
    // "0" unticks the box; Register then writes it as the row's second column.
    d->GetShownCheck()->SetCaption("0");
    p.Click(d, d->GetRegisterButton());
    EXPECT_EQ((BunsekiRow{"基準線", "0", "0,99,211", "4", "1", "", "1", "26", "", "84,156,242"}), p.table()->Rows()[0]);
    EXPECT_TRUE(p.table()->Changed());

    p.LoadRow(1);  // a line of the user's: everything editable
    EXPECT_EQ(2, d->Kind());
    EXPECT_EQ("12", Caption(d->GetChikouEdit()));
    EXPECT_EQ(0, d->GetHanneEdit()->GetWidth());
    EXPECT_TRUE(d->GetRadio(1)->isEnable());
    EXPECT_TRUE(d->GetChikouEdit()->isEnable());
    EXPECT_FALSE(d->GetRadio(3)->isEnable());  // lines of the leading spans come only from the table
}

// Each kind's row shows its labels whole: a caption wider than the row's given width
// widens its label, and the next element starts after it.
TEST(BunsekiP2, EveryKindRowShowsItsLabelsWhole)
{
    AnalysisPage p;
    BunsekiP2SyousaiP* d = p.detail();
    HDC screen = GetDC(nullptr);
    // These rows have the kinds 1, 2 and 4, so three different kind rows get laid out.
    for (size_t row : {0u, 1u, 2u}) {
        p.LoadRow(row);
        const std::vector<ZPanelControlElement*> parts = d->KindRow(d->Kind());
        ASSERT_FALSE(parts.empty());
        for (size_t i = 0; i < parts.size(); ++i) {
            ZPanelControlElement* e = parts[i];
            SCOPED_TRACE(std::to_string(d->Kind()) + ": " + e->PeekCaption());
            EXPECT_GT(e->GetWidth(), 0);
            if (i > 0) {
                EXPECT_GE(e->GetLeft(), parts[i - 1]->GetRight());
            }
            // Only labels with text are measured; for edit boxes and empty labels the width and
            // order checks above are enough.
            if (!dynamic_cast<ZPanelLabelElement*>(e) || !*e->PeekCaption()) continue;
            RECT text{0, 0, 0, 0};
            GetRectAreaText(screen, &text, e->GetFontable(), e->PeekCaption(), e->GetFontable()->GetFontSize());
            // The left indent is part of the label's width, so text that fits without it could
            // still be cut at the right.
            EXPECT_LE(text.right - text.left + e->GetFontable()->GetLeftIndent(), e->GetWidth());
        }
        SaveGallery(("BunsekiP2_kind" + std::to_string(d->Kind())).c_str(), p.host.hwnd());
    }
    ReleaseDC(nullptr, screen);
}

// The name in the edit box decides which row is meant, not the row loaded last. A known name is
// updated in place, an unknown one is appended.
TEST(BunsekiP2, RegisterUpdatesByNameOrAppendsAndDeleteRemovesTheRow)
{
    AnalysisPage p;
    BunsekiP2SyousaiP* d = p.detail();
    p.LoadRow(1);
    p.Type(d->GetChikouEdit(), "9");
    d->GetSensyuCombo()->SetCaption(kSenDashedName);
    p.Click(d, d->GetRegisterButton());
    ASSERT_EQ(3u, p.table()->Rows().size());  // updated in place, 式 kept
    // The bar count goes from 12 to 9 and the style from 2 to 3, the number stored for the dashed
    // line. The formula is not edited here and must survive the update.
    EXPECT_EQ((BunsekiRow{"独自線", "0", "10,20,30", "3", "3", "式A", "2", "9", "", "40,50,60"}), p.table()->Rows()[1]);

    p.Type(d->GetNameEdit(), "新しい線");
    d->GetChooser()->SetMyCR(RGB(200, 100, 50));
    p.Click(d, d->GetRadio(1));  // 半値: its bar-count row comes in place of the other
    EXPECT_EQ(1, d->Kind());
    EXPECT_GT(d->GetHanneEdit()->GetWidth(), 0);
    EXPECT_EQ(0, d->GetChikouEdit()->GetWidth());
    p.Type(d->GetHanneEdit(), "20");
    p.Click(d, d->GetRegisterButton());
    ASSERT_EQ(4u, p.table()->Rows().size());
    // What was not set anew comes from the line still in the editor: hidden, width 3, style 3. The
    // formula is not carried over, and a new line gets the chosen colour in both theme columns.
    EXPECT_EQ((BunsekiRow{"新しい線", "0", "200,100,50", "3", "3", "", "1", "20", "", "200,100,50"}), p.table()->Rows()[3]);
    ASSERT_NE(nullptr, p.table()->RowElement(3));

    p.Type(d->GetNameEdit(), "独自線");
    p.Click(d, d->GetDeleteButton());
    ASSERT_EQ(3u, p.table()->Rows().size());
    // Deleting the second row moves the later ones up, so the new line goes from index 3 to 2 and
    // the element at 3 is gone.
    EXPECT_EQ("新しい線", p.table()->Rows()[2][kGraphmei]);
    EXPECT_EQ(nullptr, p.table()->RowElement(3));
    // Deleting a name that no row has leaves the table as it was.
    p.Type(d->GetNameEdit(), "ない線");
    p.Click(d, d->GetDeleteButton());
    EXPECT_EQ(3u, p.table()->Rows().size());
}

// No row is loaded first, so the name box is still empty when the buttons are clicked.
TEST(BunsekiP2, AMissingNameGetsTheMessageAndChangesNothing)
{
    AnalysisPage p;
    BunsekiP2SyousaiP* d = p.detail();
    for (ZPanelButtonElement* button : {d->GetRegisterButton(), d->GetDeleteButton()}) {
        // Cleared for each button, so the single call counted below belongs to this click.
        ModalRecorder::Clear();
        p.Click(d, button);
        const auto calls = ModalRecorder::Calls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(ZMODAL_MESSAGEBOX, calls[0].kind);
        EXPECT_EQ("グラフ名が入力されていません。", calls[0].text);
        EXPECT_EQ("", calls[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), calls[0].type);
    }
    EXPECT_EQ(kRows, p.table()->Rows());
}

TEST(BunsekiP2, TheShownCellTogglesWithoutTouchingTheEditor)
{
    AnalysisPage p;
    BunsekiP2SyousaiP* d = p.detail();
    // The editor holds the second row while the first is clicked, so a click that loaded its row
    // would show in the name box.
    p.LoadRow(1);
    ZPanelMessageRowElement* row = p.table()->RowElement(0);
    ZPanelLabelElement* shownHeader = p.table()->Header(1);
    // Click counts dx from the row's left edge, so the middle of the 表示 header is converted from
    // panel to row coordinates.
    p.Click(p.table(), row, shownHeader->GetLeft() - row->GetLeft() + shownHeader->GetWidth() / 2);
    EXPECT_EQ("0", p.table()->Rows()[0][kHyouji]);
    // The 表示 cell is the second in the row, the one after the name; its icon has to follow the
    // stored value.
    ZMessageRowElement* cell = static_cast<ZMessageRowElement*>(row->GetMRList()->GetFirstCell()->GetNextElement());
    EXPECT_EQ(p.table()->ShownIcon(false), cell->GetDefIcon());
    EXPECT_EQ("独自線", Caption(d->GetNameEdit()));
    EXPECT_TRUE(p.table()->Changed());
    p.Click(p.table(), row, shownHeader->GetLeft() - row->GetLeft() + shownHeader->GetWidth() / 2);
    EXPECT_EQ("1", p.table()->Rows()[0][kHyouji]);
    // The table compares with what was loaded instead of remembering that it was touched, so two
    // toggles cancel out.
    EXPECT_FALSE(p.table()->Changed());  // as loaded: closing writes nothing
    p.Click(p.table(), row, 20);         // the name cell toggles nothing
    EXPECT_FALSE(p.table()->Changed());
}

TEST(BunsekiP2, TheLeadingSpanKeepsItsLabelsAndTheDarkThemeItsOwnColour)
{
    AnalysisPage p(CHART_THEMA_DARK);
    BunsekiP2SyousaiP* d = p.detail();
    p.LoadRow(2);
    EXPECT_EQ(4, d->Kind());
    // For kind 4 the bar count stands in a label, not in an edit box, so it can be read but not
    // typed over.
    EXPECT_EQ("52", Caption(d->GetSenkou2Label()));
    EXPECT_EQ(RGB(4, 5, 6), d->GetChooser()->GetMyCR());  // dark_cr
    EXPECT_EQ(p.table()->ShownIcon(true), static_cast<ZMessageRowElement*>(
                                              p.table()->RowElement(2)->GetMRList()->GetFirstCell()->GetNextElement())
                                              ->GetDefIcon());
    EXPECT_TRUE(RadioRowReads({d->GetRadio(1), d->GetRadio(2), d->GetRadio(3), d->GetRadio(4)}));
    // The chosen kind shows although its button is disabled: the dot stands out from the
    // circle's inside.
    ZPanelRadioButtonElement* chosen = d->GetRadio(4);
    ASSERT_FALSE(chosen->isEnable());
    HWND area = d->GetCanpusPanelArea()->GetHWND();
    const int x = chosen->GetLeft() - d->GetDrawLeft(), y = chosen->GetTop() - d->GetDrawTop();
    // Both points lie on the same line of the button, one on the dot and one inside the circle to
    // its left.
    const COLORREF dot = ClientPixel(area, x + 10, y + 11), inside = ClientPixel(area, x + 4, y + 11);
    const auto light = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    // The three channels are summed, so the threshold of 192 asks for an average difference of
    // more than 64 per channel.
    EXPECT_GT(std::abs(light(dot) - light(inside)), 3 * 0x40) << std::hex << dot << " on " << inside;
    SaveGallery("BunsekiP2_dark", p.host.hwnd());

    // A standard 半値 line: its 過去 box and the kinds it cannot change are disabled, and
    // their frames still stand out from the dark page, the bar count readable in the box.
    p.LoadRow(0);
    ASSERT_EQ(1, d->Kind());
    ZPanelEditElement* count = d->GetHanneEdit();
    ASSERT_FALSE(count->isEnable());
    const COLORREF page = p.apli->ThemaPageBackCr;
    // Reads a pixel at an offset from the element's top left corner, with the panel's scrolled
    // origin taken off as in Click.
    const auto at = [&](ZPanelControlElement* e, int dx, int dy) {
        return ClientPixel(area, e->GetLeft() - d->GetDrawLeft() + dx, e->GetTop() - d->GetDrawTop() + dy);
    };
    const int w = count->GetWidth(), h = count->GetHeight();
    EXPECT_GE(Difference(at(count, w / 2, 0), page), 0x38) << "the box's frame on the page";
    EXPECT_GE(Difference(at(count, 0, h / 2), page), 0x38) << "the box's frame on the page";
    // The pixel at 3,3 lies inside the frame and serves as the box's background, against which the
    // digits are measured.
    EXPECT_GE(StrongestInside(d, count, 4, at(count, 3, 3)), 0x60) << "the bar count in the box";
    for (ZPanelRadioButtonElement* kind : {d->GetRadio(1), d->GetRadio(2)}) {
        ASSERT_FALSE(kind->isEnable());
        EXPECT_GE(Difference(at(kind, 11, 3), page), 0x38) << "a kind's circle";
    }
    SaveGallery("BunsekiP2_dark_standard", p.host.hwnd());
    p.LoadRow(2);
    d->GetChooser()->SetMyCR(RGB(9, 8, 7));
    p.Click(d, d->GetRegisterButton());
    // In the dark theme Register writes the chosen colour to the last column only; the light
    // theme's 1,2,3 stays.
    EXPECT_EQ((BunsekiRow{"先行スパン2", "1", "1,2,3", "1", "3", "", "4", "52", "", "9,8,7"}), p.table()->Rows()[2]);
}

TEST(BunsekiP2, TheWidthAndStyleListsHoldOnlyTheirChoicesAndAChosenWidthIsRegistered)
{
    AnalysisPage p;
    p.LoadRow(1);
    BunsekiP2SyousaiP* d = p.detail();
    const std::vector<std::string> widths = combo_hand::Open(d, d->GetWidthCombo());
    SaveGallery("BunsekiP2_width_list", std::vector<HWND>{p.host.hwnd(), d->GetCanpusPanelArea()->GetComboPop()->GetHWND()});
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5"}), widths);
    // Choices are counted from 0, so index 4 is the fifth width, "5", and index 1 below is the
    // dotted style.
    ASSERT_TRUE(combo_hand::Choose(d, 4));
    EXPECT_EQ("5", Caption(d->GetWidthCombo()));
    EXPECT_EQ((std::vector<std::string>{kSenSolidName, kSenDottedName, kSenDashedName}),
              combo_hand::Open(d, d->GetSensyuCombo()));
    ASSERT_TRUE(combo_hand::Choose(d, 1));
    EXPECT_EQ(kSenDottedName, Caption(d->GetSensyuCombo()));
    p.Click(d, d->GetRegisterButton());
    // Column 3 holds the width, which goes from 3 to 5. Column 4 holds the style as a number
    // although the list shows names: 2 is dotted, the value this row was loaded with.
    EXPECT_EQ("5", p.table()->Rows()[1][3]);
    EXPECT_EQ("2", p.table()->Rows()[1][4]);
}
