// The file drop fields as real windows: which drops each kind takes, the refusals, the
// first of several files, and the painted field.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "Caption.h"
#include "DropFiles.h"
#include "Gallery.h"
#include "ModalRecorder.h"
#include "NetTestSupport.h"
#include "Pixels.h"
#include "Shown.h"
#include "TestFiles.h"
#include "TestWindows.h"
#include "ZFileDroper.h"

namespace {
// Lets a string literal pass where a char* caption is expected. Nothing may write through the
// result, because changing a literal is undefined behaviour.
char* Text(const char* s) { return const_cast<char*>(s); }

// Shows a field of kind K and drops each path on it in turn.
template <class K>
std::vector<std::string> DropAll(const std::vector<std::string>& paths, std::string* shown)
{
    // The host is declared before the field, so the field is destroyed first, while its host still
    // exists.
    TestHost host;
    Shown<K> field(Text(""), 10, 10, 300, 22);
    field.Show(host, 4);
    // Gathers the messages over the whole run of drops. The recorder is cleared before each drop,
    // so a message is not counted again on the next one. The caption is read after the last drop,
    // so it shows what the whole sequence left behind.
    std::vector<std::string> refusals;
    for (const auto& p : paths) {
        ModalRecorder::Clear();
        Drop(field.hwnd(), {p});
        for (const auto& call : ModalRecorder::Calls()) refusals.push_back(call.text);
    }
    *shown = CaptionOf(*field);
    return refusals;
}
}  // namespace

// The accepted path is dropped first and the refused one second. The test creates none of these
// paths.
TEST(ZFileDroper, EachKindTakesItsEndingsInAnyCase)
{
    const struct {
        const char* kind;
        // Each DropAll instantiation is a separate function. The std::function gives them one
        // type, so the field kinds can share a table.
        std::function<std::vector<std::string>(const std::vector<std::string>&, std::string*)> drop;
        std::string taken;
        // The refused jpg path has .jpg inside a folder name but ends in .txt, so finding the
        // fragment somewhere in the path must not be enough. An empty string means the kind has no
        // refusal case.
        std::string refused;
        const char* refusal;
    } cases[] = {
        {"any", DropAll<ZFileDroper>, "C:\\x\\notes.txt", "", ""},
        {"jpg", DropAll<ZJpgFileDroper>, "C:\\x\\PHOTO.Jpg", "C:\\a.jpg.bak\\b.txt",
         ".jpgファイル以外は受け付けることはできません。"},
        {"jpg png", DropAll<ZJpgPngFileDroper>, "C:\\x\\map.PNG", "C:\\x\\photo.jpg.txt",
         ".jpg及び.pngファイル以外は受け付けることはできません。"},
        {"pdf", DropAll<ZPdfFileDroper>, "C:\\x\\REPORT.PDF", "C:\\x\\report.doc",
         ".pdfファイル以外は受け付けることはできません。"},
        {"pdf png", DropAll<ZPdfPngFileDroper>, "C:\\x\\a.pdf", "C:\\x\\a.gif",
         ".pdfファイル及び.pngファイル以外は受け付けることはできません。"},
        {"csv", DropAll<ZCsvFileDroper>, "C:\\x\\DATA.CSV", "C:\\x\\data.csv.bak",
         ".csvファイル以外は受け付けることはできません。"},
    };
    for (const auto& c : cases) {
        std::string shown;
        std::vector<std::string> paths{c.taken};
        if (!c.refused.empty()) paths.push_back(c.refused);
        const auto refusals = c.drop(paths, &shown);
        EXPECT_EQ(shown, c.taken) << c.kind << ": a refused drop keeps the path shown before";
        if (c.refused.empty()) {
            EXPECT_TRUE(refusals.empty()) << c.kind;
        } else {
            // One message over two drops also shows that the accepted drop raised none. The
            // assertion stops here on a mismatch, since refusals[0] may not exist.
            ASSERT_EQ(refusals.size(), 1u) << c.kind;
            EXPECT_EQ(refusals[0], std::string(c.refusal)) << c.kind;
        }
    }
}

TEST(ZFileDroper, OnlyTheFirstOfSeveralFilesCounts)
{
    TestHost host;
    Shown<ZCsvFileDroper> field(Text(""), 10, 10, 300, 22);
    field.Show(host, 4);
    ModalRecorder::Clear();
    // The second file would be refused on its own, so the absence of a message shows that it is
    // not examined.
    Drop(field.hwnd(), {"C:\\x\\a.csv", "C:\\x\\b.txt", "C:\\x\\c.csv"});
    EXPECT_EQ(CaptionOf(*field), "C:\\x\\a.csv");
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    // Now the refused file comes first. The .csv behind it is not taken in its place, so the
    // caption stays at a.csv and one message appears.
    Drop(field.hwnd(), {"C:\\x\\b.txt", "C:\\x\\c.csv"});
    EXPECT_EQ(CaptionOf(*field), "C:\\x\\a.csv");
    EXPECT_EQ(ModalRecorder::Calls().size(), 1u);
}

// The field holds a path of 255 bytes: a longer one is refused whole, with a message and
// a log line, where cut to 255 bytes it would name another file.
TEST(ZFileDroper, APathLongerThanTheFieldHoldsIsRefusedWhole)
{
    TestHost host;
    Shown<ZCsvFileDroper> field(Text(""), 10, 10, 300, 22);
    field.Show(host, 4);
    TempDir dir("zdrop-long");
    const std::string fits = PathOfLength(dir.Path(), "a.csv", 255);
    // The first 255 bytes of this path are exactly `fits`, which also ends in .csv. A field that
    // cut the path would therefore show a plausible wrong file instead of nothing.
    const std::string tooLong = fits + "表.csv";
    NetLogCapture log;
    ModalRecorder::Clear();
    Drop(field.hwnd(), {tooLong});
    EXPECT_EQ(CaptionOf(*field), "") << "nothing is taken";
    ASSERT_EQ(ModalRecorder::Calls().size(), 1u);
    EXPECT_EQ(ModalRecorder::Calls()[0].text, "ファイルのパスが長すぎるため、受け付けることはできません。");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(tooLong), std::string::npos) << log.lines[0];

    // Drops the record of the refusal above, so the empty check below speaks for the path that
    // fits.
    ModalRecorder::Clear();
    Drop(field.hwnd(), {fits});
    EXPECT_EQ(CaptionOf(*field), fits) << "255 bytes fit";
    EXPECT_TRUE(ModalRecorder::Calls().empty());
    Drop(field.hwnd(), {tooLong});
    EXPECT_EQ(CaptionOf(*field), fits) << "a refused path keeps the one shown before";
}

TEST(ZFileDroper, PaintsFrameFieldIconAndPath)
{
    TestHost host;
    Shown<ZFileDroper> field(Text(""), 10, 10, 300, 24);
    field.Show(host, 4);
    EXPECT_TRUE(AreaColour(field.hwnd(), RECT{0, 0, 300, 1}, RGB(0xE0, 0xE0, 0xE0)));
    // The field is 300 by 24, so this rectangle is the area inside a frame one pixel wide.
    EXPECT_TRUE(AreaColour(field.hwnd(), RECT{1, 1, 299, 23}, RGB(255, 255, 255)))
        << "an empty field is only frame and white";

    TempDir dir("zdrop");
    WriteWholeFile(dir.File("list.csv"), "a,b\r\n");
    Drop(field.hwnd(), {dir.File("list.csv")});
    PumpMessages();
    EXPECT_EQ(CaptionOf(*field), dir.File("list.csv"));
    // Starts at x 22, so something painted further left cannot satisfy the check by itself.
    EXPECT_FALSE(AreaColour(field.hwnd(), RECT{22, 2, 298, 22}, RGB(255, 255, 255)))
        << "the path is written";
    HICON first = field->GetIcon();
    InvalidateRect(field.hwnd(), nullptr, TRUE);
    // Forces the repaint to happen now; otherwise the icon handles could be compared before a
    // second painting.
    UpdateWindow(field.hwnd());
    EXPECT_EQ(field->GetIcon(), first) << "painting again reuses the icon of the same path";
    SaveGallery("ZFileDroper", field.hwnd());
}
