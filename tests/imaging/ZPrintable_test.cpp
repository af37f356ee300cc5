// Output to a real printer of the test prefix (Wine's PostScript driver, printing to a
// file, named "Microsoft Print to PDF"): the pages that come out, their order and page
// texts, the forced paper and orientation, the dialogs on the way, a PDF as a program
// reads it back (the PostScript made into PDF by Ghostscript), and text as tall on the
// printed sheet, rendered by Ghostscript, as on the page image.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <winspool.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "FilePrinter.h"
#include "ModalRecorder.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZBitMapPrintPaper.h"
#include "ZCanpusPanelX.h"
#include "ZImageFiles.h"
#include "ZPanelLabelElement.h"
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

// The first page's /MediaBox and its /Rotate, in points.
struct PageBox {
    double width = 0, height = 0;
    int rotate = 0;
    bool Landscape() const { return (width > height) != (rotate % 180 != 0); }
};
PageBox FirstPageBox(const std::string& pdf)
{
    PageBox box;
    const size_t at = pdf.find("/MediaBox");
    double x0 = 0, y0 = 0;
    if (at != std::string::npos)
        sscanf(pdf.c_str() + at, "/MediaBox [%lf %lf %lf %lf", &x0, &y0, &box.width, &box.height);
    box.width -= x0;
    box.height -= y0;
    const size_t rotate = pdf.find("/Rotate");
    if (rotate != std::string::npos) sscanf(pdf.c_str() + rotate, "/Rotate %d", &box.rotate);
    return box;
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
    EXPECT_FALSE(FileExists(PrinterPortFile()));
    EXPECT_TRUE(RenderFirstPageToGallery(target, "ZPrintable_pdf_page1"))
        << "Ghostscript rendered no picture";
    // The sheet read the way it is turned: wider than high, the data frame from the top
    // left margin, the page number in the footer below it.
    const ColourPage sheet = RenderPageAsItReads(target, 1, 50);
    ASSERT_GT(sheet.width, 0) << "Ghostscript rendered nothing";
    EXPECT_GT(sheet.width, sheet.height);
    const auto ink = [](uint32_t c) { return (c & 0xFF) < 0xE8; };
    EXPECT_GT(PixelsIn(sheet, 0, 0, 0.3, 0.35, ink), 50) << "the frame at the top left";
    EXPECT_EQ(PixelsIn(sheet, 0.3, 0, 1, 0.35, ink), 0) << "nothing right of it";
    EXPECT_EQ(PixelsIn(sheet, 0, 0.5, 1, 0.9, ink), 0) << "nothing below it above the footer";

    // The test printer writes PostScript where the real one writes PDF: made into PDF,
    // the chosen file is read back as a program reads a PDF.
    ASSERT_TRUE(PostScriptToPdf(target)) << "Ghostscript made no PDF";
    std::string file = target;
    EXPECT_EQ(GetPDFPageCount(file.data()), 5) << "never only pages 3 to 5";
    const PageBox box = FirstPageBox(ReadWholeFile(target));
    EXPECT_TRUE(box.Landscape()) << box.width << " x " << box.height << ", rotated " << box.rotate;
    EXPECT_NEAR(std::max(box.width, box.height), 1191, 2) << "A3: 420 mm";
    EXPECT_NEAR(std::min(box.width, box.height), 842, 2) << "A3: 297 mm";
}

// A paper whose one page holds a label of known size, made by the paper's factory canvas.
class LabelPaper : public ZBitMapPrintPaper {
public:
    LabelPaper() : ZBitMapPrintPaper(Text(""), 0, 0, 0, 0, nullptr) {}
    void PrepareCtrlSizeing() override
    {
        ZPanelLabelElement* label =
            GetFactoryCanvas()->CreateZPanelLabelElement(Text("HHH 印刷"), 100, 200, 560, 160);
        label->GetFontable()->SetFontSize(36);
        label->GetFontable()->GetFontC()->SetDefCr(RGB(0, 0, 0));
        label->GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
        label->GetPenC()->SetDefCr(RGB(255, 255, 255));
        GetPageList()->CreateZPanelControlWrapList()->AddZPanelControlWrapElement(label);
        *GetPageEndList()->CreateElm()->GetPt() = POINT{GetYohakuRect().right, GetYohakuRect().bottom};
    }
};

// Where the dark ink lies, as fractions of the sheet.
struct Ink {
    double top = 0, bottom = 0, height = 0;
};
template <class Dark>
Ink InkOf(int width, int height, Dark dark)
{
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dark(x, y)) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    if (first < 0) return Ink{};
    return Ink{double(first) / height, double(last + 1) / height, double(last + 1 - first) / height};
}

TEST_F(FilePrinterTest, TextOnPaperIsAsTallAsOnThePageImage)
{
    LabelPaper paper;
    paper.PrepareCtrlSizeing();
    ASSERT_EQ(paper.GetMaxPage(), 1);

    // The page image: the page painted at the screen's resolution, as the preview shows it.
    TestCanvas image(paper.GetYousiWidth(), paper.GetYousiHeight());
    paper.PrintPage(image.dc(), RECT{}, 1, 1, GetDeviceCaps(image.dc(), LOGPIXELSY));
    const Ink shown = InkOf(image.width(), image.height(), [&](int x, int y) {
        return GetRValue(image.At(x, y)) < 100;
    });
    ASSERT_GT(shown.height, 0.0) << "the label shows on the page image";
    image.Save("ZBitMapPrintPaper_label_page");

    PrintDialogAnswer answer;
    ModalRecorder::Handler([&](ZModalCall* c) { return AnswerPrintDialog(c, &answer); });
    ASSERT_EQ(paper.OutputPrint(host.hwnd(), nullptr, 1, 1, Text("縦"), Text("A4"), Text("字")), 1);
    const GrayPage sheet = RenderPage(PrinterPortFile(), 1, 96);
    ASSERT_GT(sheet.height, 0) << "Ghostscript rendered nothing";
    const Ink printed = InkOf(sheet.width, sheet.height, [&](int x, int y) { return sheet.At(x, y) < 100; });
    EXPECT_TRUE(RenderFirstPageToGallery(PrinterPortFile(), "ZPrintable_label_printed"));

    // In proportion to the sheet, the text is as tall and stands as high on paper as on
    // the page image (the fonts' rasterisers differ by a pixel or two).
    const double pixel = 1.0 / paper.GetYousiHeight();
    EXPECT_NEAR(printed.height, shown.height, 3 * pixel)
        << "printed " << printed.height * sheet.height << " of " << sheet.height << ", shown "
        << shown.height * image.height() << " of " << image.height();
    EXPECT_NEAR(printed.top, shown.top, 3 * pixel);
    EXPECT_NEAR(printed.bottom, shown.bottom, 3 * pixel);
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
