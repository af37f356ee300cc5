/*
 * Sets up what the shell's window tests stand on and measures what they draw. The application
 * object gets its window, colours and palette before a test builds controls on it, and an analysis
 * database is created with an empty table and then filled through the program's own writer. The
 * checks on drawn output go through a device context: one measures captions with each button's own
 * font, the other captures pixels and reduces them to one colour distance.
 */
#include "ShellFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

#include "TestWindows.h"
#include "ZPainter.h"
#include "ZCanpusPanelX.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelControlElement.h"
#include "ZPanelCheckBoxElement.h"
#include "Pixels.h"

namespace {
char g_empty[] = "";
}

std::unique_ptr<ChartApliElement> MakeApli(HWND host, int thema)
{
    auto apli = std::make_unique<ChartApliElement>(GetModuleHandleA(nullptr));
    apli->SetApliTitle("Velkarta");
    apli->SetVersion("Ver0.0.1");  // the program sets its own at start-up; pages show it
    apli->SetDlgCr(apli->ExtCr2);
    apli->SetApliHWND(host);
    apli->ColorThema = thema;
    FillChartPalette(*apli, thema);
    return apli;
}

CommandRecorder::CommandRecorder() : ZPanelX(g_empty, 0, 0, 0, 0) {}

// Answers 0 and keeps the message, so commands stay in the order they arrived.
LRESULT CommandRecorder::OnCommand(HWND, WPARAM wParam, LPARAM lParam)
{
    commands.push_back({WM_COMMAND, wParam, lParam});
    return 0;
}

void MakeBunsekiDb(const std::string& path, const std::vector<BunsekiRow>& rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(SjisToUtf8(path).c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE bunsekitb (graphmei TEXT PRIMARY KEY,hyouji_bl TEXT,cr TEXT,width TEXT,sensyu TEXT,"
                 "siki TEXT,sonota1 TEXT,sonota2 TEXT,sonota3 TEXT,sonota4 TEXT);",
                 nullptr, nullptr, nullptr);
    // This connection is closed before WriteBunsekiRows gets the path.
    sqlite3_close(db);
    EXPECT_TRUE(WriteBunsekiRows(path.c_str(), rows));
}

testing::AssertionResult RadioRowReads(const std::vector<ZPanelRadioButtonElement*>& row)
{
    HDC screen = GetDC(nullptr);
    testing::AssertionResult result = testing::AssertionSuccess();
    for (size_t i = 0; i < row.size() && result; ++i) {
        ZPanelRadioButtonElement* r = row[i];
        RECT text{0, 0, 0, 0};
        GetRectAreaText(screen, &text, r->GetFontable(), r->PeekCaption(), r->GetFontable()->GetFontSize());
        // A caption has the width less 23 pixels and the font's left indent: 100 wide with no
        // indent leaves 77.
        const int room = r->GetWidth() - (2 + 19 + 2 + r->GetFontable()->GetLeftIndent());
        if (text.right - text.left > room)
            result = testing::AssertionFailure() << "\"" << r->PeekCaption() << "\" needs " << text.right - text.left
                                                 << " pixels and has " << room;
        else if (i > 0 && row[i - 1]->GetLeft() + row[i - 1]->GetWidth() > r->GetLeft())
            result = testing::AssertionFailure() << "\"" << r->PeekCaption() << "\" lies over the one before";
    }
    ReleaseDC(nullptr, screen);
    return result;
}

// The maximum, not the sum: (10,20,30) against (13,20,90) gives 60.
int Difference(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

int StrongestInside(ZCanpusPanelX* panel, ZPanelControlElement* e, int inset, COLORREF ground)
{
    HWND area = panel->GetCanpusPanelArea()->GetHWND();
    // Elements are placed on the whole canvas; taking off the scroll offsets gives window
    // coordinates.
    const int x = e->GetLeft() - panel->GetDrawLeft(), y = e->GetTop() - panel->GetDrawTop();
    HDC dc = GetDC(area);
    const Pixels inside = Capture(dc, RECT{x + inset, y + inset, x + e->GetWidth() - inset, y + e->GetHeight() - inset});
    ReleaseDC(area, dc);
    int strongest = 0;
    for (int py = 0; py < inside.height; ++py)
        for (int px = 0; px < inside.width; ++px) strongest = std::max(strongest, Difference(inside.At(px, py), ground));
    return strongest;
}
