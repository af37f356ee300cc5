// The data set's print preview as a real dialog: its first state, the sheet's paper and
// margins, the page control, the zoom, orientation and paper choices, the settings saved
// after the question and read by the next dialog, printing to the test prefix's printer,
// and the creator that builds it.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <winspool.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FilePrinter.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZButton.h"
#include "ZComboBox.h"
#include "ZDataSet.h"
#include "ZDataSetFile.h"
#include "ZEdit.h"
#include "ZIconButtonX.h"
#include "ZMenuBar.h"
#include "ZPrintPreviewDialog.h"
#include "ZSharedObjects.h"
#include "ZStatusBar.h"
#include "ZScrollablePanelX.h"
#include "ZScrollControl.h"
#include "core/GdiScopes.h"
#include "imaging/PaperGeometry.h"

namespace {
// The cast only drops const for parameters declared char*; a callee that wrote through the pointer
// would be writing into a string literal.
char* Text(const char* s) { return const_cast<char*>(s); }

// Reads at most 255 characters; the zeroed buffer gives an empty string when the window has no
// text.
std::string WindowText(HWND h)
{
    char text[256] = "";
    GetWindowTextA(h, text, sizeof text);
    return text;
}

// The caller picks the resolution of the axis being measured, so expected widths and heights stay
// right on a screen whose two resolutions differ.
int Px(int mm, int dpi) { return paper::MmToPixels(mm, dpi, GetINCHI()); }

// A table of `rows` rows with a code and a name column.
void Fill(ZDataSet& set, int rows)
{
    // Two rows give the header, then "1000,銘柄0" and "1001,銘柄1"; zero rows leave the header alone.
    std::string text = "コード,銘柄\r\n";
    for (int i = 0; i < rows; ++i) text += std::to_string(1000 + i) + ",銘柄" + std::to_string(i) + "\r\n";
    ZDataSetTxtFile loader(&set);
    // The separator matches the commas written above and is set before the text is handed over.
    loader.SetKugiri(',');
    loader.SetTxtData(const_cast<char*>(text.c_str()));
}

// Picks an item of a labelled list as the user does: the native list changes its
// selection and tells the labelled control.
void Choose(ZComboControl* list, int row)
{
    HWND native = list->GetComboBox()->GetHWND();
    SendMessageA(native, CB_SETCURSEL, row, 0);
    // CB_SETCURSEL does not send CBN_SELCHANGE to the parent, so without this message the list
    // would show the new row while the preview kept its old state.
    SendMessageA(list->GetHWND(), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(list->GetComboBox()->GetId()), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(native));
    PumpMessages();
}

// Open may be called again within a test to replace the dialog, which is how saved settings are
// read back. Everything the dialog depends on lives in the fixture next to it.
class PreviewTest : public testing::Test {
protected:
    // A dialog whose settings file lies in the test's own folder (`settings`, none yet
    // unless a test saved there).
    void Open(ZDataSet* set)
    {
        // The old window is destroyed and its messages are drained while the object still exists;
        // only then is the object released. IsWindow covers a window that has already gone.
        if (dialog && IsWindow(dialog->GetHWND())) DestroyWindow(dialog->GetHWND());
        PumpMessages();
        dialog.reset();
        // Modal calls recorded for an earlier dialog are dropped, so the recorder holds only what
        // happens from this Open on.
        ModalRecorder::Clear();
        dialog = std::make_unique<ZPrintPreviewDialog>(Text("株価一覧"), 0, 0, 760, 560, host.hwnd(), set);
        // The path goes in after construction but before Show and UpDate, so it is in place before
        // the dialog first appears. An empty `settings` leaves the path empty, and more than 255
        // bytes would be cut.
        snprintf(dialog->GetSettingPath(), 256, "%s", settings.c_str());
        dialog->Show(host.hwnd(), 500);
        PumpMessages();
        dialog->UpDate();
        PumpMessages();
    }
    // The handler installed by a printing test captures a pointer to a local of that test, so it
    // must not stay installed for the next one.
    void TearDown() override { ModalRecorder::Handler(nullptr); }
    PreviewPaper* Sheet() { return dialog->GetBackdrop()->GetPaper(); }
    PageControl* Pages() { return dialog->GetPageControl(); }

    // Members are destroyed in reverse order, so the dialog goes first, while its host window and
    // folder still exist. `settings` is built from `dir` and must stay declared after it.
    TestHost host{200, 100};
    TempDir dir{"preview"};
    std::string settings = dir.File("settings.dat");
    std::unique_ptr<ZPrintPreviewDialog> dialog;
};
}  // namespace

TEST_F(PreviewTest, ANewDialogShowsAnA4PortraitSheetAtThreeQuarters)
{
    Open(nullptr);
    EXPECT_EQ(Sheet()->GetPaperSize(), std::string("A4"));
    EXPECT_EQ(Sheet()->IsVertical(), 1);
    EXPECT_EQ(Sheet()->GetScale(), 0.75f);
    // The default margin is 10 mm on each checked side, converted with that side's own resolution.
    EXPECT_EQ(Sheet()->GetLeftMargin(), Px(10, GetLogPixelX()));
    EXPECT_EQ(Sheet()->GetTopMargin(), Px(10, GetLogPixelY()));
    EXPECT_EQ(dialog->GetDateCheck()->GetValue(), 1);
    EXPECT_EQ(dialog->GetPageCheck()->GetValue(), 1);
    EXPECT_EQ(dialog->GetPrintDate(), 1);
    EXPECT_EQ(dialog->GetPrintPageNumber(), 1);
    EXPECT_EQ(WindowText(Pages()->GetNowEdit()->GetHWND()), "1");
    EXPECT_EQ(WindowText(Pages()->GetLastEdit()->GetHWND()), "500") << "no data set: nothing counted";
    EXPECT_EQ(dialog->GetDirection()->GetSelectRadio(), dialog->GetDirection()->GetVerticalRadio());
    RECT sheet;
    GetClientRect(Sheet()->GetHWND(), &sheet);
    // The cast cuts the fraction instead of rounding: 793 pixels at 0.75 is 594.75 and counts as
    // 594.
    EXPECT_EQ(sheet.right, static_cast<int>(Px(210, GetLogPixelX()) * 0.75f));
    EXPECT_EQ(sheet.bottom, static_cast<int>(Px(297, GetLogPixelY()) * 0.75f));
    // Pins the length of the settings list and its two ends; the eight controls between them are
    // not checked here.
    EXPECT_EQ(dialog->GetSettingCount(), 10);
    EXPECT_EQ(dialog->GetSettingControls()[0], dialog->GetDirection()->GetVerticalRadio());
    EXPECT_EQ(dialog->GetSettingControls()[9], dialog->GetPageCheck());
}

TEST(PreviewPaper, PaperAndMarginsInScreenPixels)
{
    const int x = GetLogPixelX(), y = GetLogPixelY();
    // Landscape swaps the finished portrait pixels and does not convert again, so A4 on its side
    // is 297 mm at the vertical resolution wide and 210 mm at the horizontal resolution high.
    // "Letter" is not a known name and gives 0 by 0.
    const struct {
        const char* paper;
        int vertical;
        int width, height;
    } cases[] = {
        {"A4", 1, Px(210, x), Px(297, y)}, {"A4", 0, Px(297, y), Px(210, x)},
        {"A3", 1, Px(297, x), Px(420, y)}, {"B5", 0, Px(257, y), Px(182, x)},
        {"B4", 1, Px(257, x), Px(364, y)}, {"Letter", 1, 0, 0},
    };
    for (const auto& c : cases) {
        // A fresh sheet per case keeps the size of one case from carrying over into the next,
        // which matters most for the unknown name.
        PreviewPaper sheet(Text(""), 0, 0, 0, 0);
        sheet.SetPaperSize(c.paper);
        sheet.IsVertical(c.vertical);
        EXPECT_EQ(sheet.GetPaperWidth(), c.width) << c.paper << c.vertical;
        EXPECT_EQ(sheet.GetPaperHeight(), c.height) << c.paper << c.vertical;
    }
    PreviewPaper sheet(Text(""), 0, 0, 0, 0);
    // Margins are chosen by label: 狭い is 3 mm and 広い is 15 mm. A label that is neither gives 0,
    // not the 10 mm a new dialog starts with.
    sheet.SetLeftMargin("狭い");
    sheet.SetRightMargin("広い");
    sheet.SetTopMargin("広い");
    sheet.SetBottomMargin("どれでもない");
    EXPECT_EQ(sheet.GetLeftMargin(), Px(3, x));
    EXPECT_EQ(sheet.GetRightMargin(), Px(15, x));
    EXPECT_EQ(sheet.GetTopMargin(), Px(15, y));
    EXPECT_EQ(sheet.GetBottomMargin(), 0);
}

TEST_F(PreviewTest, PageButtonsStopAtTheEndsAndNoticesGoOutOnlyOnChange)
{
    Open(nullptr);
    TestHost listener;
    Pages()->SetListener(nullptr);
    // The page control reports to a recording window instead of the dialog.
    struct Recorder : ZControl {
        using ZControl::ZControl;
        void Show(HWND, int) override {}
    } recorder(Text(""), 0, 0, 0, 0);
    // The recorder has no window of its own; it borrows the listener's handle, so notices sent to
    // it land in the TestHost that counts them.
    recorder.SetHWND(listener.hwnd());
    Pages()->SetListener(&recorder);
    // Sends the click notification straight to the page control, so the result is ready on return
    // and neither mouse nor focus is involved.
    auto press = [&](ZIconButton* b) {
        SendMessageA(Pages()->GetHWND(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(b->GetId()), BN_CLICKED),
                     reinterpret_cast<LPARAM>(b->GetHWND()));
    };
    // Counts every WM_COMMAND since the listener was created, so the expected numbers below add up
    // and are not per press.
    auto notices = [&] { return listener.received(WM_COMMAND).size(); };
    HWND now = Pages()->GetNowEdit()->GetHWND();

    press(Pages()->GetLastButton());
    EXPECT_EQ(WindowText(now), "500");
    EXPECT_EQ(notices(), 1u);
    // WM_COMMAND carries the notification code in the high word of wParam; the page control uses
    // 512 for a page change.
    EXPECT_EQ(HIWORD(listener.received(WM_COMMAND)[0].wParam), 512);
    press(Pages()->GetNextButton());
    EXPECT_EQ(WindowText(now), "500") << "next on the last page keeps it";
    EXPECT_EQ(notices(), 1u) << "no change, no notice";
    press(Pages()->GetPrevButton());
    EXPECT_EQ(WindowText(now), "499");
    // Going from 499 to 1 is the third change; the press after it is already on the first page and
    // adds no notice, so the total stays at 3.
    press(Pages()->GetTopButton());
    press(Pages()->GetPrevButton());
    EXPECT_EQ(WindowText(now), "1");
    EXPECT_EQ(notices(), 3u);

    SetWindowTextA(now, "0");
    // This case sends the focus-loss notice by hand, while the next one really moves the focus and
    // lets the edit control send it.
    SendMessageA(Pages()->GetHWND(), WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(Pages()->GetNowEdit()->GetId()), EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(now));
    EXPECT_EQ(WindowText(now), "1") << "0 typed and left becomes 1";
    // "0712" reads as 712, which is above the last page 500 and so becomes 500.
    SetWindowTextA(now, "0712");
    SetFocus(now);
    SetFocus(dialog->GetHWND());
    PumpMessages();
    EXPECT_EQ(WindowText(now), "500") << "leading zeros cut, then clamped to the count";
}

TEST_F(PreviewTest, ZoomPaperAndOrientationResizeTheSheet)
{
    ZDataSet set;
    Fill(set, 5);
    Open(&set);
    auto sheetSize = [&] {
        RECT r;
        GetClientRect(Sheet()->GetHWND(), &r);
        return SIZE{r.right, r.bottom};
    };
    // Both zoom entries are measured from the initial 0.75, not from the current scale: 0.75 +
    // 0.25 gives 1.0, and choosing the reduction at 1.0 gives 0.5, not 0.75.
    Choose(dialog->GetDisplayList(), 1);  // 拡大+25％
    EXPECT_EQ(Sheet()->GetScale(), 1.0f);
    EXPECT_EQ(sheetSize().cx, Px(210, GetLogPixelX()));
    Choose(dialog->GetDisplayList(), 2);  // 縮小-25％
    EXPECT_EQ(Sheet()->GetScale(), 0.5f);
    Choose(dialog->GetDisplayList(), 2);
    EXPECT_EQ(Sheet()->GetScale(), 0.5f) << "a fixed factor, not a step";

    Choose(dialog->GetPaperList(), 2);  // B5
    // A real click on the radio, near its left edge, so the whole path from input to resized sheet
    // is exercised.
    input::Click(dialog->GetDirection()->GetHorizonRadio()->GetHWND(), 5, 10);
    PumpMessages();
    EXPECT_EQ(Sheet()->IsVertical(), 0);
    EXPECT_EQ(Sheet()->GetPaperWidth(), Px(257, GetLogPixelY()));
    EXPECT_EQ(Sheet()->GetPaperHeight(), Px(182, GetLogPixelX()));
    EXPECT_EQ(sheetSize().cx, static_cast<int>(Px(257, GetLogPixelY()) * 0.5f));
    input::Click(dialog->GetDirection()->GetVerticalRadio()->GetHWND(), 5, 10);
    PumpMessages();
    EXPECT_EQ(Sheet()->IsVertical(), 1);

    Choose(dialog->GetLeftList(), 2);  // 広い
    EXPECT_EQ(Sheet()->GetLeftMargin(), Px(15, GetLogPixelX()));
    Choose(dialog->GetBottomList(), 1);  // 狭い
    EXPECT_EQ(Sheet()->GetBottomMargin(), Px(3, GetLogPixelY()));
}

TEST_F(PreviewTest, TheSheetShowsTheCurrentPageOfTheTable)
{
    ZDataSet set;
    Fill(set, 120);
    Open(&set);
    const int count = Sheet()->CountPages();
    EXPECT_GE(count, 2) << "120 rows of 24 pixels take more than one A4 page";
    EXPECT_EQ(WindowText(Pages()->GetLastEdit()->GetHWND()), std::to_string(count));
    Choose(dialog->GetDisplayList(), 1);
    SaveGallery("ZPrintPreviewDialog", dialog->GetHWND());
    // Ink on the sheet: the table's rules are black.
    const Pixels sheet = CaptureWindow(Sheet()->GetHWND());
    // Only pure black counts, so grey smoothed edges add nothing; one horizontal rule longer than
    // 200 pixels is enough to pass.
    int dark = 0;
    for (uint32_t rgb : sheet.rgb)
        if (rgb == 0) ++dark;
    EXPECT_GT(dark, 200);

    // Portrait A3 is 420 mm high against 297 mm for A4, so the same 120 rows need fewer pages, and
    // the last-page field must follow.
    Choose(dialog->GetPaperList(), 1);  // A3 holds more rows: fewer pages
    EXPECT_LT(Sheet()->CountPages(), count);
    EXPECT_EQ(WindowText(Pages()->GetLastEdit()->GetHWND()), std::to_string(Sheet()->CountPages()));
}

namespace {
// Every channel must be below half, which leaves out light smoothing and strongly coloured pixels;
// InkHeight and InkRight use a looser limit.
bool Dark(COLORREF c) { return GetRValue(c) < 0x80 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80; }

// The columns from the first to the last dark pixel of `pixels`, or 0 when none is dark.
int InkWidth(const Pixels& pixels)
{
    // Starting with `first` past the right edge and `last` at -1 makes a picture without dark
    // pixels end with last < first, hence 0. Dark columns 4 and 9 give a width of 6.
    int first = pixels.width, last = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (Dark(pixels.At(x, y))) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < first ? 0 : last - first + 1;
}

// Gives the child's rectangle in the parent's client coordinates. GetWindowRect answers in screen
// coordinates, so both corners are mapped, as two points, from the screen (the null window) to the
// parent.
RECT PlaceIn(HWND child, HWND parent)
{
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The rows of the picture that hold ink (the glyphs' smoothed edges included): how tall
// the text drawn in it stands.
int InkHeight(const Pixels& pixels)
{
    // The limit 3 * 0xB0 is 528 for the channel sum: a grey of 170 sums to 510 and counts, one of
    // 180 sums to 540 and does not.
    int first = pixels.height, last = -1;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (const COLORREF c = pixels.At(x, y); GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0xB0) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
    return last < first ? 0 : last - first + 1;
}

// The last column of the picture that holds ink, -1 when none.
int InkRight(const Pixels& pixels)
{
    // Scanning from the right edge lets the first ink found be the answer.
    for (int x = pixels.width - 1; x >= 0; --x)
        for (int y = 0; y < pixels.height; ++y)
            if (const COLORREF c = pixels.At(x, y); GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0xB0) return x;
    return -1;
}

int TextWidthIn(HWND window, const char* text)
{
    gdi::ClientDC dc(window);
    // A fresh DC starts with the system font, so the window's own font has to be selected or the
    // width would be that of other glyphs. The length passed below is in bytes, which suits
    // double-byte text in the ANSI call.
    gdi::SelectScope font(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    return size.cx;
}
}  // namespace

// The menu bar's labels read: each at least 9 pixels high, the orientation radios wide
// enough for their circle and their character with room after it, and the controls one
// after the other.
TEST_F(PreviewTest, TheMenuBarsLabelsAreWholeAndLargeEnoughToRead)
{
    ZDataSet set;
    Fill(set, 5);
    Open(&set);
    for (ZComboControl* list : {dialog->GetPaperList(), dialog->GetDisplayList(), dialog->GetLeftList()}) {
        SCOPED_TRACE(list->GetCaption());
        // The label is painted in the strip left of the native list. Ending the capture there
        // keeps the list's own text and border from being measured as label ink.
        const int listLeft = PlaceIn(list->GetComboBox()->GetHWND(), list->GetHWND()).left;
        EXPECT_GE(InkHeight(Capture(gdi::ClientDC(list->GetHWND()), RECT{0, 0, listLeft, 21})), 9);
    }
    PaperDirection* direction = dialog->GetDirection();
    const int radioLeft = PlaceIn(direction->GetVerticalRadio()->GetHWND(), direction->GetHWND()).left;
    EXPECT_GE(InkHeight(Capture(gdi::ClientDC(direction->GetHWND()), RECT{0, 0, radioLeft, 20})), 9) << "向き";
    for (ZRadioButton* radio : {direction->GetVerticalRadio(), direction->GetHorizonRadio()}) {
        RECT client{};
        GetClientRect(radio->GetHWND(), &client);
        // The native radio's circle takes about 13 pixels and a gap of 4 before the text.
        EXPECT_LE(13 + 4 + TextWidthIn(radio->GetHWND(), radio->GetCaption()), client.right) << radio->GetCaption();
        // Its character drawn whole, clear of the radio or the control after it.
        EXPECT_LE(InkRight(Capture(gdi::ClientDC(radio->GetHWND()), client)), client.right - 4) << radio->GetCaption();
    }
    PageControl* pages = dialog->GetPageControl();
    // The word after the page fields is painted by the page control itself, so only the strip
    // right of the last field is captured.
    const int pagesRight = PlaceIn(pages->GetLastEdit()->GetHWND(), pages->GetHWND()).right;
    RECT pagesClient{};
    GetClientRect(pages->GetHWND(), &pagesClient);
    EXPECT_GE(InkHeight(Capture(gdi::ClientDC(pages->GetHWND()), RECT{pagesRight, 0, pagesClient.right, 20})), 9)
        << "ページ";
    HWND bar = dialog->GetMenuBar()->GetHWND();
    // Right edge of the control before. The list below must be in left-to-right order; touching
    // edges pass, and one pixel of overlap fails.
    int reach = 0;
    for (ZControl* c : std::initializer_list<ZControl*>{dialog->GetPrintButton(), direction, dialog->GetPaperList(),
                                                       dialog->GetPageControl(), dialog->GetDisplayList()}) {
        const RECT r = PlaceIn(c->GetHWND(), bar);
        EXPECT_GE(r.left, reach) << c->GetCaption() << " overlaps the control before it";
        reach = r.right;
    }
}

// The status bar's row is laid out from its measured texts: the controls follow each
// other without overlapping, all within the bar, and each margin list's label is drawn
// whole before its list.
TEST_F(PreviewTest, TheStatusRowIsLaidOutFromItsMeasuredTexts)
{
    ZDataSet set;
    Fill(set, 5);
    Open(&set);
    HWND bar = dialog->GetStatusBar()->GetHWND();
    RECT inside{};
    GetClientRect(bar, &inside);
    // The order of the entries is the expected left-to-right order on the bar, since each is
    // compared only with the one before it.
    const std::pair<const char*, ZControl*> row[] = {
        {"left", dialog->GetLeftList()},  {"right", dialog->GetRightList()},
        {"top", dialog->GetTopList()},    {"bottom", dialog->GetBottomList()},
        {"date", dialog->GetDateCheck()}, {"page", dialog->GetPageCheck()},
        {"save", dialog->GetSaveButton()}};
    int reach = 0;
    for (const auto& [name, c] : row) {
        const RECT r = PlaceIn(c->GetHWND(), bar);
        EXPECT_GE(r.left, reach) << name << " overlaps the control before it";
        EXPECT_LE(r.right, inside.right) << name << " runs off the bar";
        reach = r.right;
    }
    for (ZComboControl* list : {dialog->GetLeftList(), dialog->GetRightList(), dialog->GetTopList(),
                                dialog->GetBottomList()}) {
        SCOPED_TRACE(list->GetCaption());
        const int listLeft = PlaceIn(list->GetComboBox()->GetHWND(), list->GetHWND()).left;
        const Pixels label = Capture(gdi::ClientDC(list->GetHWND()), RECT{0, 0, listLeft, 21});
        // Reference for an uncut label: the same caption in the menu font on a canvas with room to
        // spare. InkWidth measures from first to last dark column, so where the text starts does
        // not affect the comparison.
        TestCanvas alone(200, 21);
        {
            gdi::SelectScope font(alone.dc(), GetMenuFont());
            SetBkMode(alone.dc(), TRANSPARENT);
            TextOutA(alone.dc(), 2, 2, list->GetCaption(), lstrlenA(list->GetCaption()));
        }
        EXPECT_EQ(InkWidth(label), InkWidth(Capture(alone.dc(), alone.bounds()))) << "the label is cut";
    }
}

// The date and the page number stand clear of the title's underline: nothing is drawn in
// the 30 pixels above its right half.
TEST(PreviewPaper, TheDateStandsClearOfTheTitlesUnderline)
{
    ZDataSet set;
    Fill(set, 5);
    // The sheet never gets a window here; it draws straight into a canvas of the paper's full
    // size, so no zoom or scrolling affects the pixels.
    PreviewPaper paper(Text(""), 0, 0, 0, 0);
    paper.SetDataSet(&set);
    paper.SetTitle("株価一覧");
    paper.SetPrintOptions(1, 1);
    paper.SetPage(1);
    paper.SetLastPage(1);
    TestCanvas page(paper.GetPaperWidth(), paper.GetPaperHeight());
    RECT whole = page.bounds();
    paper.Draw(page.dc(), &whole);
    page.Save("PreviewPaper_title_and_date");
    // Ink: anything clearly off white (a thin underline is drawn grey by some fonts).
    auto inked = [&page](int x, int y) {
        // Taking the smallest channel makes coloured ink count too, not only grey or black.
        const COLORREF c = page.At(x, y);
        return std::min({GetRValue(c), GetGValue(c), GetBValue(c)}) < 0xC0;
    };
    // The underline: the first row with two long runs of ink (the table's rules are one).
    int underline = -1, from = 0, to = 0;
    for (int y = 0; y < 300 && underline < 0; ++y) {
        std::vector<std::pair<int, int>> runs;
        // The body moves x itself: it jumps past the run and the blank pixel that ended it, or
        // ahead by one when x is already blank.
        for (int x = 0; x < page.width();) {
            int end = x;
            while (end < page.width() && inked(end, y)) ++end;
            // Runs under 40 pixels are dropped so that strokes of the title's characters are not
            // taken for a line.
            if (end - x >= 40) runs.emplace_back(x, end);
            x = end + 1;
        }
        // Exactly two runs identify the underline, drawn in two halves; the second is the right
        // half, whose span is checked for ink above it.
        if (runs.size() == 2) {
            underline = y;
            from = runs[1].first;
            to = runs[1].second;
        }
    }
    // Stops the test when no underline was found (-1), and also keeps the loop below from starting
    // above the canvas.
    ASSERT_GE(underline, 30) << "the title's underline";
    int ink = 0;
    for (int y = underline - 30; y < underline; ++y)
        for (int x = from; x < to; ++x) ink += inked(x, y);
    EXPECT_EQ(ink, 0) << "pixels drawn over the underline's right half";
}

// At a zoom that makes the sheet wider than the view a horizontal bar shows, and scrolled
// to its end the view shows the sheet's right edge with the backdrop beyond it.
TEST_F(PreviewTest, ASheetWiderThanTheViewScrollsSideways)
{
    ZDataSet set;
    Fill(set, 120);
    Open(&set);
    Choose(dialog->GetDisplayList(), 1);  // 拡大+25％: the sheet at its full width
    ZScrollablePanel* view = dialog->GetScroller();
    ZHorizonScroll* sideways = view->GetHScroll();
    ASSERT_TRUE(IsWindowVisible(sideways->GetHWND())) << "no horizontal bar";
    // Sends the panel the bar's largest position directly, as if the user had dragged the bar to
    // its end.
    SendMessageA(view->GetHWND(), WM_COMMAND, ZSCROLLABLE_HORIZONTAL, sideways->GetMaxRimit());
    PumpMessages();
    RECT client{};
    GetClientRect(view->GetHWND(), &client);
    // Had the scrolling stopped short of the sheet's edge, this pixel would still lie on the sheet
    // and not on the backdrop.
    EXPECT_EQ(ClientPixel(view->GetHWND(), client.right - 25, 100), RGB(0xF4, 0xF4, 0xF4))
        << "the backdrop beyond the sheet's right edge";
}

// The print icon is drawn whole inside its 20-pixel button.
TEST_F(PreviewTest, ThePrintIconFitsItsButton)
{
    ZDataSet set;
    Fill(set, 5);
    Open(&set);
    HWND button = dialog->GetPrintButton()->GetHWND();
    // BM_GETIMAGE returns the button's own icon handle, so it is not destroyed here.
    auto icon = reinterpret_cast<HICON>(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // GetIconInfo creates new bitmaps that the caller must delete. A monochrome icon has no colour
    // bitmap, and its mask is twice the icon's height, which is why only the width is used for the
    // size.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bits{};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bits, &bits);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    const int size = bits.bmWidth;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The canvas is filled with the button's face colour, so translucent edges blend as they do on
    // the button and untouched pixels can be told by comparing with that colour.
    TestCanvas alone(size, size, face);
    DrawIconEx(alone.dc(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    const Pixels shot = CaptureWindow(button);
    // Somewhere inside the button every pixel the icon paints shows as it is.
    bool whole = false;
    // Tries each offset at which the icon fits inside the button. An icon larger than the button
    // leaves nothing to try, so `whole` stays false and the test fails.
    for (int oy = 0; oy + size <= shot.height && !whole; ++oy)
        for (int ox = 0; ox + size <= shot.width && !whole; ++ox) {
            int painted = 0, shown = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    if (alone.At(x, y) == face) continue;
                    ++painted;
                    shown += shot.At(ox + x, oy + y) == alone.At(x, y);
                }
            // Requiring painted > 0 keeps an icon that paints nothing from matching everywhere.
            whole = painted > 0 && shown == painted;
        }
    EXPECT_TRUE(whole) << "a " << size << "-pixel icon in a " << shot.width << " x " << shot.height
                       << " button";
}

namespace {
// The texts come in the order the message boxes were raised since the last Clear, so comparing
// whole lists checks both order and count.
std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (const RecordedModal& m : ModalRecorder::Calls()) texts.push_back(m.text);
    return texts;
}

const std::string kAsk = "現在の設定を上書きします。\r\nよろしいですか？";
const std::string kSaved = "現在の設定を上書きしました。";
}  // namespace

TEST_F(PreviewTest, SavingAsksOnceAndKeepsTheSettingsForTheNextDialog)
{
    Open(nullptr);
    HWND save = dialog->GetSaveButton()->GetHWND();

    // The answer is set before the click because the question is raised and answered while the
    // click is being handled.
    ModalRecorder::Answer(IDCANCEL);
    input::Click(save, 20, 9);
    PumpMessages();
    EXPECT_EQ(Texts(), std::vector<std::string>{kAsk}) << "one click asks once";
    // MB_DEFBUTTON2 makes Cancel the default button, so pressing Enter by habit does not overwrite
    // the settings.
    EXPECT_EQ(ModalRecorder::Calls()[0].type, UINT(MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(dialog->GetSaveButton()->isSelect(), 0);
    EXPECT_FALSE(FileExists(settings)) << "declined: nothing written";

    // The user sets the page up and saves it.
    Choose(dialog->GetPaperList(), 2);    // B5
    Choose(dialog->GetDisplayList(), 1);  // 拡大+25％
    Choose(dialog->GetLeftList(), 1);     // 狭い
    Choose(dialog->GetBottomList(), 2);   // 広い
    input::Click(dialog->GetDirection()->GetHorizonRadio()->GetHWND(), 5, 10);
    input::Click(dialog->GetDateCheck()->GetHWND(), 5, 10);
    PumpMessages();
    ASSERT_EQ(dialog->GetPrintDate(), 0);
    // Drops the declined question, so that the list checked below holds only this save's question
    // and its confirmation.
    ModalRecorder::Clear();
    ModalRecorder::Answer(IDOK);
    input::Click(save, 20, 9);
    PumpMessages();
    EXPECT_EQ(Texts(), (std::vector<std::string>{kAsk, kSaved}));
    EXPECT_EQ(dialog->GetSaveButton()->isSelect(), 0);
    EXPECT_TRUE(FileExists(settings));

    // The next dialog opens as it was saved.
    Open(nullptr);
    EXPECT_EQ(Sheet()->GetPaperSize(), std::string("B5"));
    EXPECT_EQ(Sheet()->IsVertical(), 0);
    EXPECT_EQ(dialog->GetDirection()->GetSelectRadio(), dialog->GetDirection()->GetHorizonRadio());
    EXPECT_EQ(Sheet()->GetScale(), 1.0f);
    EXPECT_EQ(Sheet()->GetLeftMargin(), Px(3, GetLogPixelX()));
    EXPECT_EQ(Sheet()->GetBottomMargin(), Px(15, GetLogPixelY()));
    EXPECT_EQ(Sheet()->GetTopMargin(), Px(10, GetLogPixelY())) << "never chosen: the default";
    EXPECT_EQ(dialog->GetPrintDate(), 0);
    EXPECT_EQ(dialog->GetDateCheck()->GetValue(), 0);
    EXPECT_EQ(dialog->GetPrintPageNumber(), 1);
    RECT sheet;
    GetClientRect(Sheet()->GetHWND(), &sheet);
    EXPECT_EQ(sheet.right, Px(257, GetLogPixelY())) << "landscape B5 at full size";
    EXPECT_TRUE(Texts().empty()) << "reading the settings asks nothing";
}

TEST_F(PreviewTest, ASaveThatCannotBeWrittenIsToldAsSuch)
{
    // The path names folders that do not exist. It must be changed before Open, which copies it
    // into the dialog.
    settings = dir.File("no-such-folder\\deeper\\settings.dat");
    Open(nullptr);
    ModalRecorder::Answer(IDOK);
    input::Click(dialog->GetSaveButton()->GetHWND(), 20, 9);
    PumpMessages();
    std::vector<std::string> texts = Texts();
    // front() and back() on an empty vector are undefined, so the test must stop here if nothing
    // was recorded.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), kAsk);
    EXPECT_EQ(texts.back(), "設定を保存できませんでした。");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), kSaved), 0) << "never a success it did not have";
}

TEST_F(PreviewTest, WithoutAFileNameTheSettingsGoToTheUsersApplicationData)
{
    char appData[MAX_PATH] = "";
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)));
    const std::string file = std::string(appData) + "\\ZFC\\printpreview.dat";
    // Works in the application data folder of the account running the test. Deleting first means
    // the file found later was written by this save, and the dialog does not start from settings
    // left by an earlier run.
    DeleteFileA(file.c_str());
    settings.clear();
    Open(nullptr);
    // Calls the save directly instead of going through the button; 1 reports success.
    EXPECT_EQ(dialog->SaveFile(), 1);
    EXPECT_TRUE(FileExists(file));
    DeleteFileA(file.c_str());
}

namespace {

// Adds a file-backed printer and a table of several pages to the preview fixture.
class PreviewPrintTest : public PreviewTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so nothing is sent to another
        // printer.
        ASSERT_TRUE(EnsureFilePrinter()) << "the test printer could not be installed";
        // Output of an earlier test is removed, so both the pages counted and the absence of the
        // file speak for this test alone.
        DeleteFileA(PrinterPortFile().c_str());
        Fill(set, 120);
        Open(&set);
    }
    void Print(PrintDialogAnswer* answer)
    {
        // Only the print dialog gets the prepared answer; other modal calls are accepted with
        // IDOK. The handler keeps the pointer, and the caller reads results such as `flags` and
        // `proposedTo` from the same object, so it must outlive the printing.
        ModalRecorder::Handler([answer](ZModalCall* c) -> INT_PTR {
            if (c->kind == ZMODAL_PRINTDLG) return AnswerPrintDialog(c, answer);
            return IDOK;
        });
        input::Click(dialog->GetPrintButton()->GetHWND(), 27, 10);
        PumpMessages();
    }
    ZDataSet set;
};
}  // namespace

TEST_F(PreviewPrintTest, CancellingLeavesNoPrinterContext)
{
    PrintDialogAnswer answer;
    answer.cancel = true;
    Print(&answer);
    EXPECT_EQ(answer.flags, DWORD(PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC |
                                  PD_NOSELECTION));
    // Cancelling must leave neither a device context nor a device mode handle in the dialog's
    // structure.
    EXPECT_EQ(dialog->GetPrintDlg().hDC, nullptr);
    EXPECT_EQ(dialog->GetPrintDlg().hDevMode, nullptr);
    EXPECT_EQ(GetFileAttributesA(PrinterPortFile().c_str()), INVALID_FILE_ATTRIBUTES) << "nothing printed";
}

TEST_F(PreviewPrintTest, PrintsThePreviewedPagesAndReleasesThePrinter)
{
    const int count = Sheet()->CountPages();
    // With a single page, a job that printed only the first page would pass unnoticed.
    ASSERT_GE(count, 2);
    PrintDialogAnswer answer;
    Print(&answer);
    EXPECT_EQ(answer.proposedTo, count) << "the dialog proposes the pages the preview counts";
    EXPECT_EQ(dialog->GetPrintDlg().hDC, nullptr) << "the printer context is released";
    PostScriptPages ps = ReadPostScript(PrinterPortFile());
    EXPECT_EQ(ps.pages, count);
    EXPECT_EQ(ps.paperSize, "A4");
    EXPECT_EQ(ps.orientation, "Portrait");
    RenderFirstPageToGallery(PrinterPortFile(), "ZPrintPreviewDialog-printed");
}

TEST_F(PreviewPrintTest, AChosenRangeOnLandscapeB5)
{
    Choose(dialog->GetPaperList(), 2);  // B5
    input::Click(dialog->GetDirection()->GetHorizonRadio()->GetHWND(), 5, 10);
    PumpMessages();
    const int count = Sheet()->CountPages();
    // Page 3 is requested below, so the landscape table must have at least that many pages.
    ASSERT_GE(count, 3);
    PrintDialogAnswer answer;
    answer.range = true;
    // The range is inclusive: pages 2 to 3 print 3 - 2 + 1 = 2 pages.
    answer.from = 2;
    answer.to = 3;
    Print(&answer);
    PostScriptPages ps = ReadPostScript(PrinterPortFile());
    EXPECT_EQ(ps.pages, 2);
    EXPECT_EQ(ps.paperSize, "B5");
    EXPECT_EQ(ps.orientation, "Landscape");
    EXPECT_EQ(dialog->GetPrintDlg().hDC, nullptr);
}

TEST(PrintPreviewDialogCreater, BuildsThePreviewForItsDataSet)
{
    ZDataSet set;
    PrintPreviewDialogCreater creater(&set);
    EXPECT_EQ(creater.GetDataSet(), &set);
    // Nothing is built until CreateZDialog is called.
    EXPECT_EQ(creater.GetDialogControl(), nullptr);
    creater.CreateZDialog();
    auto* first = dynamic_cast<ZPrintPreviewDialog*>(creater.GetDialogControl());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDataSet(), &set);
    EXPECT_EQ(std::string(first->GetCaption()), "印刷プレビュー");
    EXPECT_EQ(first->GetHWND(), nullptr) << "built, not shown";
    TestHost host;
    first->Show(host.hwnd(), 700);
    // The handle is kept apart from `first` because the second CreateZDialog destroys that dialog;
    // afterwards the pointer must not be used, while the handle can still be tested with IsWindow.
    HWND window = first->GetHWND();
    ASSERT_TRUE(IsWindow(window));
    creater.CreateZDialog();
    EXPECT_FALSE(IsWindow(window)) << "the previous dialog goes with its window";
    EXPECT_NE(creater.GetDialogControl(), nullptr);
}
