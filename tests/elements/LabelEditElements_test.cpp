// Label and edit elements on a canvas, the formula cell's look, and formula
// recalculation over parent lists.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "Input.h"
#include "Pixels.h"
#include "Shown.h"
#include "CanvasWindow.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZEditInCanpus.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelElementList.h"
#include "ZPanelEditElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZApliElement.h"
#include "ZSharedObjects.h"
#include "ZThemeInit.h"
#include "ZSuusikiListX.h"
#include "core/ControlWindow.h"

using canvastest::Hearer;

namespace {
// The element constructors and create calls take a plain char*, so this drops the const of a
// literal. A literal's storage is read-only, so nothing may write through the returned pointer.
char* Text(const char* s) { return const_cast<char*>(s); }

// Pixels of `r` that are not white: a box's frame and text.
int Inked(HDC dc, const RECT& r)
{
    // The picture is taken once and counted in memory. The mask drops the top byte, so only the
    // colour part decides, and each comparison adds 0 or 1.
    Pixels p = Capture(dc, r);
    int n = 0;
    for (uint32_t c : p.rgb) n += (c & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

// Gives an element its rectangle by hand, because the tests that draw on a bare canvas have no
// panel to do it. The draw position comes from the canvas's offsets, apart from left and top, so
// both pairs must be set before Draw.
template <class Kind>
void Place(Kind& e, TestCanvas& canvas, int left, int top, int width, int height)
{
    e.SetLeft(left);
    e.SetTop(top);
    e.SetWidth(width);
    e.SetHeight(height);
    e.SetDrawLeft(canvas.LeftOffset());
    e.SetDrawTop(canvas.TopOffset());
}

// A canvas panel that records the commands it hears.
class Panel : public ZCanpusPanelX {
public:
    // The default constructor is what lets the fixture hold the panel as a plain Shown<Panel>
    // member. It fixes the panel at 300 by 200, so test elements have to lie inside that.
    Panel() : ZCanpusPanelX(Text("canvas"), 0, 0, 300, 200, nullptr) {}
    LRESULT OnCommand(HWND hwnd, WPARAM w, LPARAM l) override
    {
        // Only the low word is kept, so commands with the same id but different notification codes
        // count together. The id is recorded before the base class acts, so a command counts
        // whatever the base does with it.
        heard.push_back(LOWORD(w));
        return ZCanpusPanelX::OnCommand(hwnd, w, l);
    }
    int Count(int id) const
    {
        int n = 0;
        for (int h : heard) n += h == id;
        return n;
    }
    std::vector<int> heard;
};
}  // namespace

// ---- labels -----------------------------------------------------------------------------

TEST(LabelElements, ALabelShowsItsValueButNeverALoneZero)
{
    TestCanvas canvas(120, 30);
    ZPanelLabelElement label;
    Place(label, canvas, 1, 1, 100, 24);
    label.GetPenC()->SetDefCr(RGB(255, 255, 255));  // no frame: only the text inks
    RECT box{0, 0, 100, 24};
    // The check is on the text, not on the number: the caption "0" must leave the box blank, while
    // "0.0" further down, which is also zero, must ink it.
    label.SetCaption("0");
    label.Draw(canvas.dc());
    EXPECT_EQ(Inked(canvas.dc(), box), 0);
    label.SetCaption("0.0");
    label.Draw(canvas.dc());
    EXPECT_GT(Inked(canvas.dc(), box), 0);
    canvas.Save("ZPanelLabelElement");

    // The ink of the drawing before would still be counted, so the canvas is wiped before the
    // hidden label is drawn.
    canvas.Clear();
    label.isHidden(1);
    label.Draw(canvas.dc());
    EXPECT_EQ(Inked(canvas.dc(), box), 0);
    // Even a hidden label must remember the device context it was last asked to draw on.
    EXPECT_EQ(label.GetMemHDC(), canvas.dc());

    label.SelectedClear();
    EXPECT_STREQ(label.PeekCaption(), "0.0");
}

TEST(LabelElements, AReferenceControlsCaptionReplacesTheLabelsOwn)
{
    TestCanvas canvas(120, 30);
    // The label is given a pointer to this control and reads it when it draws. Declared before the
    // label, the control is destroyed after it.
    Hearer ref;
    ref.SetCaption(Text("shown"));
    ZPanelLabelElement label;
    Place(label, canvas, 1, 1, 100, 24);
    label.GetPenC()->SetDefCr(RGB(255, 255, 255));
    label.SetCaption("0");  // would draw nothing by itself
    label.SetSansyoControl(&ref);
    label.Draw(canvas.dc());
    EXPECT_GT(Inked(canvas.dc(), RECT{0, 0, 100, 24}), 0);
}

TEST(LabelElements, RowHeadersReadTheirHeadNumberAndSecondNames)
{
    struct {
        const char* caption;
        int head;
    } cases[] = {{"A", 1}, {"AB", 28}, {"ZZ", 702}, {"abc", 0}, {"12", 0}};
    // The expected numbers read the letters as base 26 with A as 1: "AB" is 1 * 26 + 2 = 28 and
    // "ZZ" is 26 * 26 + 26 = 702. Lower case and digits give 0.
    ZPanelRowHeaderLabelElement row;
    for (const auto& c : cases) {
        row.SetCaption(c.caption);
        EXPECT_EQ(row.GetHeadNum(), c.head) << c.caption;
    }
    // The initial caption has to feed the head number just as SetCaption does, and initialize must
    // take it back to 0.
    row.SetInitCaption("C");
    EXPECT_EQ(row.GetHeadNum(), 3);
    row.initialize();
    EXPECT_EQ(row.GetHeadNum(), 0);

    ZPanelRowHeaderSecondNameLabelElement named;
    EXPECT_STREQ(named.GetSecondName(), "");
    named.SetCaption("A");
    named.SetSecondName(Text("Tokyo"));
    EXPECT_STREQ(named.GetSecondName(), "Tokyo");
    named.SetCaption("B");  // a new caption clears the second name
    EXPECT_STREQ(named.GetSecondName(), "");
    // The head number follows the new caption, B being 2, although the second name was dropped.
    EXPECT_EQ(named.GetHeadNum(), 2);
}

TEST(LabelElements, ASecondNameHeaderDrawsTheNameBeforeTheCaption)
{
    TestCanvas canvas(160, 30);
    ZPanelRowHeaderSecondNameLabelElement named, plain;
    Place(named, canvas, 1, 1, 150, 24);
    named.SetCaption("A");
    named.SetSecondName(Text("Tokyo"));
    named.GetPenC()->SetDefCr(RGB(255, 255, 255));
    named.Draw(canvas.dc());
    const int withName = Inked(canvas.dc(), RECT{0, 0, 150, 24});
    canvas.Save("ZPanelRowHeaderSecondNameLabelElement");
    canvas.Clear();
    // The caption is the same "A" as before, but setting it again clears the second name, so this
    // drawing shows the caption alone.
    named.SetCaption("A");
    named.Draw(canvas.dc());
    const int alone = Inked(canvas.dc(), RECT{0, 0, 150, 24});
    EXPECT_GT(alone, 0);
    // "Tokyo (A)" has eight visible characters against one. Asking for only three times the ink
    // leaves room for differences between fonts and glyphs.
    EXPECT_GT(withName, alone * 3);  // "Tokyo (A)" against "A"
}

TEST(LabelElements, SecondNameListsOwnTheirEntries)
{
    SecondNameList list;
    // The entry belongs to the list, so the test uses the pointer only while the list lives and
    // does not delete it.
    SecondNameElement* e = list.CreateSecondNameList();
    EXPECT_EQ(list.GetCount(), 1);
    e->SetCaption(Text("A"));
    e->SetSecondName(Text("Tokyo"));
    EXPECT_STREQ(e->GetCaption(), "A");
    EXPECT_STREQ(e->GetSecondName(), "Tokyo");
    e->initialize();
    EXPECT_STREQ(e->GetCaption(), "");
}

// ---- on a canvas panel ------------------------------------------------------------------

// The area makes its shared editors when it is created, for the kinds made before: a
// test makes its elements first, then shows the panel, which shows them on the area and
// puts them in the focus list as a page does.
class OnCanvas : public testing::Test {
protected:
    // Call this once, after the test has made its elements. Before it, area and hwnd are null and
    // the fields have no editor to ask for. The steps run from the outside in: panel, then area,
    // then the elements on that area.
    void Start()
    {
        panel.Show(host, 50);
        hearer.Show(host.hwnd(), 60);
        area = panel->GetCanpusPanelArea();
        hwnd = area->GetHWND();
        int id = 1;
        // Ids are given from 1 in list order. GetNextElement returns a more general type, hence
        // the cast, which relies on the panel's list holding nothing but control elements.
        for (auto* e = panel->GetPanelElmList()->GetFirstPanelElm(); e;
             e = static_cast<ZPanelControlElement*>(e->GetNextElement())) {
            e->Show(hwnd, id++);
            area->GetFocusElmList()->AddZPanelControlWrapElement(e);
        }
        panel->AdjustControl();
        PumpMessages();
    }
    // The fields ask the real pointer where a press is (GetCursorPos), so it goes there too.
    void ClickAt(int x, int y)
    {
        // Coordinates are client coordinates of the area. The real pointer moves first, then the
        // hover and the click are sent, and pumping lets the posted messages finish before the
        // test checks anything.
        input::MovePointer(hwnd, x, y);
        input::Hover(hwnd, x, y);
        input::Click(hwnd, x, y);
        PumpMessages();
    }
    // Members are destroyed in reverse order, so the host window, declared first, outlives the
    // panel and the hearer shown on it.
    TestHost host{400, 300};
    Shown<Panel> panel;
    Hearer hearer;
    ZCanpusPanelXArea* area = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(OnCanvas, HeaderClicksReportTheirNotices)
{
    ZPanelColumnHeaderLabelElement* column =
        panel->CreateZPanelColumnHeaderLabelElement(Text("A"), 10, 10, 60, 20);
    Start();
    EXPECT_STREQ(column->GetMyClassName(), "ZPanelColumnHeaderLabelElement");
    column->SetListener(&hearer);
    column->isEnable(0);
    // The handler is called directly, so neither message routing nor the pointer's position plays
    // a part in the menu notice.
    column->OnRButtonUp(hwnd, 0, 0);
    EXPECT_EQ(panel->Count(ZELEMENT_HEADER_MENU), 1);  // even when disabled

    // The left release counts only strictly inside, enabled, with a listener.
    POINT inside{10 + 30 - 1, 10 + 10 - 1};
    // The point is the column's middle, (39, 19): left 10 plus half of 60, less the drawing offset
    // of 1, and the same downwards. The release looks at the real pointer, so the point is turned
    // into screen coordinates and the pointer is put there.
    ClientToScreen(hwnd, &inside);
    SetCursorPos(inside.x, inside.y);
    column->OnLButtonUp(hwnd, 0, 0);
    EXPECT_EQ(hearer.Count(ZELEMENT_EDIT_BEGINS), 0);
    column->isEnable(1);
    column->OnLButtonUp(hwnd, 0, 0);
    EXPECT_EQ(hearer.Count(ZELEMENT_EDIT_BEGINS), 1);
    // With the offset the column starts at x = 9, which is this point. Strictly inside leaves the
    // edge out, so the count must stay at 1.
    POINT edge{10 - 1, 10 + 10 - 1};  // the left edge, after the offset of 1
    ClientToScreen(hwnd, &edge);
    SetCursorPos(edge.x, edge.y);
    column->OnLButtonUp(hwnd, 0, 0);
    EXPECT_EQ(hearer.Count(ZELEMENT_EDIT_BEGINS), 1);
}

TEST_F(OnCanvas, TypingIntoAFieldSetsItsCaptionAndReportsOneChange)
{
    ZPanelEditElement* field = panel->CreateZPanelEditElement(Text(""), 10, 10, 100, 22);
    ZPanelEditElement* other = panel->CreateZPanelEditElement(Text("x"), 10, 50, 100, 22);
    // Both fields report to the same hearer, so its counts below are totals over the two of them.
    field->SetListener(&hearer);
    other->SetListener(&hearer);
    Start();
    ASSERT_NE(field->GetZEdit(), nullptr);
    ASSERT_NE(field->GetZEdit()->GetHWND(), nullptr);

    // The first field covers y from 10 to 32 and the second from 50 to 72, so y = 18 and y = 58
    // hit one each.
    ClickAt(40, 18);
    EXPECT_EQ(hearer.Count(ZELEMENT_EDIT_BEGINS), 1);
    EXPECT_EQ(GetFocus(), field->GetZEdit()->GetHWND());
    // The text goes to whatever window has the focus, which the check above has just shown to be
    // the field's editor.
    input::Char(GetFocus(), "abc");
    PumpMessages();
    ClickAt(40, 58);  // into the other field
    EXPECT_STREQ(field->PeekCaption(), "abc");
    // Three characters were typed, yet one change is expected, seen once the focus has gone to the
    // other field.
    EXPECT_EQ(hearer.Count(ZELEMENT_VALUE_CHANGED), 1);
    EXPECT_GE(panel->Count(ZELEMENT_FOCUS_MOVED), 1);

    // Leaving a field unchanged reports no change.
    ClickAt(40, 18);
    ClickAt(40, 58);
    // The count is still the 1 from the typing, so neither of the two visits added to it.
    EXPECT_EQ(hearer.Count(ZELEMENT_VALUE_CHANGED), 1);
    EXPECT_STREQ(other->PeekCaption(), "x");
}

namespace {
// A window procedure has no place for a test's own state, so the counter and the replaced
// procedure are globals.
int g_imeChars = 0;
WNDPROC g_editProc = nullptr;
LRESULT CALLBACK CountImeChars(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_IME_CHAR) ++g_imeChars;
    // Everything is passed on, counted or not, so the editor behaves as usual. The stored value
    // may be a handle and not a real address, which is why it goes through CallWindowProcA and is
    // not called directly.
    return CallWindowProcA(g_editProc, h, m, w, l);
}
}  // namespace

TEST_F(OnCanvas, AComposedCharacterReachesTheEditorOnce)
{
    ZPanelEditElement* field = panel->CreateZPanelEditElement(Text(""), 10, 10, 100, 22);
    Start();
    HWND edit = field->GetZEdit()->GetHWND();
    // The counter outlives a single run of the test, so it starts from zero here.
    g_imeChars = 0;
    g_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountImeChars)));
    // What the canvas hears for one composed character: the result, then its WM_IME_CHAR.
    field->OnIMEComposition(hwnd, 0x82A0, GCS_RESULTSTR);
    // Either of the two handlers could forward the character to the editor. The count of 1 below
    // shows that together they do it once.
    field->OnIMEChar(hwnd, 0x82A0, 1);
    // The editor gets its own procedure back before the fixture takes the windows down, and before
    // a failed check could matter.
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_editProc));
    EXPECT_EQ(g_imeChars, 1);
}

TEST_F(OnCanvas, TheEditorTakesTheFieldsPlaceLessOnePixel)
{
    // The editor loses one pixel on each side: 100 gives 98 and 2 gives 0. A width of 1 is the
    // exception, where 2 is expected.
    struct {
        int width, editWidth;
    } cases[] = {{100, 98}, {1, 2}, {2, 0}};
    // All fields are made before Start, because the editors are made there for the kinds that
    // already exist.
    std::vector<ZPanelEditElement*> fields;
    for (const auto& c : cases)
        fields.push_back(panel->CreateZPanelEditElement(Text(""), 20, 30, c.width, 22));
    Start();
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& c = cases[i];
        ZPanelEditElement* field = fields[i];
        // Giving the field the focus is what puts the editor in its place, so the window is
        // measured only after this and after pumping.
        field->isFocus(1);
        PumpMessages();
        RECT r{};
        GetWindowRect(field->GetZEdit()->GetHWND(), &r);
        EXPECT_EQ(r.right - r.left, c.editWidth) << c.width;
        // The focus is given back before the next field takes it, since the fields share their
        // editor.
        field->isFocus(0);
    }
}

TEST(EditElements, AnIdleFieldShowsItsDisplayValueOrThePlaceholder)
{
    TestCanvas canvas(120, 30);
    ZPanelEditElement field;
    Place(field, canvas, 1, 1, 100, 24);
    // Frame and pen are made white, and the inner rectangle leaves out the border as well, so only
    // text can count as ink.
    field.GetFuchiC()->SetDefCr(RGB(255, 255, 255));
    field.GetPenC()->SetDefCr(RGB(255, 255, 255));
    RECT inner{2, 2, 98, 22};
    field.SetCaption("0");
    field.Draw(canvas.dc());
    EXPECT_EQ(Inked(canvas.dc(), inner), 0);
    // The caption is still "0", which draws nothing, so any ink now comes from the placeholder.
    field.SetInitLabel("name");
    field.Draw(canvas.dc());
    EXPECT_GT(Inked(canvas.dc(), inner), 0);
    canvas.Save("ZPanelEditElement");

    // The shown value and the stored caption are separate: with this format "3.10" is shown as
    // "3.1", while PeekCaption still gives the text as it was set.
    field.SetValueFormat("%.2f");
    field.SetCaption("3.10");
    EXPECT_STREQ(field.GetElementStrValue(), "3.1");
    EXPECT_STREQ(field.PeekCaption(), "3.10");
}

TEST(EditElements, APasswordFieldIsMaskedUntilViewed)
{
    TestCanvas canvas(120, 30);
    ZPanelPassEditElement field;
    Place(field, canvas, 1, 1, 100, 24);
    field.SetCaption("secret");
    field.Draw(canvas.dc());
    // The masked look is kept as pixels and compared with the viewed one. This proves that the two
    // differ, not which characters are drawn.
    Pixels masked = Capture(canvas.dc(), RECT{0, 0, 100, 24});
    canvas.Save("ZPanelPassEditElement");
    field.SetViewPass(1);
    field.Draw(canvas.dc());
    Pixels plain = Capture(canvas.dc(), RECT{0, 0, 100, 24});
    EXPECT_NE(masked.rgb, plain.rgb);
}

// ---- the formula cell -------------------------------------------------------------------

TEST(FormulaCell, DecimalPlacesClampAndInitializeResetsTheLook)
{
    ZPanelSuusikiEditElement cell;
    // The places are held between -1 and 8: 12 is cut to 8 and -5 is raised to -1, while both
    // limits pass unchanged. The value -1 is also what initialize restores.
    struct {
        int set, stored;
    } cases[] = {{12, 8}, {-5, -1}, {3, 3}, {8, 8}, {-1, -1}};
    for (const auto& c : cases) {
        cell.SetKanmaIchi(c.set);
        EXPECT_EQ(cell.GetKanmaIchi(), c.stored) << c.set;
    }
    // Each setting is moved away from its starting value first, so that the checks after
    // initialize can tell a real reset from a value that was never changed.
    cell.SetYenBl(1);
    cell.SetKanmaBl(1);
    cell.GetBackGroundC()->SetDefCr(RGB(1, 2, 3));
    cell.isEnable(0);
    cell.Move(5, 6, 7, 8, 0);
    cell.SetCaption("=A1");
    cell.initialize();
    EXPECT_EQ(cell.GetYenBl(), 0);
    EXPECT_EQ(cell.GetKanmaBl(), 0);
    EXPECT_EQ(cell.GetKanmaIchi(), -1);
    EXPECT_EQ(cell.GetBackGroundC()->GetDefCr(), 0xFFFFFFu);
    EXPECT_EQ(cell.isEnable(), 1);
    EXPECT_EQ(cell.GetWidth(), 0);
    EXPECT_STREQ(cell.PeekCaption(), "");
}

TEST(FormulaCell, AZeroCellDrawsAnEmptyBoxAndCurrencyShowsTheSign)
{
    TestCanvas canvas(120, 30);
    ZPanelSuusikiEditElement cell;
    Place(cell, canvas, 1, 1, 100, 24);
    cell.GetFuchiC()->SetDefCr(RGB(255, 255, 255));
    cell.GetPenC()->SetDefCr(RGB(255, 255, 255));
    cell.SetCaption("0");
    cell.Draw(canvas.dc());
    EXPECT_EQ(Inked(canvas.dc(), RECT{2, 2, 98, 22}), 0);
    // Two places round 1234.5678 to 1234.57, and the thousands flag then groups it as 1,234.57.
    cell.SetCaption("1234.5678");
    cell.SetKanmaIchi(2);
    cell.SetKanmaBl(1);
    EXPECT_STREQ(cell.GetElementStrValue(), "1,234.57");
    cell.SetYenBl(1);
    // The literal holds a single backslash, the byte that Japanese code pages show as the yen
    // sign.
    EXPECT_STREQ(cell.GetElementStrValue(), "\\1,234.57");
    cell.Draw(canvas.dc());
    EXPECT_GT(Inked(canvas.dc(), RECT{2, 2, 98, 22}), 0);
    canvas.Save("ZPanelSuusikiEditElement");
}

// ---- recalculation ----------------------------------------------------------------------

namespace {
// Elements whose formulas are built from tokens: references by name, numbers and signs.
struct Sheet {
    // Formulas hold pointers to the elements they refer to. Keeping all four in one struct makes
    // them live and die together.
    ZPanelControlElement a, b, c, d;
    void Formula(ZPanelControlElement& e, std::vector<ZPanelControlElement*> refs)
    {
        for (ZPanelControlElement* r : refs) e.GetSuusikiList()->CreateZPanelControlElm(r);
    }
};
}  // namespace

TEST(Recalculation, TwoReferencesAddUpInTheElementsResultForm)
{
    // With neither flag the sum has six decimals. With kiriage 1.2 + 2 = 3.2 goes up to 4, but an
    // exact 3 stays 3. With sisyagonyu 3.5 becomes 4. An empty caption counts as zero. A zero sum
    // is empty in the plain form and "0" with sisyagonyu. The last two sums, 1.8e19, pass the
    // signed 64-bit limit of about 9.22e18.
    struct {
        const char* a;
        const char* b;
        int kiriage, sisyagonyu;
        const char* result;
    } cases[] = {
        {"1.5", "2", 0, 0, "3.500000"}, {"1.5", "2", 0, 1, "4"}, {"1.2", "2", 1, 0, "4"},
        {"1", "2", 1, 0, "3"},          {"", "2", 0, 0, "2.000000"}, {"0", "0", 0, 0, ""},
        {"0", "0", 0, 1, "0"},          {"x", "y", 0, 0, "error"},
        // The rounded forms hold 64-bit values, and give "error" beyond them.
        {"2147483647", "1", 0, 1, "2147483648"},    {"2147483647", "0.5", 1, 0, "2147483648"},
        {"-3000000000", "0", 0, 1, "-2999999999"},  {"-3000000000", "-0.2", 1, 0, "-2999999999"},
        {"4000000000", "0.6", 1, 0, "4000000001"},
        {"9000000000000000000", "9000000000000000000", 0, 1, "error"},
        {"9000000000000000000", "9000000000000000000", 1, 0, "error"},
    };
    for (const auto& c : cases) {
        // A new sheet for each case, so that no formula, flag or caption carries over to the next.
        Sheet s;
        s.a.SetCaption(c.a);
        s.b.SetCaption(c.b);
        s.c.GetSuusikiList()->CreateZPanelControlElm(&s.a);
        s.c.GetSuusikiList()->CreateFugouElm("+");
        s.c.GetSuusikiList()->CreateZPanelControlElm(&s.b);
        s.c.SetKiriage_intBl(c.kiriage);
        s.c.SetSisyagonyu_intBl(c.sisyagonyu);
        // Null means that no list of changed elements is wanted; the result is read from the
        // element's own caption.
        s.c.SuushikiKeisan(nullptr);
        EXPECT_STREQ(s.c.PeekCaption(), c.result) << c.a << "+" << c.b;
    }
}

TEST(Recalculation, BracketsAndSingleReferences)
{
    Sheet s;
    ZSuusikiListX* f = s.a.GetSuusikiList();
    // The tokens are appended in reading order and spell (1+2)*3. Ignoring the brackets would give
    // 7, so 9 shows that they are honoured.
    f->CreateFugouElm("(");
    f->CreateSuujiElm("1");
    f->CreateFugouElm("+");
    f->CreateSuujiElm("2");
    f->CreateFugouElm(")");
    f->CreateFugouElm("*");
    f->CreateSuujiElm("3");
    s.a.SuushikiKeisan(nullptr);
    EXPECT_STREQ(s.a.PeekCaption(), "9.000000");

    // A formula that is one reference alone hands the text over as it is, whereas text inside a
    // sum gives "error".
    s.b.SetCaption("Tokyo");
    s.c.GetSuusikiList()->CreateZPanelControlElm(&s.b);
    s.c.SuushikiKeisan(nullptr);
    EXPECT_STREQ(s.c.PeekCaption(), "Tokyo");
}

TEST(Recalculation, DependentsFollowAndNamedOnesAreListed)
{
    Sheet s;
    s.a.SetCaption("keep");
    s.a.SuushikiKeisan(nullptr);  // no formula: nothing changes
    EXPECT_STREQ(s.a.PeekCaption(), "keep");

    s.a.SetCaption("2");
    s.b.GetSuusikiList()->CreateZPanelControlElm(&s.a);  // b = a
    s.c.GetSuusikiList()->CreateZPanelControlElm(&s.b);  // c = b + a
    s.c.GetSuusikiList()->CreateFugouElm("+");
    s.c.GetSuusikiList()->CreateZPanelControlElm(&s.a);
    // Of the four elements only c gets a name, which is why the list of changed ones is expected
    // to hold exactly one entry.
    s.c.SetKoumokuName("total");
    s.a.SetCaption("5");
    // b is set by hand to what its formula would give. The recalculation starts at b and has to go
    // on to c, where 5 + 5 gives 10.
    s.b.SetCaption("5");
    ZPanelControlWrapList changed;
    s.b.SuushikiKeisan(&changed);
    EXPECT_STREQ(s.c.PeekCaption(), "10.000000");
    EXPECT_EQ(changed.GetCount(), 1);
}

TEST(Recalculation, AReferenceCycleEndsInError)
{
    Sheet s;
    s.a.SetCaption("1");
    // With b = a + 1 and a = b + 1, each is a dependent of the other, so following dependents
    // without a stop would never end.
    s.b.GetSuusikiList()->CreateZPanelControlElm(&s.a);  // b = a + 1
    s.b.GetSuusikiList()->CreateFugouElm("+");
    s.b.GetSuusikiList()->CreateSuujiElm("1");
    s.a.GetSuusikiList()->CreateZPanelControlElm(&s.b);  // a = b + 1: a cycle
    s.a.GetSuusikiList()->CreateFugouElm("+");
    s.a.GetSuusikiList()->CreateSuujiElm("1");
    s.b.SuushikiKeisan(nullptr);  // must return
    EXPECT_STREQ(s.b.PeekCaption(), "error");
}

// ---- theme ------------------------------------------------------------------------------

TEST(LabelEditTheme, LabelsTakeThePanelColourAndEditsTheThemeFrame)
{
    ZApliElement apli;
    // The two theme colours are set on the class, not on the local apli object, so they are shared
    // state that outlives this test. The panel colour belongs to the object.
    ZApliElement::SetApliThema1Cr(0x112233);
    ZApliElement::SetApliThema2Cr(0x445566);
    apli.SetPanelCr(0x778899);
    ZPanelLabelElement label;
    InitLabelElmPanel(&apli, &label);
    EXPECT_EQ(label.GetFontable()->GetFormat(), 0x8026u);
    EXPECT_EQ(label.GetBackGroundC()->GetDefCr(), 0x778899u);
    EXPECT_EQ(label.GetPenC()->GetDefCr(), GetGray4Cr());
    EXPECT_EQ(label.GetFontable()->GetFontSize(), 9);

    ZPanelMultiLineEditElement edit;
    InitMultiLineEditElm(&apli, &edit);
    EXPECT_EQ(edit.GetPenC()->GetDefCr(), GetGray2Cr());
    // The first theme colour marks the frame both under the pointer and with the focus, the second
    // fills the background of the focused field, and the frame at rest stays grey.
    EXPECT_EQ(edit.GetPenC()->GetOverCr(), 0x112233u);
    EXPECT_EQ(edit.GetPenC()->GetFocusCr(), 0x112233u);
    EXPECT_EQ(edit.GetBackGroundC()->GetFocusCr(), 0x445566u);
    EXPECT_EQ(edit.GetFontable()->GetFormat(), 0x2010u);
    EXPECT_EQ(edit.GetFontable()->GetLeftIndent(), 2);
}

TEST_F(OnCanvas, AnExpandingMultiLineFieldGrowsItsEditorToTheText)
{
    // A Windows edit control breaks lines at a carriage return and line feed pair, so a bare \n
    // would not give ten lines.
    std::string tenLines;
    for (int i = 0; i < 10; ++i) tenLines += "line\r\n";
    ZPanelMultiLineEditElement* grows =
        panel->CreateZPanelMultiLineEditElement(Text(tenLines.c_str()), 10, 10, 120, 40);
    ZPanelMultiLineEditElement* keeps =
        panel->CreateZPanelMultiLineEditElement(Text(tenLines.c_str()), 10, 60, 120, 40);
    // The two fields have the same text and size and differ in this flag and the format, so the
    // field without the flag serves as the control.
    grows->SetExpandEdit(1);
    grows->GetFontable()->SetFormat(DT_EDITCONTROL | DT_WORDBREAK);  // as the theme gives it
    Start();
    ASSERT_NE(grows->GetZEdit(), nullptr);
    // One editor serves both multi-line fields. The handle taken here is therefore also the one
    // measured when the second field has the focus.
    HWND editor = grows->GetZEdit()->GetHWND();
    ASSERT_NE(editor, nullptr);
    RECT r{};
    grows->isFocus(1);
    PumpMessages();
    GetWindowRect(editor, &r);
    EXPECT_GT(r.bottom - r.top, 40);
    grows->isFocus(0);
    keeps->isFocus(1);
    PumpMessages();
    GetWindowRect(editor, &r);
    // Without the flag the editor takes the field's size less one pixel on each side, 40 - 2 = 38
    // and 120 - 2 = 118, although the ten lines do not fit.
    EXPECT_EQ(r.bottom - r.top, 38);
    EXPECT_EQ(r.right - r.left, 118);
    keeps->isFocus(0);
}

TEST(Recalculation, AnExpressionLongerThanItsTextIsAnError)
{
    // 4,098 ones and their 4,097 signs fill the 8,195 bytes of the expression text
    // exactly; one more term does not fit, and the sum of the part that did is no value.
    for (int terms : {4098, 4099}) {
        Sheet s;
        ZSuusikiListX* f = s.a.GetSuusikiList();
        for (int i = 0; i < terms; ++i) {
            // The sign goes before each term but the first, so n terms make n - 1 signs: 4,098 +
            // 4,097 = 8,195 bytes, and one more term would need 8,197.
            if (i > 0) f->CreateFugouElm("+");
            f->CreateSuujiElm("1");
        }
        s.a.SuushikiKeisan(nullptr);
        EXPECT_STREQ(s.a.PeekCaption(), terms == 4098 ? "4098.000000" : "error") << terms;
    }
}

TEST(Recalculation, ASignBeforeABracketNegatesItsValue)
{
    // The first case is -(0-5) = 5. The second is -(1-3)*2 = 4, where the minus applies to the
    // bracket and the product follows.
    struct {
        std::vector<const char*> tokens;
        const char* result;
    } cases[] = {
        {{"-", "(", "0", "-", "5", ")"}, "5.000000"},
        {{"-", "(", "1", "-", "3", ")", "*", "2"}, "4.000000"},
        {{"(", "1", ")", "(", "2", ")"}, "error"},  // two operands side by side
    };
    for (const auto& c : cases) {
        Sheet s;
        for (const char* t : c.tokens) {
            // Only the first character decides, so a number token must not carry its own minus:
            // "-5" would be added as a sign. An empty token would too, because strchr also finds
            // the terminating null.
            if (std::strchr("()+-*/", t[0]))
                s.a.GetSuusikiList()->CreateFugouElm(t);
            else
                s.a.GetSuusikiList()->CreateSuujiElm(t);
        }
        s.a.SuushikiKeisan(nullptr);
        EXPECT_STREQ(s.a.PeekCaption(), c.result) << c.tokens.size();
    }
}
