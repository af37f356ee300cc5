// The grid's typed cells without a grid: what each factory leaves as changed, what a
// click asks of the cell area, how texts are cut, what drawing tells the listener, and
// the bitmap a cell keeps. Drawn on a memory DC, which also gives the gallery picture
// of every kind.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "GridTesting.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestCanvas.h"
#include "ZSharedIcons.h"
#include "ZStringList.h"
#include "ZTableXDataList.h"

using namespace gridtest;

namespace {
// A row whose cells report to a recorder shown in a test window.
struct Row {
    // The order matters on the way out: the row goes first, then the recorder its cells report to,
    // and the host window last.
    TestHost host;
    Shown<Recorder> area;
    ZTableXDataRow row;
    Row()
    {
        area.Show(host, 1);
        // Set in the constructor, so the listener is in place before a test makes its first cell.
        row.SetListenerControl(area.get());
    }
};
}  // namespace

TEST(ZTableXDataElement, FreshCellsReportNoChangeUntilTheirValueChanges)
{
    Row r;
    struct Case {
        const char* factory;
        // A borrowed pointer: the tests never delete a cell that a factory of the row returned.
        ZTableXDataElement* cell;
    };
    const std::vector<Case> cases = {
        {"CreateStrElm", r.row.CreateStrElm(1, "A", 0x8024, 0)},
        {"CreateComboElm", r.row.CreateComboElm("A", 0x8024)},
        {"CreateComboEditElm", r.row.CreateComboEditElm("A", 0x8024)},
        {"CreateCarenderElm", r.row.CreateCarenderElm("2024-03-05", 0x8024)},
        // These three left their initial value empty, so a filled grid said it had changed.
        {"CreateIconStrElm", r.row.CreateIconStrElm(1, nullptr, "A", 0x8024)},
        {"CreatePasswordElm", r.row.CreatePasswordElm(1, "secret")},
        {"CreateCheckStrElm", r.row.CreateCheckStrElm(1, "x")},
        {"CreateCheckElm", r.row.CreateCheckElm(1)},
        {"CreateBitmapElm", r.row.CreateBitmapElm()},
        {"CreatePointerElm", r.row.CreatePointerElm(nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.cell->IsUpdate(), 0) << c.factory;

    // The casts here and below are unchecked and rely on the list's order: index 0 is the text
    // cell and index 7 the plain check box. A new case belongs at the end.
    auto* text = static_cast<ZTableXDataStrElement*>(cases[0].cell);
    text->SetStr("B");
    EXPECT_EQ(text->IsUpdate(), 1);
    // IsUpdate compares the present text with the initial one instead of remembering that an edit
    // took place, so going from A to B and back counts as no change.
    text->SetStr("A");
    EXPECT_EQ(text->IsUpdate(), 0) << "edited back to its initial text";

    auto* check = static_cast<ZTableXDataCheckElement*>(cases[7].cell);
    // Both forms of ClickElm, with and without a point, turn the tick over, so one of each brings
    // the cell back to its start.
    check->ClickElm();
    EXPECT_EQ(check->IsUpdate(), 1);
    check->ClickElm(POINT{0, 0});
    EXPECT_EQ(check->IsUpdate(), 0) << "clicked twice";
}

TEST(ZTableXDataElement, AClickAsksTheCellAreaForTheEditorOfItsKind)
{
    Row r;
    RECT rect{0, 0, 100, 25};
    // A fresh memory DC has a bitmap of one pixel, which is enough here: the drawing is needed for
    // the places it records, not for its picture.
    HDC dc = CreateCompatibleDC(nullptr);
    auto* editable = r.row.CreateComboEditElm("a", 0x8024);
    editable->DrawElm(dc, &rect);  // records where its button is
    auto* combo = r.row.CreateComboElm("a", 0x8024);
    combo->DrawElm(dc, &rect);
    DeleteDC(dc);
    struct Case {
        const char* what;
        ZTableXDataElement* cell;
        POINT at;
        std::vector<int> commands;
    };
    // The cell is 100 wide, so x 93 falls on the triangle at the right and x 20 on the text. Only
    // the editable drop-down tells the two apart; the plain one opens its list from either.
    const std::vector<Case> cases = {
        {"editable drop-down on its triangle", editable, {93, 12}, {ZTABLEX_OPEN_LIST}},
        {"editable drop-down on its text", editable, {20, 12}, {ZTABLEX_EDIT_TEXT}},
        {"drop-down on its text", combo, {20, 12}, {ZTABLEX_OPEN_LIST}},
        {"drop-down on its triangle", combo, {93, 12}, {ZTABLEX_OPEN_LIST}},
        {"date", r.row.CreateCarenderElm("", 0x8024), {20, 12}, {ZTABLEX_OPEN_DATE}},
        {"text", r.row.CreateStrElm(1, "", 0x8024, 0), {20, 12}, {ZTABLEX_EDIT_TEXT}},
        {"read-only text", r.row.CreateStrElm(0, "", 0x8024, 0), {20, 12}, {}},
        {"password", r.row.CreatePasswordElm(1, "p"), {20, 12}, {ZTABLEX_EDIT_TEXT}},
        {"check box", r.row.CreateCheckElm(0), {20, 12}, {}},
    };
    for (const Case& c : cases) {
        r.area->heard.clear();
        // A click returns 1 for all of these kinds, even the read-only text and the check box,
        // which ask the area for nothing. The return value therefore does not tell whether an
        // editor opens.
        EXPECT_EQ(c.cell->ClickElm(c.at), 1) << c.what;
        EXPECT_EQ(r.area->Commands(), c.commands) << c.what;
        // Read-only texts and check boxes leave the record empty, and heard[0] may not be read
        // then. For the others the lParam must name the clicked cell, so that the area knows what
        // to edit.
        if (!r.area->heard.empty()) {
            EXPECT_EQ(r.area->heard[0].lParam, reinterpret_cast<LPARAM>(c.cell)) << c.what;
        }
    }
}

TEST(ZTableXDataElement, TextsAreCutToTheCellsLimitBetweenWholeCharacters)
{
    struct Case {
        int maxMojisu;
        const char* given;
        const char* kept;
    };
    // The limit counts bytes, not characters. In "ab漢字" the letters take 2 and 漢 brings it to 4; 字
    // would need 6, so at 5 it is dropped whole and 4 bytes remain. A limit of 0 means that none
    // is set.
    const std::vector<Case> cases = {
        {5, "abcdefgh", "abcde"},
        {5, "abcd", "abcd"},
        {5, "ab漢字", "ab漢"},  // was cut after the lead byte of 字
        {0, "abcdefgh", "abcdefgh"},
    };
    for (const Case& c : cases) {
        ZTableXDataStrElement cell;
        cell.SetMaxMojisu(c.maxMojisu);
        cell.SetStr(c.given);
        EXPECT_STREQ(cell.GetStr(), c.kept) << c.given << " at " << c.maxMojisu;
        // The uncut text is given as the initial value. If it were kept whole, "abcde" would be
        // compared with "abcdefgh" and the cell would report a change nobody made.
        cell.SetInitStr(c.given);
        EXPECT_EQ(cell.IsUpdate(), 0) << "the initial text is cut the same way";
    }
    ZTableXDataStrElement unlimited;
    unlimited.SetMaxMojisu(0);
    // Without a limit of its own the cell still stops at its fixed capacity, so 260 of the 300
    // bytes are kept.
    unlimited.SetStr(std::string(300, 'x').c_str());
    EXPECT_EQ(std::string(unlimited.GetStr()).size(), 260u) << "a cell holds 260 bytes at most";
}

TEST(ZTableXDataElement, DrawingTellsTheListenerOfAChangedValueOnce)
{
    Row r;
    RECT rect{0, 0, 100, 25};
    HDC dc = CreateCompatibleDC(nullptr);
    auto* text = r.row.CreateStrElm(1, "a", 0x8024, 0);
    // The drawing reports go to the window set here, which is the same recorder that the row
    // already uses for clicks.
    text->SetListener(r.area.hwnd());
    text->DrawElm(dc, &rect);
    EXPECT_TRUE(r.area->Commands().empty()) << "unchanged since it was made";
    text->SetStr("b");
    text->DrawElm(dc, &rect);
    // The second drawing shows the same value again and must stay silent; otherwise every repaint
    // would send another report.
    text->DrawElm(dc, &rect);
    EXPECT_EQ(r.area->Commands(), std::vector<int>{ZTABLEX_VALUE_SHOWN});
    DeleteDC(dc);
}

TEST(ZTableXDataElement, ACheckCellCopiesOnlyAnotherChecksTick)
{
    ZTableXDataCheckElement target;
    ZTableXDataCheckElement source;
    // Any tick is reduced to 0 or 1 on its way: the 5 set here arrives in the target as 1.
    source.SetChecked(5);
    target.CopyElm(&source);
    EXPECT_EQ(target.GetChecked(), 1);
    ZTableXDataStrElement text;
    target.CopyElm(&text);
    EXPECT_EQ(target.GetChecked(), 1) << "a text cell is no source of a tick";
    text.CopyElm(&source);  // other kinds take nothing
    EXPECT_STREQ(text.GetStr(), "");
}

TEST(ZTableXDataElement, ABitmapCellKeepsACopyThatOutlivesTheGivenBitmap)
{
    HDC screen = GetDC(nullptr);
    // Made from the screen's DC, because a bitmap compatible with a fresh memory DC would be
    // monochrome. The DC can be released at once, as the bitmap does not depend on it.
    HBITMAP given = CreateCompatibleBitmap(screen, 8, 6);
    ReleaseDC(nullptr, screen);
    ZTableXDataBitmapElement cell;
    cell.SetBitMap(given);
    ASSERT_NE(cell.GetBitmap(), nullptr);
    EXPECT_NE(cell.GetBitmap(), given) << "the cell's own copy, not the caller's bitmap";
    // The caller's bitmap is deleted before the cell's one is examined, so GetObjectA can succeed
    // only if the cell really has a separate copy.
    DeleteObject(given);
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(cell.GetBitmap(), sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 8);
    // Giving no bitmap empties the cell, and a null handle comes back.
    cell.SetBitMap(nullptr);
    EXPECT_EQ(cell.GetBitmap(), nullptr);
}

TEST(ZTableXDataElement, TheKindsDrawTheirFaces)
{
    // Nine rows, 26 pixels apart, fit the height of 250: the last one runs from 5 + 208 = 213 to
    // 238.
    TestCanvas canvas(480, 250);
    ZTableXDataRow row;
    // Names and cells are matched by index, so both lists need the same order and length.
    const char* names[] = {"text", "number", "icon", "drop-down", "date", "password", "check", "check+text", "bitmap"};
    std::vector<ZTableXDataElement*> cells = {
        row.CreateStrElm(1, "テキスト", 0x8024, 0),
        row.CreateStrElm(1, "12000", 0x8024, 1),
        row.CreateIconStrElm(1, GetFileIcon(), "アイコン", 0x8024),
        row.CreateComboElm("デフォルト1", 0x8024),
        row.CreateCarenderElm("2024-03-05", 0x8024),
        row.CreatePasswordElm(1, "secret"),
        row.CreateCheckElm(1),
        row.CreateCheckStrElm(1, "確認"),
        row.CreateBitmapElm(),
    };
    HDC dc = canvas.dc();
    // The texts are drawn without a background of their own, so that they leave the white cell
    // fill and the canvas around the labels as they are.
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < cells.size(); ++i) {
        RECT r{10, static_cast<LONG>(5 + 26 * i), 200, static_cast<LONG>(30 + 26 * i)};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT label{210, r.top, 470, r.bottom};
        DrawTextA(dc, names[i], -1, &label, DT_SINGLELINE | DT_VCENTER);
        // The cell gets 2 pixels less on each side, x 12 to 198. The check below rests on this
        // width of 186.
        RECT inner{r.left + 2, r.top, r.right - 2, r.bottom};
        cells[i]->DrawElm(dc, &inner);
    }
    // The check box sits in the middle of its cell and is ticked; the check with a text
    // draws the shared tick icon, which was missing (no icon could be set).
    auto* check = static_cast<ZTableXDataCheckElement*>(cells[6]);
    // The middle of the cell is 12 + 93 = 105, and the box starts 7 pixels to the left of it, at
    // 98.
    EXPECT_EQ(check->GetCheckRect().left, 12 + (186 / 2) - 7);
    auto* checkText = static_cast<ZTableXDataCheckStrElement*>(cells[7]);
    EXPECT_EQ(checkText->GetOnIcon(), GetCheckBoxCheckIcon());
    // Index 7 starts at y 5 + 26 * 7 = 187, so this is a square of 16 x 16 from y 193 to 209, set
    // 2 pixels in from the box's left edge. A missing icon would leave it entirely white.
    RECT iconArea{checkText->GetCheckRect().left + 2, 5 + 26 * 7 + 6, checkText->GetCheckRect().left + 18,
                  5 + 26 * 7 + 22};
    EXPECT_FALSE(AreaColour(dc, iconArea, RGB(255, 255, 255))) << "the icon is drawn";
    canvas.Save("ZTableXDataElement");
}
