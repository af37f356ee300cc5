// The check cell and the formula bar's reference field on a real canvas panel: the
// notices of a click and of the 1 key in their order, what a disabled cell ignores, the
// box it draws, and where the reference field lays the shared reference edit window.
#include <gtest/gtest.h>
#include <windows.h>

#include "CellsCanvas.h"
#include "TestCanvas.h"
#include "ZEditInCanpus.h"
#include "ZPanelTableCheckElement.h"

using namespace cellstest;

namespace {
// The tick's own grey. It differs from the canvas ground and the box frame, so counting it exactly
// finds the tick alone.
constexpr COLORREF kTick = 0xB2B2B2;

// A check cell at canvas (21, 21), 60 x 24: client 20..80 x 20..44.
struct CheckPage : Page {
    ZPanelTableCheckElement* cell;
    CheckPage()
    {
        cell = panel->CreateZPanelTableCheckElement(Text(""), 21, 21, 60, 24);
        Open(cell);
    }
};

int Count(const TestCanvas& c, COLORREF colour)
{
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) n += c.At(x, y) == colour;
    return n;
}
}  // namespace

TEST(ZPanelTableCheckElement, AClickTogglesAndTellsListenerThenPanelThenTheChange)
{
    CheckPage p;
    EXPECT_STREQ(p.cell->PeekCaption(), "") << "a new cell is unticked";
    p.Press(50, 30);
    EXPECT_STREQ(p.cell->PeekCaption(), "1");
    // In the sequence, L marks what the listener heard and P what the panel heard, in order of
    // arrival. The closing P511 is the notice of the changed caption.
    EXPECT_EQ(Sequence(p.log, p.cell), "L32916 P32915 P511");
    EXPECT_EQ(p.cell->isFocus(), 1);

    p.log.clear();
    p.Press(50, 30);
    // Unticked is the empty caption and not "0"; clearing sends the same three notices as ticking.
    EXPECT_STREQ(p.cell->PeekCaption(), "");
    EXPECT_EQ(Sequence(p.log, p.cell), "L32916 P32915 P511");
}

TEST(ZPanelTableCheckElement, TheOneKeyTicksButNeverClears)
{
    CheckPage p;
    // The key reports 32915 even on a ticked cell, but 511 only when the caption changes, and
    // unlike a click it tells the listener nothing. Other keys, the space bar among them, are
    // ignored.
    struct Case {
        const char* before;
        WPARAM key;
        const char* after;
        const char* heard;
    } cases[] = {
        {"", '1', "1", "P32915 P511"},
        {"1", '1', "1", "P32915"},
        {"", VK_NUMPAD1, "1", "P32915 P511"},
        {"1", '2', "1", ""},
        {"1", VK_SPACE, "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        p.cell->SetCaption(c.before);
        // Cleared after the caption is set, so the log holds only what the key caused.
        p.log.clear();
        p.cell->OnKeyDown(p.areaWindow(), c.key, 0);
        EXPECT_STREQ(p.cell->PeekCaption(), c.after);
        EXPECT_EQ(Sequence(p.log, p.cell), c.heard);
    }
}

TEST(ZPanelTableCheckElement, ADisabledCellIgnoresClicksAndTheOneKey)
{
    CheckPage p;
    p.cell->isEnable(0);
    p.Press(50, 30);
    // The key is handed straight to the cell, so it is the cell itself that refuses it.
    p.cell->OnKeyDown(p.areaWindow(), '1', 0);
    EXPECT_STREQ(p.cell->PeekCaption(), "");
    EXPECT_EQ(Sequence(p.log, p.cell), "");
}

TEST(ZPanelTableCheckElement, ThePressMustLieOnTheCellAndDoubleClicksAndReleasesDoNothing)
{
    CheckPage p;
    input::MovePointer(p.areaWindow(), 150, 100);
    // The zero arguments carry no position; the cell checks where the pointer is, here well
    // outside its 20..80 x 20..44.
    p.cell->OnLButtonDown(p.areaWindow(), 0, 0);
    EXPECT_STREQ(p.cell->PeekCaption(), "");
    // The lower right corner (80, 44) still belongs to the cell.
    input::MovePointer(p.areaWindow(), 80, 44);
    p.cell->OnLButtonDown(p.areaWindow(), 0, 0);
    EXPECT_STREQ(p.cell->PeekCaption(), "1") << "the edges count";
    EXPECT_EQ(p.cell->OnLbuttonDclick(p.areaWindow(), 0, 0), 0);
    EXPECT_EQ(p.cell->OnLButtonUp(p.areaWindow(), 0, 0), 0);
    EXPECT_STREQ(p.cell->PeekCaption(), "1");
    p.cell->isFocus(1);
    EXPECT_NE(GetFocus(), p.area()->GeZRichEdit()->GetEdit()->GetHWND()) << "no editor is lent";
}

TEST(ZPanelTableCheckElement, OnlyACaptionOfOneDrawsTheTick)
{
    TestCanvas canvas(200, 40, RGB(230, 230, 230));
    ZPanelTableCheckElement cells[3];
    const char* captions[] = {"1", "", "yes"};
    for (int i = 0; i < 3; ++i) {
        // The cells stand 62 apart, so the centre of cell i is at canvas column 40 + 62 * i.
        cells[i].Move(11 + i * 62, 11, 60, 24, 0);
        cells[i].SetDrawLeft(canvas.LeftOffset());
        cells[i].SetDrawTop(canvas.TopOffset());
        cells[i].SetCaption(captions[i]);
        cells[i].SetBottomSenBl(1);
        cells[i].SetRightSenBl(1);
    }
    int ticks[3];
    for (int i = 0; i < 3; ++i) {
        // Clearing before each cell ties the count to that cell alone. It also leaves only the
        // third one on the canvas, which is why the pixel checks after the loop add 62 * 2.
        canvas.Clear();
        cells[i].Draw(canvas.dc());
        ticks[i] = Count(canvas, kTick);
    }
    EXPECT_GT(ticks[0], 10);
    EXPECT_EQ(ticks[1], 0);
    EXPECT_EQ(ticks[2], 0) << "any other caption draws unticked";
    // The box: 16 x 16 around the centre (40, 22) of the first cell, framed in grey 2.
    EXPECT_EQ(canvas.At(40 + 62 * 2 - 8, 22), 0xE0E0E0u);
    EXPECT_EQ(canvas.At(40 + 62 * 2, 22), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(40 + 62 * 2, 34), 0u) << "the borders are the table cell's";

    canvas.Clear();
    cells[1].isEnable(0);
    for (auto& c : cells) c.Draw(canvas.dc());
    // Column 122 lies right of the middle cell's box, which ends at 102 + 8 = 110, so the sample
    // shows the cell's ground.
    EXPECT_EQ(canvas.At(40 + 62 + 20, 14), 0xEEEEEEu) << "a disabled cell is grey";
    EXPECT_TRUE(canvas.Save("ZPanelTableCheckElement"));
}

TEST(ZPanelTableCheckElement, TheFactoryNumbersTheCellAndLendsOnlyTheEditor)
{
    CheckPage p;
    EXPECT_EQ(p.cell->GetId(), 1);
    EXPECT_EQ(p.cell->GetRichZEdit(), p.area()->GeZRichEdit());
    // The check cell gets the shared rich editor like other table cells, but no drop-down list.
    EXPECT_EQ(p.cell->GetPopUp(), nullptr);
    EXPECT_NE(p.cell->GetMouseOnWrapelm(), nullptr);
    EXPECT_STREQ(p.cell->GetMyClassName(), "ZPanelTableCheckElement");
}

// ---- the reference field --------------------------------------------------------------

namespace {
// A field 100 x 20 at draw position (10, 30).
struct FieldPage : Page {
    ZPanelTableSansyoEditElement* field;
    ZPanelTableEditElement* cell;
    FieldPage()
    {
        field = panel->CreateZPanelTableSansyoEditElement(Text(""), 11, 31, 100, 20);
        cell = panel->CreateZPanelTableEditElement(Text(""), 11, 101, 100, 20);
        Open(field, cell);
    }
    // The area owns one reference edit; a field borrows it while it has the focus, so its place
    // and listener change with the focused field.
    ZSansyoEditInCanpus* edit() { return area()->GetZSansyoEdit(); }
};
}  // namespace

TEST(ZPanelTableSansyoEditElement, FocusedItLaysTheReferenceEditInsideItself)
{
    FieldPage p;
    EXPECT_EQ(p.field->GetZEdit(), p.edit());
    ASSERT_NE(p.edit()->GetHWND(), nullptr);
    EXPECT_STREQ(p.field->GetMyClassName(), "ZPanelTableSansyoEditElement");
    p.field->SetCaption("=A1");
    p.field->isFocus(1);
    // The edit leaves a border of one pixel on each side: the field starts at client (10, 30), so
    // the edit starts at (11, 31) with 100 - 2 = 98 by 20 - 2 = 18.
    RECT r = WindowRectIn(p.edit()->GetHWND(), p.areaWindow());
    EXPECT_EQ(r.left, 11);
    EXPECT_EQ(r.top, 31);
    EXPECT_EQ(r.right - r.left, 98);
    EXPECT_EQ(r.bottom - r.top, 18);
    EXPECT_EQ(GetFocus(), p.edit()->GetHWND());
    EXPECT_EQ(p.edit()->GetListenerElm(), p.field);
    EXPECT_EQ(p.field->GetPrevCaption(), nullptr) << "focusing marks no previous caption";
    EXPECT_EQ(Sequence(p.log, p.field), "L32918");
}

TEST(ZPanelTableSansyoEditElement, LosingTheFocusTellsOnceAndCollapsesTheEdit)
{
    FieldPage p;
    p.field->SetCaption("abc");
    p.field->SetSansyoEdit(p.cell);
    EXPECT_EQ(p.field->GetSansyoEdit(), p.cell);
    p.field->isFocus(1);
    // Drops the 32918 that gaining the focus sent.
    p.log.clear();
    p.field->isFocus(0);
    EXPECT_EQ(GetFocus(), p.areaWindow());
    std::string heard = Sequence(p.log, p.field);
    // The two notices joined by a space are 6 + 1 + 6 = 13 characters, so this compares the end of
    // the sequence and lets other entries come before it.
    EXPECT_EQ(heard.substr(heard.size() - 13), "L32916 P32915") << heard;
    EXPECT_EQ(heard.find("L32916"), heard.rfind("L32916")) << "one 32916, unchanged caption or not";
    RECT r = WindowRectIn(p.edit()->GetHWND(), p.areaWindow());
    // Giving up the edit shrinks it to no height and takes its listener away, so later typing
    // can't reach this field.
    EXPECT_EQ(r.bottom - r.top, 0);
    EXPECT_EQ(p.edit()->GetListenerElm(), nullptr);
    EXPECT_STREQ(p.field->PeekCaption(), "abc");
}
