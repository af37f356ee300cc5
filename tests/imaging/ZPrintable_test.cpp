// Output to a real printer of the test prefix (Wine's PostScript driver, printing to a
// file, named "Microsoft Print to PDF"): the pages that come out, their order and page
// texts, the forced paper and orientation, and the dialogs on the way.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <winspool.h>

#include <cstdio>
#include <string>
#include <vector>

#include "FilePrinter.h"
#include "ModalRecorder.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZBitMapPrintPaper.h"
#include "ZPanelControlWrapList.h"
#include "ZPointListX.h"
#include "imaging/PaperGeometry.h"
#include "imaging/PrintJob.h"

namespace {

char* Text(const char* s)
{
    static std::vector<std::string> keep;
    keep.emplace_back(s);
    return keep.back().data();
}

// A paper of `pages` empty pages with the page number in the footer. Each printed page
// also passes its page text straight into the PostScript, so the test can read which
// text went onto which sheet.
class PagedPaper : public ZBitMapPrintPaper {
public:
    explicit PagedPaper(int pages) : ZBitMapPrintPaper(Text(""), 0, 0, 0, 0, nullptr)
    {
        GetTextChoices()->page.show = 1;
        for (int n = 1; n <= pages; ++n) {
            GetPageList()->CreateZPanelControlWrapList();
            *GetPageEndList()->CreateElm()->GetPt() = POINT{400, 300 + n * 50};
        }
    }
    void PrintPage(HDC hdc, RECT rect, int page, int lastPage, int dpi) override
    {
        ZBitMapPrintPaper::PrintPage(hdc, rect, page, lastPage, dpi);
        char text[64];
        paper::PageNumberText(page, lastPage, text, sizeof text);
        char block[128];
        const int n = snprintf(block + 2, sizeof block - 2, "\n%%zsuite-page: %s\n", text);
        *reinterpret_cast<WORD*>(block) = static_cast<WORD>(n);
        ExtEscape(hdc, PASSTHROUGH, n + 2, block, 0, nullptr);
    }
};

// The print dialog answered as a user would: the printer chosen, all pages or a range.
struct PrintDialogAnswer {
    bool cancel = false;
    bool range = false;
    WORD from = 0, to = 0;
    WORD proposedFrom = 0, proposedTo = 0;  // what the routine proposed
    DWORD flags = 0;
    HDC useDC = nullptr;  // a context to return instead of the printer's
};

INT_PTR AnswerPrintDialog(ZModalCall* call, PrintDialogAnswer* a)
{
    auto* pd = static_cast<PRINTDLGA*>(call->data);
    a->proposedFrom = pd->nFromPage;
    a->proposedTo = pd->nToPage;
    a->flags = pd->Flags;
    if (a->cancel) return FALSE;
    char name[] = "Microsoft Print to PDF";
    HANDLE printer = nullptr;
    if (!OpenPrinterA(name, &printer, nullptr)) return FALSE;
    const LONG size = DocumentPropertiesA(nullptr, printer, name, nullptr, nullptr, 0);
    pd->hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd->hDevMode));
    DocumentPropertiesA(nullptr, printer, name, mode, nullptr, DM_OUT_BUFFER);
    mode->dmOrientation = DMORIENT_PORTRAIT;  // the user's own choice, to be overridden
    GlobalUnlock(pd->hDevMode);
    ClosePrinter(printer);
    pd->hDC = a->useDC ? a->useDC : CreateDCA(nullptr, name, nullptr, nullptr);
    if (a->range) {
        pd->Flags |= PD_PAGENUMS;
        pd->nFromPage = a->from;
        pd->nToPage = a->to;
    }
    return TRUE;
}

class FilePrinterTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureFilePrinter()) << "the test printer could not be installed";
        DeleteFileA(PrinterPortFile().c_str());
        ModalRecorder::Clear();
    }
    void TearDown() override { ModalRecorder::Handler(nullptr); }
    TestHost host;
};

std::vector<std::string> Marks(int first, int last, int of)
{
    std::vector<std::string> v;
    for (int n = first; n <= last; ++n)
        v.push_back(std::to_string(n) + " / " + std::to_string(of));
    return v;
}

TEST_F(FilePrinterTest, AllPagesArePrintedWhateverThePageBoxShows)
{
    PagedPaper paper(5);
    PrintDialogAnswer answer;
    ModalRecorder::Handler([&](ZModalCall* c) { return AnswerPrintDialog(c, &answer); });
    EXPECT_EQ(paper.OutputPrint(host.hwnd(), nullptr, 3, 5, Text("縦"), Text("A4"), Text("月次")),
              5);
    EXPECT_EQ(answer.proposedFrom, 3);
    EXPECT_EQ(answer.proposedTo, 5);
    EXPECT_EQ(answer.flags, DWORD(0x140104));
    PostScriptPages ps = ReadPostScript(PrinterPortFile());
    EXPECT_EQ(ps.pages, 5);
    EXPECT_EQ(ps.marks, Marks(1, 5, 5));
    EXPECT_EQ(ps.paperSize, "A4");
    EXPECT_EQ(ps.orientation, "Portrait");
}

TEST_F(FilePrinterTest, AChosenRangeIsNumberedAgainstTheWholeDocument)
{
    PagedPaper paper(5);
    PrintDialogAnswer answer;
    answer.range = true;
    answer.from = 2;
    answer.to = 4;
    ModalRecorder::Handler([&](ZModalCall* c) { return AnswerPrintDialog(c, &answer); });
    EXPECT_EQ(paper.OutputPrint(host.hwnd(), nullptr, 3, 5, Text("横"), Text("B4"), Text("月次")),
              3);
    PostScriptPages ps = ReadPostScript(PrinterPortFile());
    EXPECT_EQ(ps.pages, 3);
    EXPECT_EQ(ps.marks, Marks(2, 4, 5));
    // Orientation and paper of the print header win over the user's choice.
    EXPECT_EQ(ps.orientation, "Landscape");
    EXPECT_EQ(ps.paperSize, "B4");
}

TEST_F(FilePrinterTest, CancelOrNoPagesPrintsNothing)
{
    PagedPaper paper(2);
    PrintDialogAnswer answer;
    answer.cancel = true;
    ModalRecorder::Handler([&](ZModalCall* c) { return AnswerPrintDialog(c, &answer); });
    EXPECT_EQ(paper.OutputPrint(host.hwnd(), nullptr, 1, 2, Text("縦"), Text("A4"), Text("x")), 0);
    EXPECT_EQ(paper.OutputPrint(host.hwnd(), nullptr, 1, 0, Text("縦"), Text("A4"), Text("x")), 0);
    EXPECT_EQ(paper.OutputPDF(host.hwnd(), nullptr, 1, 0, Text("縦"), Text("A4"), Text("x")), 0);
    EXPECT_EQ(ModalRecorder::Calls().size(), 1u) << "only the first call shows a dialog";
    EXPECT_FALSE(FileExists(PrinterPortFile()));
}

TEST_F(FilePrinterTest, APdfHoldsTheWholeDocumentInTheChosenFile)
{
    TempDir dir("pdf");
    const std::string target = dir.File("報告.pdf");
    OPENFILENAMEA seen{};
    std::string proposed;
    ModalRecorder::Handler([&](ZModalCall* c) -> INT_PTR {
        if (c->kind != ZMODAL_SAVEFILE) return FALSE;
        auto* ofn = static_cast<OPENFILENAMEA*>(c->data);
        seen = *ofn;
        proposed = ofn->lpstrFile;
        snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", target.c_str());
        return TRUE;
    });
    PagedPaper paper(5);
    EXPECT_EQ(paper.OutputPDF(host.hwnd(), nullptr, 3, 5, Text("横"), Text("A3"), Text("月次報告")),
              5);
    EXPECT_EQ(proposed, "月次報告");
    EXPECT_STREQ(seen.lpstrTitle, "PDFファイルを保存します。");
    EXPECT_STREQ(seen.lpstrDefExt, ".pdf");
    EXPECT_STREQ(seen.lpstrFilter, "pdfファイル(*.pdf)");
    EXPECT_TRUE(seen.Flags & OFN_OVERWRITEPROMPT);
    PostScriptPages ps = ReadPostScript(target);
    EXPECT_EQ(ps.pages, 5);
    EXPECT_EQ(ps.marks, Marks(1, 5, 5)) << "never only pages 3 to 5";
    EXPECT_EQ(ps.orientation, "Landscape");
    EXPECT_EQ(ps.paperSize, "A3");
    EXPECT_FALSE(FileExists(PrinterPortFile()));
    EXPECT_TRUE(RenderFirstPageToGallery(target, "ZPrintable_pdf_page1"))
        << "Ghostscript rendered no picture";
}

TEST_F(FilePrinterTest, CancelledSaveDialogWritesNoFile)
{
    ModalRecorder::Answer(FALSE);
    PagedPaper paper(2);
    EXPECT_EQ(paper.OutputPDF(host.hwnd(), nullptr, 1, 2, Text("縦"), Text("A4"), Text("x")), 0);
    ModalRecorder::Answer(IDOK);
    EXPECT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_FALSE(FileExists(PrinterPortFile()));
}

TEST_F(FilePrinterTest, ARefusedDocumentIsReportedAndEndsTheJob)
{
    // A memory context is no printer: StartDoc fails on it.
    PrintDialogAnswer answer;
    answer.useDC = CreateCompatibleDC(nullptr);
    ModalRecorder::Handler([&](ZModalCall* c) -> INT_PTR {
        if (c->kind == ZMODAL_PRINTDLG) return AnswerPrintDialog(c, &answer);
        return IDOK;
    });
    PagedPaper paper(2);
    EXPECT_EQ(paper.OutputPrint(host.hwnd(), nullptr, 1, 2, Text("縦"), Text("A4"), Text("x")),
              ZPRINT_FAILED);
    std::vector<RecordedModal> calls = ModalRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].caption, "印刷エラー");
    EXPECT_NE(calls[1].text.find("StartDoc"), std::string::npos);
}

TEST_F(FilePrinterTest, AScreenInchIsAnInchOnThePrinterFromTheSheetsEdge)
{
    HDC dc = CreateDCA(nullptr, "Microsoft Print to PDF", nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    const int printerDpi = GetDeviceCaps(dc, LOGPIXELSY);
    const int offset = GetDeviceCaps(dc, PHYSICALOFFSETX);
    SIZE before{};
    EXPECT_EQ(printjob::MapScreenPixels(dc, 96, &before), printerDpi);
    POINT line[2] = {{0, 0}, {96, 0}};
    LPtoDP(dc, line, 2);
    // Device units count from the printable area; logical 0 is the sheet's edge.
    EXPECT_EQ(line[0].x, -offset);
    EXPECT_EQ(line[1].x - line[0].x, printerDpi) << "96 screen pixels are one inch";
    DeleteDC(dc);
}

}  // namespace
