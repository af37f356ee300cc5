// The code-list settings page of both programs as a real window over a temporary
// settei.db: its state after InitPanel and after the check box, 参照 and 初期値に戻す, the
// rows Update writes and the program's step after it, the table of the file in use (a
// list as long as a code list may be, scrolled by the wheel and the scroll bar), and the
// store variant's icon and fixed colours.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Caption.h"
#include "Gallery.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "ProcessMemory.h"
#include "SetteiFixture.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "Shared/CodeRules.h"
#include "ZPanelElementList.h"
#include "ZScrollControl2.h"
#include "ZSetteiCodePanel.h"

using namespace settei_test;

namespace {

struct Recorded {
    std::string current, defaults;
    bool automatic = true;
    bool store = false;
    int kept = 0, saved = 0;
};

class TestHost : public CodeListPageHost {
public:
    explicit TestHost(Recorded* r) : r(r) {}
    std::string CurrentPath() override { return r->current; }
    std::string DefaultPath() override { return r->defaults; }
    bool AutoUpdate() override { return r->automatic; }
    void Keep(const std::string& path, bool automatic) override
    {
        ++r->kept;
        r->current = path;
        r->automatic = automatic;
    }
    void Saved(ZSetteiCodePanel*) override { ++r->saved; }
    bool StoreVariant() override { return r->store; }
    CodeListPageLook Look() override
    {
        CodeListPageLook look;
        look.headingBack = r->store ? 0x00E0E0E0 : 0x00F4E8D8;
        return look;
    }

private:
    Recorded* r;
};

std::string Utf8(const std::string& sjis)
{
    std::wstring w(sjis.size() + 1, L'\0');
    w.resize(MultiByteToWideChar(932, 0, sjis.c_str(), -1, w.data(), static_cast<int>(w.size())) - 1);
    std::string out(w.size() * 3 + 1, '\0');
    out.resize(WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr,
                                   nullptr) - 1);
    return out;
}

struct PageIn {
    explicit PageIn(bool store = false)
    {
        ModalRecorder::Clear();
        rec.store = store;
        rec.defaults = files.File("code_info.csv");
        rec.current = rec.defaults;
        WriteWholeFile(rec.defaults, Utf8("コード,銘柄名,業種,市場\r\n1301,極洋,水産・農林業,東証\r\n7203,トヨタ自動車\r\n"));
        page = std::make_unique<Shown<ZSetteiCodePanel>>(Text("銘柄コード"), 0, 0, 800, 700, &app.apli,
                                                        std::make_unique<TestHost>(&rec));
        page->Show(app.host, 3);
        MoveWindow(page->hwnd(), 0, 0, 800, 650, TRUE);
        (*page)->InitPanel();
        PumpMessages();
    }
    ~PageIn() { ModalRecorder::Answer(IDOK); }
    ZSetteiCodePanel& p() { return **page; }

    App app;
    TempDir files{"codelist"};
    Recorded rec;
    std::unique_ptr<Shown<ZSetteiCodePanel>> page;
};

// The open-file dialog answers with `chosen` (empty: cancelled).
void AnswerOpen(const std::string& chosen)
{
    static std::string answer;
    answer = chosen;
    ModalRecorder::Handler([](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_OPENFILE) return IDOK;
        if (answer.empty()) return 0;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        lstrcpynA(ofn->lpstrFile, answer.c_str(), static_cast<int>(ofn->nMaxFile));
        return 1;
    });
}

}  // namespace

TEST(ZSetteiCodePanel, ShowsTheListInUseAndItsFileAsATable)
{
    PageIn t;
    ZSetteiCodePanel& p = t.p();
    EXPECT_EQ(p.GetIconLabel()->GetWidth(), 0) << "the chart program shows no icon";
    EXPECT_EQ(CaptionOf(*p.GetPathLabel()), t.rec.defaults);
    EXPECT_TRUE(p.GetAutoCheck()->isSelect());
    EXPECT_FALSE(p.GetPathLabel()->isEnable()) << "the server's list: no path to choose";
    EXPECT_FALSE(p.GetSansyoButton()->isEnable());
    EXPECT_TRUE(p.GetDefaultButton()->isEnable());

    CodeTablePanel* table = p.GetTable();
    ASSERT_EQ(table->RowCount(), 3) << "a title row is a row like any other";
    EXPECT_EQ(table->CellText(1, 2), "銘柄名");
    EXPECT_EQ(table->CellText(2, 2), "極洋");
    EXPECT_EQ(table->CellText(3, 1), "7203");
    EXPECT_EQ(table->CellText(3, 3), "") << "a row of two columns leaves 業種 and 市場 empty";
    EXPECT_EQ(table->Headers()[1]->GetWidth(), 300);

    // The layout the page promises: path under its heading, the buttons right-aligned under it.
    EXPECT_EQ(p.GetSansyoButton()->GetRight(), p.GetPathLabel()->GetRight());
    EXPECT_EQ(p.GetSansyoButton()->GetTop(), p.GetPathLabel()->GetBottom() + 5);
    EXPECT_EQ(p.GetDefaultButton()->GetTop(), p.GetAutoCheck()->GetBottom() + 10);
    RECT table_rc;
    GetWindowRect(table->GetHWND(), &table_rc);
    EXPECT_GT(table_rc.bottom - table_rc.top, 100);
    SaveGallery("ZSetteiCodePanel", t.app.host.hwnd());

    ZPanelLabelElement desc;
    p.DrawSetsumeiLb(&desc);
    EXPECT_EQ(CaptionOf(desc).rfind("グラフ化する銘柄情報を登録します。", 0), 0u);
}

// A code list with a row of a million commas is no list: the page shows no row of it, as
// for a file it cannot read, and keeps no cell of it.
TEST(ZSetteiCodePanel, AListWithARowOfAMillionCommasShowsNoRow)
{
    PageIn t;
    ASSERT_EQ(t.p().GetTable()->RowCount(), 3);
    WriteWholeFile(t.rec.defaults, Utf8("コード,銘柄名\r\n1301,極洋\r\n") + std::string(1000000, ',') + "\r\n7203,x\r\n");
    t.p().InitPanel();
    PumpMessages();
    EXPECT_EQ(t.p().GetTable()->RowCount(), 0);
}

namespace {

// Row `i` (from 1) of a long list.
std::array<std::string, 4> ListRow(size_t i)
{
    return {std::to_string(10000 + i), "銘柄" + std::to_string(i), "業種" + std::to_string(i % 33), "東証"};
}

// A code list of `codes` codes under a title row, in UTF-8.
std::string LongList(size_t codes)
{
    std::string text = "コード,銘柄名,業種,市場\r\n";
    for (size_t i = 1; i <= codes; ++i) {
        const std::array<std::string, 4> row = ListRow(i);
        text += row[0] + "," + row[1] + "," + row[2] + "," + row[3] + "\r\n";
    }
    return Utf8(text);
}

// The number and the cells the table draws in the band at client height `y` of its area:
// the row-number element whose place less the offset holds y, and the cells beside it.
struct DrawnRow {
    bool found = false;
    std::string number;
    std::array<std::string, 4> cells;
};

DrawnRow RowDrawnAt(CodeTablePanel* table, int y)
{
    DrawnRow drawn;
    std::vector<ZPanelControlElement*> elements;
    for (ZListXElement* e = table->GetPanelElmList()->GetFirstElement(); e; e = e->GetNextElement())
        elements.push_back(static_cast<ZPanelControlElement*>(e));
    const int canvasY = y + table->GetDrawTop();
    for (ZPanelControlElement* number : elements) {
        if (number->GetLeft() != 0 || number->GetTop() == 0 || number->GetHeight() == 0) continue;
        if (canvasY < number->GetTop() || canvasY >= number->GetBottom() - 1) continue;
        drawn.found = true;
        drawn.number = number->PeekCaption();
        int column = 0;
        for (ZPanelControlElement* cell : elements)
            if (cell->GetLeft() > 0 && cell->GetTop() == number->GetTop() && column < 4)
                drawn.cells[column++] = cell->PeekCaption();
    }
    return drawn;
}

// Every band of rows in the table's view below the header shows the row of the file that
// lies there at the table's offset: rows 24 pixels apart under a header of 25 (the file's
// title row is row 1), nothing past the last.
void ExpectRowsInView(CodeTablePanel* table, size_t codes)
{
    ZCanpusPanelXArea* area = table->GetCanpusPanelArea();
    int checked = 0;
    for (int y = 26; y < area->ClientHeight(); ++y) {
        const int canvasY = y + table->GetDrawTop();
        if (canvasY % 24 != 12) continue;
        const size_t row = static_cast<size_t>(canvasY / 24);
        const DrawnRow drawn = RowDrawnAt(table, y);
        if (row > codes + 1) {
            EXPECT_FALSE(drawn.found) << "nothing past the last row, at " << y;
            continue;
        }
        ASSERT_TRUE(drawn.found) << "no row at " << y << " (offset " << table->GetDrawTop() << ")";
        EXPECT_EQ(drawn.number, std::to_string(row)) << "at " << y;
        const std::array<std::string, 4> expected =
            row == 1 ? std::array<std::string, 4>{"コード", "銘柄名", "業種", "市場"} : ListRow(row - 1);
        EXPECT_EQ(drawn.cells, expected) << "row " << row;
        ++checked;
    }
    EXPECT_GT(checked, 5) << "rows in view at offset " << table->GetDrawTop();
    // What the area shows after the steps of the scroll is what a whole drawing shows.
    const RECT client{0, 0, area->ClientWidth(), area->ClientHeight()};
    const Pixels scrolled = Capture(area->GetMemHDC(), client);
    area->Draw();
    EXPECT_TRUE(SamePixels(scrolled, Capture(area->GetMemHDC(), client)));
}

}  // namespace

// A list as long as a code list may be opens in a moment and holds elements for the rows
// in view only: each code used to cost five labels of some 30 KB on the window's thread.
// The wheel, the scroll bar's arrow and its track bring the right rows into view, the last
// one included, and a save still reads and shows every row.
TEST(ZSetteiCodePanel, AListOfTheMostCodesOpensAtOnceAndScrollsToEveryRow)
{
    PageIn t;
    ZSetteiCodePanel& p = t.p();
    CodeTablePanel* table = p.GetTable();
    const size_t codes = kCodeListMaxCodes;
    WriteWholeFile(t.rec.defaults, LongList(codes));

    const SIZE_T before = ProcessMemory().PagefileUsage;
    const DWORD started = GetTickCount();
    p.InitPanel();
    PumpMessages();
    const DWORD took = GetTickCount() - started;
    const double grewMb = (static_cast<double>(ProcessMemory().PagefileUsage) - before) / (1024.0 * 1024.0);
    EXPECT_LT(took, 2000u) << "the page's table of " << codes << " codes";
    EXPECT_LT(grewMb, 40.0) << "the page's table of " << codes << " codes";
    ASSERT_EQ(table->RowCount(), static_cast<int>(codes) + 1);
    EXPECT_LT(table->GetPanelElmList()->GetCount(), 150) << "the elements of a screenful";
    ExpectRowsInView(table, codes);

    HWND area = table->GetCanpusPanelArea()->GetHWND();
    RECT client{};
    GetClientRect(area, &client);
    for (int notch = 0; notch < 7; ++notch) input::Wheel(area, client.right / 2, client.bottom / 2, -WHEEL_DELTA);
    PumpMessages();
    EXPECT_EQ(table->GetDrawTop(), 1 + 7 * 25) << "a row's height per notch";
    ExpectRowsInView(table, codes);

    HWND bar = table->GetVerticalScroll()->GetHWND();
    ASSERT_NE(bar, nullptr);
    RECT track{};
    GetClientRect(bar, &track);
    for (int y : {static_cast<int>(track.bottom) / 2, static_cast<int>(track.bottom) - 20, 30}) {
        input::Click(bar, track.right / 2, y);
        PumpMessages();
        ExpectRowsInView(table, codes);
    }
    const int beforeArrow = table->GetDrawTop();
    const ZScrollArrowPiece* down = table->GetVerticalScroll()->GetLargeBt();
    input::Click(bar, track.right / 2, down->GetTop() + down->GetHeight() / 2);
    PumpMessages();
    EXPECT_EQ(table->GetDrawTop(), beforeArrow + 25) << "the arrow: one row further";
    ExpectRowsInView(table, codes);
    // The thumb dragged past the end of the track: the last row at the bottom of the view.
    const ZScrollThumbPiece* thumb = table->GetVerticalScroll()->GetZPanelScrollSliderElement();
    const POINT grip{track.right / 2, thumb->GetTop() + thumb->GetHeight() / 2};
    input::Drag(bar, grip, POINT{grip.x, track.bottom + 40});
    PumpMessages();
    ExpectRowsInView(table, codes);
    EXPECT_EQ(RowDrawnAt(table, table->GetCanpusPanelArea()->ClientHeight() - 13).number, std::to_string(codes + 1));
    SaveGallery("ZSetteiCodePanel_long_list_end", t.app.host.hwnd());

    p.Update();
    PumpMessages();
    EXPECT_EQ(t.rec.saved, 1);
    ASSERT_EQ(table->RowCount(), static_cast<int>(codes) + 1) << "the table after a save";
    EXPECT_EQ(table->CellText(static_cast<int>(codes) + 1, 2), ListRow(codes)[1]);
    EXPECT_LT(table->GetPanelElmList()->GetCount(), 150);
    ExpectRowsInView(table, codes);
}

// A list of more codes than any market has, or of more bytes than any list needs (a few
// codes of long names), is refused whole, and the status bar says why.
TEST(ZSetteiCodePanel, AListOfMoreCodesOrBytesThanAnyListNeedsShowsNoRowAndSaysWhy)
{
    struct Case {
        const char* what;
        std::string list;
        const char* why;
    } cases[] = {
        {"more codes than any market has", LongList(kCodeListMaxCodes + 1), "銘柄が 20000 件を超えています"},
        {"more bytes than any list needs", Repeated("1301," + std::string(kCodeListMaxBytes / 2, 'n') + ",b,c\r\n", 2),
         "ファイルが 20480000 バイトを超えています"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageIn t;
        WriteWholeFile(t.rec.defaults, c.list);
        t.p().InitPanel();
        PumpMessages();
        EXPECT_EQ(t.p().GetTable()->RowCount(), 0);
        EXPECT_NE(t.app.Status().find(c.why), std::string::npos) << t.app.Status();
    }
}

TEST(ZSetteiCodePanel, TheCheckBoxBrowseAndDefaultChangeOnlyThePage)
{
    PageIn t;
    ZSetteiCodePanel& p = t.p();
    const std::string mine = t.files.File("mine.csv");
    WriteWholeFile(mine, "9999,test,x,y\r\n");

    Click(p, p.GetAutoCheck());
    EXPECT_FALSE(p.GetAutoCheck()->isSelect());
    EXPECT_TRUE(p.GetPathLabel()->isEnable());
    EXPECT_TRUE(p.GetSansyoButton()->isEnable());
    EXPECT_EQ(CaptionOf(*p.GetPathLabel()), t.rec.defaults) << "the default path stays until a file is chosen";

    AnswerOpen("");
    Click(p, p.GetSansyoButton());
    EXPECT_EQ(CaptionOf(*p.GetPathLabel()), t.rec.defaults) << "a cancelled dialog changes nothing";
    AnswerOpen(mine);
    Click(p, p.GetSansyoButton());
    EXPECT_EQ(CaptionOf(*p.GetPathLabel()), mine);

    Click(p, p.GetDefaultButton());
    EXPECT_EQ(CaptionOf(*p.GetPathLabel()), t.rec.defaults);
    Click(p, p.GetSansyoButton());
    Click(p, p.GetAutoCheck());
    EXPECT_EQ(CaptionOf(*p.GetPathLabel()), t.rec.defaults) << "ticking puts the server's list back";
    EXPECT_FALSE(p.GetSansyoButton()->isEnable());
    EXPECT_EQ(t.rec.kept, 0) << "nothing is saved before Update";
    EXPECT_EQ(t.app.db.Koumoku("codelistcsvpath"), "<none>");
}

TEST(ZSetteiCodePanel, UpdateSavesBothKeysKeepsThemAndRunsTheProgramsStep)
{
    PageIn t;
    ZSetteiCodePanel& p = t.p();
    const std::string mine = t.files.File("mine.csv");
    WriteWholeFile(mine, Utf8("9999,テスト,業種,市場\r\n"));
    Click(p, p.GetAutoCheck());
    AnswerOpen(mine);
    Click(p, p.GetSansyoButton());
    p.Update();
    EXPECT_EQ(t.app.db.Koumoku("codelistcsvpath"), mine);
    EXPECT_EQ(t.app.db.Koumoku("codeauto_ch"), "0");
    EXPECT_EQ(t.rec.kept, 1);
    EXPECT_EQ(t.rec.current, mine);
    EXPECT_FALSE(t.rec.automatic);
    EXPECT_EQ(t.rec.saved, 1);
    EXPECT_EQ(p.GetTable()->RowCount(), 1) << "the table shows the new file";
    EXPECT_EQ(p.GetTable()->CellText(1, 2), "テスト");

    // settei.db that cannot be opened: nothing kept, the outcome in the status bar, the
    // program's step still runs.
    t.app.apli.SetSetteiDbFilePath((t.files.Path() + "\\no\\such\\settei.db").c_str());
    Click(p, p.GetAutoCheck());
    p.Update();
    EXPECT_EQ(t.rec.kept, 1);
    EXPECT_EQ(t.rec.saved, 2);
    EXPECT_NE(t.app.Status().find("開けませんでした"), std::string::npos) << t.app.Status();
}

TEST(ZSetteiCodePanel, TheStoreVariantShowsItsIconAndKeepsItsColours)
{
    PageIn t(true);
    ZSetteiCodePanel& p = t.p();
    ASSERT_EQ(p.GetTable()->RowCount(), 3);
    EXPECT_EQ(p.GetIconLabel()->GetWidth(), 64);
    EXPECT_EQ(p.GetIconLabel()->GetLeft(), 20);
    EXPECT_EQ(p.GetPathLabel()->GetLeft(), 30) << "the headings start at the icon";
    COLORREF before = p.GetPathLabel()->GetPenC()->GetDefCr();
    t.rec.store = true;
    p.UpdateThemaColor();
    EXPECT_EQ(p.GetPathLabel()->GetPenC()->GetDefCr(), before);
    EXPECT_EQ(SendMessageA(p.GetHWND(), WM_COMMAND, 157, 0), 1) << "the store's handlers answer 1";
    SaveGallery("ZSetteiCodePanel_store", t.app.host.hwnd());
}
