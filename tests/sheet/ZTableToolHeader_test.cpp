// The spreadsheet tool bar over an editor: each format command is one step of the
// selected cells, merges, ruled lines from the pop-up, colours from the palette, a picture
// from the open dialog, the pages that go to the host, and the formula bar's functions.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <string>

#include "Gallery.h"
#include "TestFiles.h"
#include "Png.h"
#include "SheetHost.h"
#include "ZColorPopup.h"
#include "ZComboPopup.h"
#include "ZFontInfoListX.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelElementList.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelTabBElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZTabBottomCanpusPanel.h"

using namespace sheettest;

namespace {
// Four cells in rows 2 and 3, columns 2 and 3, each chosen for a test: 2-3 has weight 600, neither
// normal nor 700; 2-2 starts with kanmaichi 8; 3-2 has three double-width characters to colour
// singly; 3-3 is a formula on C2, which is row 2, column 3.
const char kSmall[] =
    "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl,font,fontsize,vichi,hichi,fontweight,"
    "kanmaichi) VALUES ('2-2',2,2,'a','0','ＭＳ Ｐゴシック',10,4,0,400,8),('2-3',2,3,'12345','0','ＭＳ Ｐゴシック',10,"
    "4,0,600,-1),('3-2',3,2,'あいう','0','ＭＳ Ｐゴシック',10,4,0,400,-1),('3-3',3,3,'=C2*2','1','ＭＳ Ｐゴシック',10,4,"
    "0,400,-1);";

// Sends a command straight to the tool bar's window. SendMessageA returns after the command has
// been handled, so tests can check the result at once.
void Tool(SheetHost& h, int id, LPARAM l = 0) { SendMessageA(h.Tools()->GetHWND(), WM_COMMAND, id, l); }

sheetstore::CellData Stored(SheetHost& h, int row, int column) { return h.Data(row, column); }

}  // namespace

TEST(ZTableToolHeader, FormatCommandsChangeTheSelectedCellsAsOneStepEach)
{
    SheetHost h(kSmall);
    h.Select({h.Cell(2, 2), h.Cell(2, 3)});
    Tool(h, ZTOOL_ALIGN_RIGHT);
    // The format carries both positions as bits: hichi 2 and vichi 4 make the 6 in 0x8026.
    // Aligning to the right must replace the horizontal part alone.
    EXPECT_EQ(h.Cell(2, 2)->GetFontable()->GetFormat(), 0x8026u) << "the vertical position stays";
    EXPECT_EQ(Stored(h, 2, 2).hichi, 2);
    EXPECT_EQ(Stored(h, 2, 3).vichi, 4);
    // The count goes up by one for the command, not by one for each of the two cells.
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 1);
    Tool(h, ZTOOL_BOLD);
    // Bold is decided cell by cell: 400 becomes 700, while 600 in the neighbouring cell goes back
    // to 400 under the same command.
    EXPECT_EQ(Stored(h, 2, 2).fontWeight, 700);
    EXPECT_EQ(Stored(h, 2, 3).fontWeight, 400) << "any weight but 400 turns bold off";
    Tool(h, ZTOOL_DECIMALS_MORE);
    // The cell already had 8 in kSmall and stays at 8, but the command still counts as a step.
    EXPECT_EQ(Stored(h, 2, 2).kanmaIchi, 8);
    Tool(h, ZTOOL_DATE_FORMAT);
    Tool(h, ZTOOL_KANMA);
    Tool(h, ZTOOL_CURRENCY);
    EXPECT_EQ(Stored(h, 2, 3).hiduke, 1);
    EXPECT_EQ(Stored(h, 2, 3).kanma, 1);
    EXPECT_EQ(Stored(h, 2, 3).yen, 1);
    // Six commands so far: right, bold, decimals, date, thousands and currency.
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 6);

    h.Select({});
    Tool(h, ZTOOL_ALIGN_LEFT);
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 7) << "a command with nothing selected still takes its step";
    // Two undos are needed to reach the currency: the first takes back the empty alignment step,
    // the second the currency itself, and yen returns to 0.
    h.Editor()->ModoruHistory();
    h.Editor()->ModoruHistory();
    EXPECT_EQ(Stored(h, 2, 3).yen, 0) << "one undo takes one command back";
}

TEST(ZTableToolHeader, MergeAndUnmerge)
{
    SheetHost h(kSmall);
    h.Select({h.Cell(2, 2)});
    Tool(h, ZTOOL_MERGE);
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 0) << "one cell is no range: no step";
    // Two opposite corners are enough to name the range; the merge reaches from 2-2 to 3-3
    // although the other two cells were not selected.
    h.Select({h.Cell(2, 2), h.Cell(3, 3)});
    Tool(h, ZTOOL_MERGE);
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 1);
    // The second argument is the step to read at. It follows the update count: 1 after the merge,
    // and 2 after the merge has been undone by the same button.
    std::vector<sheetstore::Merge> m = sheetstore::Merges(h.Memory(), 1, sheetstore::Range{});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].rbRow, 3);
    EXPECT_EQ(m[0].rbColumn, 3);
    // A merge empties the selection and gives the focus back to the cell area, so the cell has to
    // be selected again before the next command.
    EXPECT_EQ(h.Area()->GetSelectionTrueList()->GetCount(), 0);
    EXPECT_EQ(GetFocus(), h.AreaWindow());
    EXPECT_TRUE(h.Cell(2, 2)->isConnectViewElm());

    // The same command works as a toggle: with a merged cell selected it removes the merge, even
    // though one selected cell did nothing at the start of the test.
    h.Select({h.Cell(2, 2)});
    Tool(h, ZTOOL_MERGE);
    EXPECT_TRUE(sheetstore::Merges(h.Memory(), 2, sheetstore::Range{}).empty()) << "the selected merge is undone";
    h.Editor()->ModoruHistory();
    EXPECT_TRUE(h.Cell(2, 2)->isConnectViewElm()) << "undo brings the merge back on screen";
}

TEST(ZTableToolHeader, RuledLinesFromThePopupAreRecordedForTheRange)
{
    SheetHost h(kSmall);
    ZTableToolHeader* t = h.Tools();
    h.Select({h.Cell(2, 2), h.Cell(2, 3), h.Cell(3, 2), h.Cell(3, 3)});
    // The drop-down's box is prepared before its pop-up is used, here and for the second choice
    // below.
    t->GetKeisenSbt()->PrepareBox();
    Choose(t->GetKeisenPopup(), 6);  // "外枠"
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 1);
    // Edges 0 and 1 are the outer sides of the top-left cell, and edges 2 and 3 those of the
    // bottom-right one. Edge 2 of the top-left cell lies inside the range, so an outline leaves it
    // off.
    EXPECT_EQ(Stored(h, 2, 2).edges[0].on, 1);
    EXPECT_EQ(Stored(h, 2, 2).edges[1].on, 1);
    EXPECT_EQ(Stored(h, 3, 3).edges[2].on, 1);
    EXPECT_EQ(Stored(h, 3, 3).edges[3].on, 1);
    EXPECT_EQ(Stored(h, 2, 2).edges[2].on, 0) << "the outline only";

    // The low word is the command and the high word says that the list closed. The element is
    // converted to ZPanelControlElement* before it becomes a number, because an LPARAM carries no
    // type and a base pointer may differ from the derived one.
    SendMessageA(t->GetHWND(), WM_COMMAND, MAKEWPARAM(ZELEMENT_VALUE_CHANGED, ZSELECTBUTTON_CLOSED),
                 reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(t->GetKeisenSbt())));
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 1) << "a list closed without a choice changes nothing";

    // What the host has received so far is dropped, so the check at the end concerns the second
    // choice.
    h.host.clear();
    SetFocus(h.AreaWindow());  // the user goes on elsewhere: the list closes
    h.Select({h.Cell(2, 2), h.Cell(2, 3), h.Cell(3, 2), h.Cell(3, 3)});
    t->GetKeisenSbt()->PrepareBox();
    Rolled(t->GetKeisenPopup()->GetHWND(), 200);
    t->GetKeisenPopup()->SetStartRow(0);
    t->GetKeisenPopup()->Draw();
    SaveGallery("ZTableToolHeader_ruled", std::vector<HWND>{t->GetHWND(), t->GetKeisenPopup()->GetHWND()});
    // This entry does two things: it records a step for the range like the outline did, and it
    // also passes ZTOOL_RULED_LINES on to the host.
    Choose(t->GetKeisenPopup(), 10);  // "その他の線"
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 2) << "still one step";
    const std::vector<int> heard = h.Heard();
    EXPECT_NE(std::find(heard.begin(), heard.end(), ZTOOL_RULED_LINES), heard.end());
}

TEST(ZTableToolHeader, ColoursFromThePaletteForCellsOrSelectedCharacters)
{
    SheetHost h(kSmall);
    ZTableToolHeader* t = h.Tools();
    ZColorPanel* palette = t->GetColorPopup()->GetColorPanel();
    ZPanelColorChoseElement* red = palette->GetColorCho(0, 1);
    // Stands for a click in the palette by sending the tool bar the swatch's command, with the
    // swatch itself in the lParam.
    auto swatch = [&](ZPanelColorChoseElement* s) {
        SendMessageA(t->GetHWND(), WM_COMMAND, MAKEWPARAM(ZTOOL_COLOUR_SWATCH, 455),
                     reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(s)));
    };
    // The palette serves both the text and the background colour. Until one of the two buttons has
    // announced its opening, the tool bar has no target and must ignore the swatch.
    swatch(red);
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 0) << "no colour drop-down opened yet";

    // The button in the lParam decides what the following swatches colour: this one sends them to
    // the text, and the background button further down redirects them.
    Tool(h, ZTOOL_COLOUR_OPENING, reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(t->GetFontSbt())));
    h.Select({h.Cell(3, 2)});
    // Positions count characters, and the end is not included: 1 to 2 selects just the second
    // character of "あいう".
    h.Cell(3, 2)->SetStartSel(1);
    h.Cell(3, 2)->SetEndSel(2);
    swatch(red);
    sheetstore::CellRecord r;
    ASSERT_TRUE(sheetstore::CellAt(h.Memory(), 1, 3, 2, &r));
    // Colouring one character stores entries for all three, so the untouched ones are written out
    // with their black.
    ASSERT_EQ(r.chars.size(), 3u) << "one entry per character";
    EXPECT_EQ(r.chars[1].colour, red->GetMyCR());
    EXPECT_EQ(r.chars[0].colour, RGB(0, 0, 0));
    EXPECT_EQ(r.chars[1].moji, "い");

    // With two cells selected the colour goes to whole cells. Cell 3-2 is among them, so its three
    // character entries from the step before have to disappear, or they would hide the new colour.
    h.Select({h.Cell(2, 2), h.Cell(3, 2)});
    swatch(palette->GetColorCho(2, 3));
    ASSERT_TRUE(sheetstore::CellAt(h.Memory(), 2, 3, 2, &r));
    EXPECT_TRUE(r.chars.empty()) << "a whole cell coloured drops its coloured characters";
    EXPECT_EQ(r.data.fontColour, palette->GetColorCho(2, 3)->GetMyCR());

    Tool(h, ZTOOL_COLOUR_OPENING, reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(t->GetHaikeiSbt())));
    t->GetHaikeiSbt()->PrepareBox();
    Rolled(t->GetColorPopup()->GetHWND(), 100);
    SaveGallery("ZTableToolHeader", std::vector<HWND>{t->GetHWND(), t->GetColorPopup()->GetHWND()});
    // The two cells selected above are still selected, so the same red swatch now lands in the
    // background of 2-2.
    swatch(red);
    EXPECT_EQ(Stored(h, 2, 2).background, red->GetMyCR());
}

TEST(ZTableToolHeader, APictureFromTheOpenDialogIsPlacedAtTheFirstSelectedCell)
{
    SheetHost h(kSmall);
    const std::string png = h.dir.File("dot.png");
    {
        // GDI+ has to be running while the file is written. The inner block ends this session
        // before the tool bar loads the picture.
        GdiPlusSession gdi;
        std::vector<uint32_t> pixels(20 * 10, 0x3366CC);
        ASSERT_TRUE(SavePng(WideOf(png), pixels.data(), 20, 10));
    }
    std::string answer;
    // Stands in for the open dialog. It reads `answer` when it is called, so one handler plays
    // both a cancel, while the string is empty, and a choice after it is set. As the real dialog
    // does, it fills lpstrFile within nMaxFile and returns TRUE or FALSE.
    ModalRecorder::Handler([&](ZModalCall* call) -> INT_PTR {
        if (call->kind != ZMODAL_OPENFILE) return IDOK;
        auto* ofn = static_cast<OPENFILENAMEA*>(call->data);
        if (answer.empty()) return FALSE;
        lstrcpynA(ofn->lpstrFile, answer.c_str(), static_cast<int>(ofn->nMaxFile));
        return TRUE;
    });
    h.Select({h.Cell(3, 3)});
    Tool(h, ZTOOL_PICTURE);
    EXPECT_EQ(h.Editor()->GetUpdCnt(), 0) << "a cancelled dialog places nothing";
    answer = png;
    Tool(h, ZTOOL_PICTURE);
    // The handler refers to the local `answer`, so it is removed before that string goes out of
    // scope.
    ModalRecorder::Handler(nullptr);
    ASSERT_EQ(h.Editor()->GetUpdCnt(), 1);
    std::vector<sheetstore::Picture> p = sheetstore::Pictures(h.Memory(), 1);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].path, png);
    EXPECT_EQ(p[0].row, 3);
    EXPECT_EQ(p[0].column, 3);
    // Loads the sheet again from the stored step, so the picture checked below comes from the
    // record and not from the object made by the command.
    h.Editor()->RefleshdUpdCnt();
    auto* picture = static_cast<ZPanelGazouPngElement*>(h.Editor()->GetGazouPanelElmList()->GetFirstElement());
    ASSERT_NE(picture, nullptr) << "the loader shows it again";
    // The picture starts at the left edge of its cell and keeps the file's own width of 20 pixels.
    EXPECT_EQ(picture->GetLeft(), h.Cell(3, 3)->GetLeft());
    EXPECT_EQ(picture->GetGazouWidth(), 20);
}

TEST(ZTableToolHeader, PagesAndSavesGoToTheHost)
{
    SheetHost h(kSmall);
    for (int id : {ZTOOL_COMBO_PAGE, ZTOOL_PAGE_SETUP, ZTOOL_EXCEL_IMPORT, ZTOOL_EXCEL_EXPORT})
        Tool(h, id, reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(h.Tools()->GetButton(id))));
    std::vector<int> pages;
    // The tool bar passes each page on with itself in the lParam instead of the button. Filtering
    // on that leaves its own messages, and the comparison below also checks their order.
    for (const HostMessage& m : h.host.received(WM_COMMAND))
        if (m.lParam == reinterpret_cast<LPARAM>(h.Tools())) pages.push_back(LOWORD(m.wParam));
    EXPECT_EQ(pages, (std::vector<int>{ZTOOL_COMBO_PAGE, ZTOOL_PAGE_SETUP, ZTOOL_EXCEL_IMPORT, ZTOOL_EXCEL_EXPORT}));
}

TEST(ZTableToolHeader, TheFunctionListWritesIntoTheFormulaBarOnly)
{
    SheetHost h(kSmall);
    ZTableToolHeader* t = h.Tools();
    ZPanelTableEditElement* c2 = h.Cell(2, 3);
    // Beginning an edit fills the bar: the label takes the cell's name, column 3 as C and row 2,
    // and the field takes its caption.
    h.Command(ZELEMENT_EDIT_BEGINS, reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(c2)));
    EXPECT_STREQ(t->GetCellLb()->PeekCaption(), "C2");
    EXPECT_STREQ(t->GetCellEd()->PeekCaption(), "12345");
    t->GetCellEd()->SetCaption("=A1+");
    // Of the entry, just the part after the space is inserted: "=A1+" becomes "=A1+SUM()".
    t->InsertFunction("合計 SUM()");
    EXPECT_STREQ(t->GetCellEd()->PeekCaption(), "=A1+SUM()");
    DWORD start = 0, end = 0;
    SendMessageA(t->GetCellEd()->GetZEdit()->GetHWND(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // The caret stands between the brackets, ready for the argument: 4 characters of "=A1+" and 4
    // of "SUM(" make 8.
    EXPECT_EQ(start, 8u);
    EXPECT_STREQ(c2->PeekCaption(), "12345") << "the cell keeps its caption until the formula is confirmed";
}

TEST(ZTableCanpusPanelX, GalleryOfAFormattedSheetWithItsTabs)
{
    // The statements build on kSmall, so its text comes first: the UPDATE rules and tints the
    // cells of row 2 that it inserted, and the three character colours belong to its "あいう". The
    // merge runs from 5-2 to 6-4.
    SheetHost h(std::string(kSmall) +
                "INSERT INTO tableconnecttable (rowcolumn,row,column,rb_rowcolumn,rb_row,rb_column) VALUES "
                "('5-2',5,2,'6-4',6,4);"
                "UPDATE tabledatatable SET left_sen='1',top_sen='1',right_sen='1',bottom_sen='1',left_penWidth=1,"
                "top_penWidth=1,right_penWidth=2,bottom_penWidth=2,haikeicolor='255,255,200' WHERE row=2;"
                "INSERT INTO tablefontcolortable (rowcolumnf_ind_id,row,column,f_ind,fontcolor,mojistr) VALUES "
                "('3-2-1',3,2,1,'255,0,0','あ'),('3-2-2',3,2,2,'0,128,0','い'),('3-2-3',3,2,3,'0,0,255','う');"
                "INSERT INTO koumokutable VALUES ('drawpaperbl','1',NULL),('pagsize','B5',NULL),('pagemuki','縦',NULL);"
                "INSERT INTO tabledatatable (rowcolumn,row,column,caption,suusikibl,font,fontsize,hichi,vichi) VALUES "
                "('5-2',5,2,'結合','0','ＭＳ Ｐ明朝',12,1,4);");
    // Declared after the sheet host, so the tabs are destroyed before the host window and the
    // application object they were given.
    Shown<ZTabBottomCanpusPanel> tabs(Text(""), 0, 533, 900, 30, &h.app);
    tabs.Show(h.host, 13);
    // The paper is prepared from the B5 settings above before the sheet is refreshed; the list
    // checked below must then hold at least one page.
    h.Editor()->PreparePaper();
    h.Editor()->RefleshdUpdCnt();
    EXPECT_TRUE(h.Cell(5, 2)->isConnectViewElm());
    EXPECT_GT(h.Editor()->GetPaperList()->GetCount(), 0);
    SaveGallery("ZTableCanpusPanelX", h.host.hwnd());
}
