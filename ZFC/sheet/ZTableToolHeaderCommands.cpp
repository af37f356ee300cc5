// The spreadsheet tool bar's commands: each changes the cells selected in the editor and
// records them as one step.
#include <cstdlib>
#include <cstring>

#include "ZApliElement.h"
#include "ZColorPopup.h"
#include "ZComboPopup.h"
#include <commdlg.h>
#include "ZFontInfoListX.h"
#include "ZModalHook.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelTabBElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "ZTableCPXArea.h"
#include "ZTableCanpusPanelX.h"
#include "ZTableToolHeader.h"
#include "sheet/SheetPanelSteps.h"
#include "canvas/CanvasRefs.h"
#include "controls/LoadingRun.h"
#include "sheet/ToolSteps.h"

namespace {
// Draws into the cell's memory DC, so callers must still invalidate the area's window for the
// change to reach the screen.
void Redraw(ZPanelTableEditElement* cell) { cell->Draw(cell->GetMemHDC()); }
// Fits the file dialog to the callback shape ZRunModal takes; data must point to an OPENFILENAMEA.
INT_PTR ShowOpenFile(void* data) { return GetOpenFileNameA(static_cast<OPENFILENAMEA*>(data)); }
}  // namespace

// Sends the command up with this tool bar as the sender. SendMessage returns after the parent has
// handled it, so code following a call sees the parent's work done. Without a window or a parent
// nothing is sent.
void ZTableToolHeader::ToParent(WPARAM wParam)
{
    if (GetHWND() && GetParent(GetHWND()))
        SendMessageA(GetParent(GetHWND()), WM_COMMAND, wParam, reinterpret_cast<LPARAM>(this));
}

// Applies one command to the selected cells and records them in a single call, so they form one
// step. The toggles work cell by cell: if one selected cell has commas and another has none, the
// two swap.
void ZTableToolHeader::Format(int id)
{
    ZTableCanpusPanelX* editor = Editor();
    if (!editor) return;
    editor->AddUpdCnt();
    std::vector<ZPanelTableEditElement*> cells = editor->SelectedCells();
    for (ZPanelTableEditElement* cell : cells) {
        Fontable* f = cell->GetFontable();
        // Read up front because the format holds both axes: changing one passes the other along so
        // that it can be kept. The values 0, 1, 2 and 0, 4, 8 used below equal DT_LEFT, DT_CENTER,
        // DT_RIGHT and DT_TOP, DT_VCENTER, DT_BOTTOM.
        const int h = static_cast<int>(f->GetHIchi());
        const int v = static_cast<int>(f->GetVIchi());
        switch (id) {
        case ZTOOL_ALIGN_LEFT: f->SetFormat(static_cast<UINT>(tools::WithHorizontal(v, 0))); break;
        case ZTOOL_ALIGN_CENTER: f->SetFormat(static_cast<UINT>(tools::WithHorizontal(v, 1))); break;
        case ZTOOL_ALIGN_RIGHT: f->SetFormat(static_cast<UINT>(tools::WithHorizontal(v, 2))); break;
        case ZTOOL_ALIGN_TOP: f->SetFormat(static_cast<UINT>(tools::WithVertical(h, 0))); break;
        case ZTOOL_ALIGN_MIDDLE: f->SetFormat(static_cast<UINT>(tools::WithVertical(h, 4))); break;
        case ZTOOL_ALIGN_BOTTOM: f->SetFormat(static_cast<UINT>(tools::WithVertical(h, 8))); break;
        case ZTOOL_BOLD: f->SetFontWeight(tools::ToggledWeight(f->GetFontWeight())); break;
        case ZTOOL_KANMA: cell->SetKanmaBl(!cell->GetKanmaBl()); break;
        case ZTOOL_CURRENCY: cell->SetYenBl(!cell->GetYenBl()); break;
        case ZTOOL_DECIMALS_MORE: cell->SetKanmaIchi(tools::StepDecimals(cell->GetKanmaIchi(), 1)); break;
        case ZTOOL_DECIMALS_FEWER: cell->SetKanmaIchi(tools::StepDecimals(cell->GetKanmaIchi(), -1)); break;
        case ZTOOL_DATE_FORMAT: cell->SetHidukeKeisiki(tools::NextDateFormat(cell->GetHidukeKeisiki())); break;
        default: break;
        }
        Redraw(cell);
    }
    // Comes after the loop, when the cells already carry their new format.
    editor->RecordCells(cells);
    ZCanpusPanelXArea* area = editor->GetCanpusPanelArea();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    Repaint();
}

// Takes the face from the combo's caption, so the combo must already show the new choice when this
// is called.
void ZTableToolHeader::FontName()
{
    ZTableCanpusPanelX* editor = Editor();
    if (!editor) return;
    editor->AddUpdCnt();
    std::vector<ZPanelTableEditElement*> cells = editor->SelectedCells();
    for (ZPanelTableEditElement* cell : cells) {
        cell->GetFontable()->SetFontMenu(fontCm->PeekCaption());
        Redraw(cell);
    }
    editor->RecordCells(cells);
    if (HWND a = editor->GetCanpusPanelArea()->GetHWND()) InvalidateRect(a, nullptr, FALSE);
}

void ZTableToolHeader::FontSize()
{
    ZTableCanpusPanelX* editor = Editor();
    if (!editor) return;
    editor->AddUpdCnt();
    const int size = std::atoi(fontSizeCm->PeekCaption());
    std::vector<ZPanelTableEditElement*> cells = editor->SelectedCells();
    for (ZPanelTableEditElement* cell : cells) {
        // atoi gives 0 for text that does not start with a number, so an empty caption or "abc"
        // leaves the size alone, while "12pt" sets 12. The cells are redrawn and recorded in
        // either case.
        if (size > 0) cell->GetFontable()->SetFontSize(size);
        Redraw(cell);
    }
    editor->RecordCells(cells);
    if (HWND a = editor->GetCanpusPanelArea()->GetHWND()) InvalidateRect(a, nullptr, FALSE);
}

// Turns the row chosen in the ruled-line pop-up into line drawing over the selected range. The row
// is known by its text, looked up in the table below, and the range is recorded at the end.
void ZTableToolHeader::RuledLines(int high)
{
    ZTableCanpusPanelX* editor = Editor();
    ZTableCPXArea* area = editor ? editor->GetTableArea() : nullptr;
    // A drop button reports its closing through the same message as a choice; that is not a
    // command to draw.
    if (!area || high == ZSELECTBUTTON_CLOSED) return;
    ZPanelControlWrapListList* range = area->GetKeisenListList();
    area->PrepareKeisenHensyuList(range);
    // Tested before the update counter is raised, so an empty range does not count as an edit.
    if (range->GetCount() == 0) return;
    editor->AddUpdCnt();
    const std::string row = keisenPopup->GetSelectStr();
    struct Lines {
        const char* row;
        bool bottom, top, right, left, inner, on;
        int width;
    };
    // The texts repeat those of kRuledRows and must be changed together with them. The flags name
    // the sides to touch, and on tells whether their lines are drawn or removed: the thick frame
    // sets four sides with width 2 and no inner lines, while "線なし" passes 0 for the same four
    // sides and the inner lines.
    static const Lines table[] = {
        {"下線", true, false, false, false, false, true, 1},   {"上線", false, true, false, false, false, true, 1},
        {"右線", false, false, true, false, false, true, 1},   {"左線", false, false, false, true, false, true, 1},
        {"外枠", true, true, true, true, false, true, 1},      {"太い外枠", true, true, true, true, false, true, 2},
        {"格子", true, true, true, true, true, true, 1},       {"線なし", true, true, true, true, true, false, 1},
        {"下太線", true, false, false, false, false, true, 2}, {"上太線", false, true, false, false, false, true, 2},
    };
    bool found = false;
    for (const Lines& l : table) {
        if (row != l.row) continue;
        found = true;
        const int on = l.on ? 1 : 0;
        // The inner lines of a range are the horizontal and vertical ones between its cells. "格子"
        // sets every flag and so makes six calls, two here and four for the outer sides, with on 1
        // and width 1.
        if (l.inner) {
            area->DrawNakaHorizonLine(range, on, 0, l.width, 0, nullptr);
            area->DrawNakaVerticalLine(range, on, 0, l.width, 0, nullptr);
        }
        if (l.left) area->DrawLeftLine(range, on, 0, l.width, 0, nullptr);
        if (l.top) area->DrawTopLine(range, on, 0, l.width, 0, nullptr);
        if (l.right) area->DrawRightLine(range, on, 0, l.width, 0, nullptr);
        if (l.bottom) area->DrawBottomLine(range, on, 0, l.width, 0, nullptr);
    }
    // This row has no entry in the table; the parent window handles it. ToParent waits for the
    // parent, so the drawing and recording below come after it.
    if (!found && row == "その他の線") ToParent(ZTOOL_RULED_LINES);
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    editor->RecordCells(sheetpanel::RangeCells(range));
}

// Works as a toggle: if the area reports a merged cell it is split, otherwise the cells between
// the two corners of the selection are joined. The selection is dropped afterwards in both cases.
void ZTableToolHeader::Merge()
{
    ZTableCanpusPanelX* editor = Editor();
    ZTableCPXArea* area = editor ? editor->GetTableArea() : nullptr;
    if (!area) return;
    if (ZPanelTableEditElement* key = area->IsConnectViewElmAble()) {
        editor->AddUpdCnt();
        area->UnConnectElm(key);
        editor->RecordUnmerge(key);
    } else {
        ZPanelTableEditElement* a = area->GetConnectLeftTopElm();
        ZPanelTableEditElement* b = area->GetConnectRightBottomElm();
        // Equal corners mean a single cell, which has nothing to merge with, so neither the
        // counter nor the history is touched.
        if (a && b && a != b) {
            editor->AddUpdCnt();
            area->ConnectElm(a, b);
            editor->RecordMerge(a, b);
        }
    }
    // The flags are cleared while the list still leads to the elements; once it is released they
    // could not be reached through it.
    for (ZPanelControlElement* e : canvas::Refs(area->GetSelectionTrueList()))
        if (e) e->isSelection(0);
    area->GetSelectionTrueList()->Release();
    area->GetSelectionTrueList()->initialize();
    if (area->GetHWND()) SetFocus(area->GetHWND());
    if (editor->GetHWND()) editor->OnSize(editor->GetHWND(), 1, 1);
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
}

// Must come before a colour arrives, because both drop buttons share one pop-up and colourTarget
// is what tells font from background. A sender other than these two leaves the target as it was.
// The tool bar also makes itself listener of the panel here, so that choices come back to
// OnCommand.
void ZTableToolHeader::ColourOpening(ZPanelControlElement* from)
{
    if (from == fontSbt) colourTarget = fontIcon;
    else if (from == haikeiSbt) colourTarget = haikeiIcon;
    else return;
    if (ZColorPanel* panel = colourPopup->GetColorPanel()) {
        panel->SetColorChoListener(this);
        if (panel->GetSonotaCho()) panel->GetSonotaCho()->SetListener(this);
    }
}

// The entry point for a chosen colour. It tests the editor for both FontColour and BackColour,
// which use it without a test of their own, and shows the colour on the target icon.
void ZTableToolHeader::Colour(COLORREF c)
{
    ZTableCanpusPanelX* editor = Editor();
    if (!editor || !colourTarget) return;
    editor->AddUpdCnt();
    colourTarget->SetMyCR(c);
    if (colourTarget == fontIcon) FontColour(c);
    else BackColour(c);
}

// Colours the whole cell or a run of its characters, depending on the cell's text selection. Call
// it through Colour, which makes sure there is an editor.
void ZTableToolHeader::FontColour(COLORREF c)
{
    ZTableCanpusPanelX* editor = Editor();
    std::vector<ZPanelTableEditElement*> cells = editor->SelectedCells();
    // With several cells selected, a text selection left in one of them would colour part of it;
    // resetting to 0, 0 makes them all change as a whole.
    if (cells.size() > 1)
        for (ZPanelTableEditElement* cell : cells) {
            cell->SetStartSel(0);
            cell->SetEndSel(0);
        }
    std::vector<ZPanelTableEditElement*> changed;
    for (ZPanelTableEditElement* cell : cells) {
        const int start = cell->GetStartSel(), end = cell->GetEndSel();
        ZFontInfoListX* chars = cell->GetFontInfoLi();
        // 0, 0 stands for no selected characters. The cell's own colour is set and the
        // per-character records are emptied, since they would still hold the old colours.
        if (start == 0 && end == 0) {
            cell->GetFontable()->GetFontC()->SetDefCr(c);
            chars->Release();
            chars->initialize();
        } else if (chars->GetCount() > 0) {
            // The records already exist, one per character, so counting them gives the character
            // position. The end is exclusive: start 1 and end 3 recolour records 1 and 2.
            int i = 0;
            for (ZListXElement* e = chars->GetFirstElement(); e; e = e->GetNextElement(), ++i)
                if (i >= start && i < end) static_cast<ZFontInfoListXElement*>(e)->SetCr(c);
        } else {
            // No records yet: one is made for every character of the caption, and those outside
            // the selection get the cell's present colour so that their look does not change.
            const COLORREF own = cell->GetFontable()->GetFontC()->GetDefCr();
            const std::string caption = cell->PeekCaption();
            int i = 0;
            for (size_t p = 0; p < caption.size(); ++i) {
                // Steps by character, not by byte, because a double-byte character needs one
                // record. On a Japanese system "aあb" has 4 bytes and gives 3 records; with start 1
                // and end 2 just the middle one, 2 bytes long, gets the new colour. A lead byte at
                // the very end counts as a single byte.
                const size_t n = IsDBCSLeadByte(static_cast<BYTE>(caption[p])) && p + 1 < caption.size() ? 2 : 1;
                ZFontInfoListXElement* e = chars->CreateElm();
                e->SetCr(i >= start && i < end ? c : own);
                e->SetModiStr(caption.substr(p, n).c_str());
                p += n;
            }
        }
        changed.push_back(cell);
        Redraw(cell);
    }
    editor->RecordCells(changed);
    Repaint();
    if (HWND a = editor->GetCanpusPanelArea()->GetHWND()) InvalidateRect(a, nullptr, FALSE);
}

void ZTableToolHeader::BackColour(COLORREF c)
{
    ZTableCanpusPanelX* editor = Editor();
    std::vector<ZPanelTableEditElement*> cells = editor->SelectedCells();
    for (ZPanelTableEditElement* cell : cells) {
        cell->GetBackGroundC()->SetDefCr(c);
        // Cleared before the redraw, so the cell is drawn as unselected. The vector was filled
        // earlier, so RecordCells still gets the same cells.
        cell->isSelection(0);
        Redraw(cell);
    }
    editor->RecordCells(cells);
    Repaint();
    if (HWND a = editor->GetCanpusPanelArea()->GetHWND()) InvalidateRect(a, nullptr, FALSE);
}

// Places a chosen PNG on the first selected cell. Cancelling the dialog, or having no cell
// selected, ends the command before the update counter is raised.
void ZTableToolHeader::Picture()
{
    ZTableCanpusPanelX* editor = Editor();
    if (!editor) return;
    char path[MAX_PATH] = {};
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = GetHWND();
    // Pairs of description and pattern are separated by null characters, and the list ends with
    // two of them: the one written here and the literal's own terminator.
    ofn.lpstrFilter = "pngファイル(*.png)\0*.png\0";
    ofn.lpstrDefExt = ".png";
    ofn.lpstrTitle = "pngファイルを配置します。";
    // The dialog reads this buffer as the initial file name, so it must start out as an empty
    // string, and writes the chosen path back into it.
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.Flags = OFN_FILEMUSTEXIST;
    // Taken before the dialog runs, so the picture goes to the cell that was selected when the
    // command arrived.
    std::vector<ZPanelTableEditElement*> cells = editor->SelectedCells();
    if (!ZRunModal(ZMODAL_OPENFILE, GetHWND(), &ofn, ShowOpenFile) || !*path || cells.empty()) return;
    ZPanelTableEditElement* cell = cells.front();
    editor->AddUpdCnt();
    ZPanelGazouPngElement* picture = editor->CreateZPanelGazouPngElement(const_cast<char*>(""), 0, 0, 0, 0);
    // Set before the Move below, which asks the picture for its own width and height; it was
    // created with a size of 0.
    picture->SetPath(path);
    picture->Move(cell->GetLeft(), cell->GetTop(), picture->GetGazouWidth(), picture->GetGazouHeight(), 0);
    // Ties the picture to the cell. The offsets are 0 because its top left corner was just placed
    // on the cell's corner.
    picture->SetLeftTopElm(cell);
    picture->SetRangeLeft(0);
    picture->SetRangeTop(0);
    picture->SetId(static_cast<std::uint64_t>(editor->NextPictureId()));
    ZCanpusPanelXArea* area = editor->GetCanpusPanelArea();
    picture->Show(area->GetHWND(), 1);
    area->Draw();
    if (area->GetHWND()) InvalidateRect(area->GetHWND(), nullptr, FALSE);
    editor->RecordPicture(picture, cell, false);
}

// Saves through the editor and tells the parent when that worked. It passes on the message
// parameters it was given, where ToParent would put this tool bar in as the sender.
void ZTableToolHeader::Save(WPARAM wParam, LPARAM lParam)
{
    ZTableCanpusPanelX* editor = Editor();
    if (!editor) return;
    ZApliElement* apli = Apli();
    bool saved = false;
    {
        // Lives in its own block so that it is destroyed before the parent is told; whatever the
        // parent does next runs outside the loading run.
        busy::LoadingRun loading(apli ? apli->GetZYomikomiPopupX2() : nullptr);
        // A refused or failed save changes nothing here: the edits and their steps stay.
        saved = editor->CopyTmpCopydToBaseFileFile() != 0;
        if (saved) {
            editor->PrepareConnectMemoryDb();
            editor->RefleshdUpdCnt();
        }
    }
    if (saved && GetHWND() && GetParent(GetHWND())) SendMessageA(GetParent(GetHWND()), WM_COMMAND, wParam, lParam);
}

// Receives what the elements, the pop-ups and the colour panel report, and turns it into commands.
// The low word of wParam is the command id and the high word carries a detail for some of them.
LRESULT ZTableToolHeader::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZSimpleTableToolHeader::OnCommand(hwnd, wParam, lParam);
    ZTableCanpusPanelX* editor = Editor();
    // lParam holds an element pointer here, not the window handle usual for WM_COMMAND. The cast
    // adjusts nothing, so senders must convert to ZPanelControlElement* first, as the call for the
    // formula bar below does.
    auto* e = reinterpret_cast<ZPanelControlElement*>(lParam);
    const int id = LOWORD(wParam);
    switch (id) {
    case ZELEMENT_VALUE_CHANGED:
        if (e == fontCm) FontName();
        else if (e == fontSizeCm) FontSize();
        else if (e == keisenSbt) RuledLines(HIWORD(wParam));
        else if (e == GetCellEd() && editor && GetCellEd()->GetSansyoEdit())
            // The formula bar gave the cell its text: the editor commits it.
            SendMessageA(editor->GetHWND(), WM_COMMAND, ZELEMENT_FOCUS_MOVED,
                         reinterpret_cast<LPARAM>(static_cast<ZPanelControlElement*>(GetCellEd()->GetSansyoEdit())));
        break;
    case ZTOOL_COLOUR_OPENING: ColourOpening(e); break;
    case ZTOOL_COLOUR_SWATCH:
        // Needs a target noted by ColourOpening; the dynamic_cast passes over senders that are not
        // colour swatches.
        if (HIWORD(wParam) == 455 && colourTarget)
            if (auto* swatch = dynamic_cast<ZPanelColorChoseElement*>(e)) Colour(swatch->GetMyCR());
        Repaint();
        break;
    case ZTOOL_COLOUR_OTHER:
        // The colour is read from the panel's own chooser and not from the sender, so each pointer
        // on the way there is tested.
        if (colourTarget && colourPopup->GetColorPanel() && colourPopup->GetColorPanel()->GetSonotaCho())
            Colour(colourPopup->GetColorPanel()->GetSonotaCho()->GetMyCR());
        break;
    case ZTOOL_ALIGN_LEFT:
    case ZTOOL_ALIGN_CENTER:
    case ZTOOL_ALIGN_RIGHT:
    case ZTOOL_ALIGN_TOP:
    case ZTOOL_ALIGN_MIDDLE:
    case ZTOOL_ALIGN_BOTTOM:
    case ZTOOL_BOLD:
    case ZTOOL_KANMA:
    case ZTOOL_CURRENCY:
    case ZTOOL_DECIMALS_MORE:
    case ZTOOL_DECIMALS_FEWER:
    case ZTOOL_DATE_FORMAT: Format(id); break;
    case ZTOOL_MERGE: Merge(); break;
    case ZTOOL_PICTURE: Picture(); break;
    case ZTOOL_UNDO:
        if (editor) editor->ModoruHistory();
        break;
    case ZTOOL_REDO:
        if (editor) editor->SusumuHistory();
        break;
    case ZTOOL_CUT:
        if (editor) editor->CutClipboardData();
        break;
    case ZTOOL_COPY:
        if (editor) editor->CopyClipboardData();
        break;
    case ZTOOL_PASTE:
        if (editor) {
            editor->AddUpdCnt();
            editor->PasteClipboardData();
        }
        break;
    // The tool bar does not carry out these four itself; the parent gets the same id with the tool
    // bar as the sender.
    case ZTOOL_COMBO_PAGE:
    case ZTOOL_PAGE_SETUP:
    case ZTOOL_EXCEL_IMPORT:
    case ZTOOL_EXCEL_EXPORT: ToParent(static_cast<WPARAM>(id)); break;
    case ZTOOL_SAVE: Save(wParam, lParam); break;
    default: break;
    }
    return 0;
}
