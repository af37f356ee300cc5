// Printing a chart with Velkarta.exe as a user does, in the tests' own profile: ファイル
// and 印刷 clicked open the print dialog over the main window, its print button and the
// system's print dialog send the current code's daily pages to the test printer under
// the code's name and period, and the dialog's close button hands the main window back.
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "FilePrinter.h"
#include "Gallery.h"
#include "Input.h"
#include "Pixels.h"
#include "ProgramProfile.h"
#include "ProgramRun.h"
#include "TestFiles.h"
#include "TestWindows.h"

namespace {

constexpr int kFileTab = 169;   // the title bar's ファイル
constexpr int kPrintRow = 1;    // 印刷, the file menu's second row
constexpr POINT kPrintIcon{22, 14};  // the middle of the print header's print button

// A user's click on a window of the program: the pointer comes over it, presses, releases.
void ClickAt(HWND hwnd, int x, int y)
{
    input::Hover(hwnd, x, y);
    input::Click(hwnd, x, y);
}

// The row's middle in the shared rounded menu (rows 25 high, 4 apart, 4 from the top).
POINT MenuRow(int row) { return POINT{40, 4 + row * (25 + 4) + 10}; }

// The whole PostScript once the driver has written its end.
std::string PrintedOnceDone()
{
    std::string ps;
    PumpUntil([&] {
        ps = ReadWholeFile(PrinterPortFile());
        return ps.find("%%EOF") != std::string::npos;
    }, 30000);
    return ps;
}

// The daily bars the print dialog starts with: from January of this year to the last
// market day of the profile (the future days included), without the month lacking bars.
int DailyBarsThisYear()
{
    const std::string last = DaysFromToday(90), gap = ProfileGapMonth();
    tm t{};
    t.tm_year = std::atoi(DaysFromToday(0).c_str()) - 1900;
    t.tm_mday = 1;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    int bars = 0;
    char day[16];
    for (_mktime64(&t); strftime(day, sizeof day, "%Y-%m-%d", &t), day <= last; ++t.tm_mday, _mktime64(&t))
        if (t.tm_wday != 0 && t.tm_wday != 6 && std::string(day).substr(0, 7) != gap) ++bars;
    return bars;
}

// The settings form as the user sees it: its labels and the values of its enabled
// choices stand out from their ground as enabled text does (the theme's grey-blue came out
// at about 2:1 on the fields), and its last check box, 小線, keeps clear of the dialog's
// right edge. Places are the form's layout: the 基準値 row at 230, its label from 40 to
// 110 and its choice from 115 to 215; the check boxes' row at 295, 小線 ending at 350.
// Whether the dialog's left two thirds, where the preview shows the page, show candles on
// a white page (a window not yet painted may read black all over).
bool PreviewShowsCandles(const Pixels& seen)
{
    int ink = 0, paper = 0;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width * 2 / 3; ++x) {
            const uint32_t c = seen.rgb[static_cast<size_t>(y) * seen.width + x];
            const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (r < 64 && g < 64 && b < 64) ++ink;
            if (r > 245 && g > 245 && b > 245) ++paper;
        }
    return ink > 200 && paper > 20 * ink;
}

void ExpectAFormThatReadsEnabled(HWND dialog)
{
    HWND form = VisibleChild(dialog, "DataPropertyPanel");
    ASSERT_NE(form, nullptr);
    const RECT label{40, 232, 110, 253}, value{130, 234, 190, 251};
    Pixels seen;
    // The program paints the form in its own time.
    EXPECT_TRUE(PumpUntil([&] {
        seen = CaptureChild(form);
        return InkContrast(seen, label, 0) > 1.5 && InkContrast(seen, value, 0) > 1.5;
    }, 10000)) << "the form never showed its label and value";
    EXPECT_GE(InkContrast(seen, label, 20), 5.0) << "the label 基準値： reads faint";
    EXPECT_GE(InkContrast(seen, value, 10), 3.5) << "the value 200 reads as a disabled field's";
    EXPECT_GE(InkContrast(seen, label, 0), 12.0) << "the label's text colour";
    EXPECT_GE(InkContrast(seen, value, 0), 12.0) << "the value's text colour";
    RECT pane{};
    GetClientRect(form, &pane);
    EXPECT_GE(pane.right, 350 + 20) << "the form and its margin";
    const RECT beside{352, 290, pane.right, 325};
    EXPECT_LT(InkContrast(seen, beside, 0), 1.1) << "nothing beside 小線 up to the right edge";
}

}  // namespace

TEST(VelkartaPrint, TheFileMenusPrintSendsTheDailyPagesToThePrinter)
{
    ASSERT_EQ(FindWindowA("Velkarta", "Velkarta"), nullptr) << "a copy is already running";
    MakeProfile(false);
    ASSERT_TRUE(EnsureFilePrinter()) << "the test printer could not be installed";
    ASSERT_TRUE(SetDefaultPrinterA("Microsoft Print to PDF"));
    DeleteFileA(PrinterPortFile().c_str());

    ProgramRun run("Velkarta.exe");
    HWND main = nullptr;
    ASSERT_NE(StartedChart(run, &main), nullptr) << "the chart never showed";
    // Wide enough for the title bar's tabs (a narrow one shows its menu button instead).
    MoveWindow(main, 10, 10, 1240, 900, TRUE);
    HWND titleBar = FindWindowExA(main, nullptr, "TitleBar", nullptr);
    ASSERT_NE(titleBar, nullptr);
    HWND fileTab = GetDlgItem(titleBar, kFileTab);
    ASSERT_TRUE(PumpUntil([&] {
        RECT r{};
        GetClientRect(fileTab, &r);
        return r.right > 0;
    })) << "the tabs never showed";
    ClickAt(fileTab, 10, 10);
    HWND menu = WaitForWindow("ZMenuRoundRectPopup", nullptr, run.Pid(), 5000);
    ASSERT_NE(menu, nullptr) << "the file menu did not open";
    const POINT row = MenuRow(kPrintRow);
    PostMessageA(menu, WM_MOUSEMOVE, 0, MAKELPARAM(row.x, row.y));
    PostMessageA(menu, WM_LBUTTONUP, 0, MAKELPARAM(row.x, row.y));

    HWND dialog = WaitForWindow("DataPrintDialog", nullptr, run.Pid(), 10000);
    ASSERT_NE(dialog, nullptr) << "印刷 showed no print dialog";
    // Owned by the shown shade over the main window, which the main window owns.
    HWND shade = GetWindow(dialog, GW_OWNER);
    char shadeClass[32] = {};
    GetClassNameA(shade, shadeClass, sizeof shadeClass);
    EXPECT_STREQ(shadeClass, "shadowpanel");
    EXPECT_TRUE(IsWindowVisible(shade));
    EXPECT_EQ(GetWindow(shade, GW_OWNER), main);
    RECT m{}, d{};
    GetWindowRect(main, &m);
    GetWindowRect(dialog, &d);
    EXPECT_EQ(d.left, m.left + 30);
    EXPECT_EQ(d.top, m.top + 30);
    EXPECT_EQ(d.right - d.left, m.right - m.left);
    // The program paints the preview's page in its own time: its candles show when it has.
    EXPECT_TRUE(PumpUntil([&] { return PreviewShowsCandles(CaptureWindow(dialog)); }, 10000))
        << "the preview never showed the chart's page";
    ExpectAFormThatReadsEnabled(dialog);
    SaveGallery("VelkartaPrintDialog", dialog);

    HWND header = VisibleChild(dialog, "DataPrintHeader");
    ASSERT_NE(header, nullptr);
    HWND headerArea = GetWindow(header, GW_CHILD);
    ASSERT_NE(headerArea, nullptr);
    ClickAt(headerArea, kPrintIcon.x, kPrintIcon.y);
    HWND system = WaitForWindow("#32770", nullptr, run.Pid(), 10000);
    ASSERT_NE(system, nullptr) << "the print button asked no printer";
    PostMessageA(system, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(system, IDOK)));

    const std::string ps = PrintedOnceDone();
    ASSERT_NE(ps.find("%%EOF"), std::string::npos) << "nothing printed";
    const PostScriptPages pages = ReadPostScript(PrinterPortFile());
    EXPECT_EQ(pages.pages, (DailyBarsThisYear() + 124) / 125) << "this year's daily bars, 125 a page with 大";
    EXPECT_EQ(pages.paperSize, "A4");
    EXPECT_EQ(pages.orientation, "Portrait");
    EXPECT_EQ(PostScriptTitle(ps), "テスト銘柄日足") << "the code's name and the period name the job";

    const GrayPage sheet = RenderPage(PrinterPortFile(), 1, 96);
    ASSERT_GT(sheet.height, 0) << "Ghostscript rendered nothing";
    EXPECT_TRUE(RenderFirstPageToGallery(PrinterPortFile(), "VelkartaPrinted"));
    const SheetInk ink = InkOf(sheet);
    EXPECT_GT(ink.inside, 500) << "candles on the sheet";
    EXPECT_EQ(ink.margins, 0) << "margins stay white";

    // The close button hides the dialog; the main window takes clicks again.
    HWND close = VisibleChild(dialog, "zclosewindow");
    ASSERT_NE(close, nullptr);
    ClickAt(close, 5, 5);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(dialog); }, 5000)) << "the close button did not close";
    ClickAt(fileTab, 10, 10);
    EXPECT_NE(WaitForWindow("ZMenuRoundRectPopup", nullptr, run.Pid(), 5000), nullptr)
        << "the main window takes input again";

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitExit(), 0u);
}
