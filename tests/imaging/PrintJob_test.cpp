// The page loop of a print job against a spooler that refuses one step: the job stops
// there, is abandoned and names the step; pages carry the document's page count.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "imaging/PrintJob.h"

namespace {

// A spooler that records the calls and fails the one named in `failing`.
std::string g_failing;
std::vector<std::string> g_calls;

int Step(const char* name)
{
    g_calls.push_back(name);
    return g_failing == name ? SP_ERROR : 1;
}
int FakeStartDoc(HDC, const DOCINFOA* doc)
{
    g_calls.push_back(std::string("doc:") + (doc->lpszDocName ? doc->lpszDocName : "") + ":" +
                      (doc->lpszOutput ? doc->lpszOutput : "-"));
    return g_failing == "StartDoc" ? SP_ERROR : 7;
}
int FakeStartPage(HDC) { return Step("StartPage"); }
int FakeEndPage(HDC) { return Step("EndPage"); }
int FakeEndDoc(HDC) { return Step("EndDoc"); }
int FakeAbortDoc(HDC) { return Step("AbortDoc"); }
const printjob::SpoolerCalls kFake{FakeStartDoc, FakeStartPage, FakeEndPage, FakeEndDoc,
                                   FakeAbortDoc};

struct Job {
    std::vector<std::string> painted;
    printjob::Outcome Run(const char* failing, paper::PrintRange range)
    {
        g_failing = failing;
        g_calls.clear();
        return printjob::Run(
            nullptr, "題名", "C:\\out.pdf", range,
            [&](HDC, int n, int last) {
                painted.push_back(std::to_string(n) + " / " + std::to_string(last));
            },
            kFake);
    }
};

TEST(PrintJob, ARangeIsPaintedInOrderWithTheDocumentsCount)
{
    Job job;
    printjob::Outcome out = job.Run("", paper::PrintRange{2, 4, 5});
    EXPECT_EQ(out.failedStep, nullptr);
    EXPECT_EQ(out.pages, 3);
    EXPECT_EQ(job.painted, (std::vector<std::string>{"2 / 5", "3 / 5", "4 / 5"}));
    EXPECT_EQ(g_calls.front(), "doc:題名:C:\\out.pdf");
    EXPECT_EQ(g_calls.back(), "EndDoc");
}

TEST(PrintJob, AFailedStepEndsAndAbandonsTheJob)
{
    struct Case {
        const char* failing;
        int pages;
        size_t painted;
        const char* last;  // the last spooler call
    } cases[] = {
        {"StartDoc", 0, 0, "doc:題名:C:\\out.pdf"},
        {"StartPage", 0, 0, "AbortDoc"},
        {"EndPage", 0, 1, "AbortDoc"},
        {"EndDoc", 3, 3, "EndDoc"},
    };
    for (const auto& c : cases) {
        Job job;
        printjob::Outcome out = job.Run(c.failing, paper::PrintRange{1, 3, 3});
        ASSERT_NE(out.failedStep, nullptr) << c.failing;
        EXPECT_STREQ(out.failedStep, c.failing);
        EXPECT_EQ(out.pages, c.pages) << c.failing;
        EXPECT_EQ(job.painted.size(), c.painted) << c.failing;
        EXPECT_EQ(g_calls.back(), c.last) << c.failing;
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "StartPage"),
                  c.failing == std::string("EndDoc")     ? 3
                  : c.failing == std::string("StartDoc") ? 0
                                                         : 1);
    }
}

TEST(PrintJob, FailureTextNamesTheStep)
{
    char text[128];
    printjob::FailureText("EndPage", text, sizeof text);
    EXPECT_NE(std::string(text).find("EndPage"), std::string::npos);
}

TEST(PrintJob, ScreenPixelsMapToTrueSizeOnTheDevice)
{
    // A memory context stands in for a printer: the mapping, not the device, is tested;
    // 48 logical units at a 48-dpi "screen" must become one inch of the device.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    SIZE before{};
    const int dpi = printjob::MapScreenPixels(dc, 48, &before);
    EXPECT_EQ(GetMapMode(dc), MM_ISOTROPIC);
    POINT p{48, 0};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, dpi) << "one inch of screen pixels is one inch of device";
    EXPECT_EQ(before.cx, 1);
    DeleteDC(dc);
}

}  // namespace
