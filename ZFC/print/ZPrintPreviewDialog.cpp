/*
 * Runs a dialog that previews a data set on paper, keeps the user's settings in a file and prints
 * the chosen pages. Choices arrive as window messages, are put on the preview sheet and end in one
 * common update that recounts the pages, corrects the page number and repaints. Saved settings are
 * replayed through the same messages, so they can be read only after the controls have windows.
 * Printing goes through one PRINTDLGA member: a printer is chosen, its context is set to the
 * preview's paper and direction, the pages are drawn and the handles are released.
 */
#include "ZPrintPreviewDialog.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ZButton.h"
#include "ZComboBox.h"
#include "ZDataSet.h"
#include "ZDataSetFile.h"
#include "ZEdit.h"
#include "ZFileFolder.h"
#include "ZIconButtonX.h"
#include "ZMenuBar.h"
#include "ZModalHook.h"
#include "ZScrollablePanelX.h"
#include "ZSharedIcons.h"
#include "ZStatusBar.h"
#include "core/ControlWindow.h"
#include "core/GdiScopes.h"
#include "imaging/PaperGeometry.h"
#include "print/PreviewSteps.h"
#include "imaging/PrintJob.h"

namespace {
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr COLORREF kBackdrop = 0xF4F4F4;
constexpr int kPrintIconSize = 16;
constexpr int kRowGap = 5;     // between the controls of the status bar's row
constexpr int kCheckMark = 20;  // a check box's box and the gap to its text

// The scrollable area over the backdrop: it scrolls as far as the backdrop's view
// (the sheet and its border) reaches past what shows.
class PreviewScroller : public ZScrollablePanel {
public:
    using ZScrollablePanel::ZScrollablePanel;
    // The differences are set before the base call so that the base works with current values. A
    // view 900 wide in a scroller 600 wide gives 300 to scroll; a view that fits gives zero or
    // less.
    LRESULT OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        if (ZControl* view = GetControl()) {
            SetWidthDiffer(view->GetViewWidth() - GetWidth());
            SetHeightDiffer(view->GetViewHeight() - GetHeight());
        }
        return ZScrollablePanel::OnSize(hwnd, wParam, lParam);
    }
};

// The item texts are also the values: TakeChoice passes the selected text straight to the sheet,
// and the settings file stores it. Renaming an item therefore affects both.
std::unique_ptr<ZComboControl> MakeList(const char* caption, int x, int listWidth,
                                        std::initializer_list<const char*> items)
{
    auto list = std::make_unique<ZComboControl>(Text(caption), x, 0, listWidth, 21);
    for (const char* item : items) list->AddString(item);
    return list;
}

// Has the shape ZRunModal calls; `data` must point to a PRINTDLGA.
INT_PTR ShowPrintDialog(void* data) { return PrintDlgA(static_cast<PRINTDLGA*>(data)); }
}  // namespace

ZPrintPreviewDialog::ZPrintPreviewDialog(char* caption, int x, int y, int width, int height,
                                         HWND owner, ZDataSet* dataSet_)
    : ZOperateDialog(caption, x, y, width, height, owner),
      printButton(std::make_unique<ZIconButton>(Text("印刷"), 5, 2, 55, 20)),
      dataSet(dataSet_),
      direction(std::make_unique<PaperDirection>(Text(""), 60, 2, 0, 20)),
      paperList(MakeList("大きさ:", 165, 40, {"A4", "A3", "B5", "B4"})),
      displayList(MakeList("表示:", 470, 80, {"標準", "拡大+25％", "縮小-25％"})),
      leftList(MakeList("余白:左", 5, 50, {"標準", "狭い", "広い"})),
      rightList(MakeList("右", 65, 50, {"標準", "狭い", "広い"})),
      topList(MakeList("上", 105, 50, {"標準", "狭い", "広い"})),
      bottomList(MakeList("下", 145, 50, {"標準", "狭い", "広い"})),
      dateCheck(std::make_unique<ZCheckbox>(Text("日時印刷"), 205, 0, 70, 20)),
      pageCheck(std::make_unique<ZCheckbox>(Text("ページ番号印刷"), 285, 0, 100, 20)),
      pageControl(std::make_unique<PageControl>(Text(""), 255, 0, 0, 20)),
      backdrop(std::make_unique<PreviewBuckPanel>(Text(""), 0, 0, 0, 0)),
      scroller(std::make_unique<PreviewScroller>(Text(""), 0, 25, 0, 0)),
      saveButton(std::make_unique<ZIconString>(Text("保存"), 450, 2, 45, 18)),
      settingSet(std::make_unique<ZDataSet>())
{
    // The file object works on settingSet: FileDataSet fills the set before a save, and ReadFile
    // takes the values from it after an open.
    settingFile = std::make_unique<ZDataSetFile>(settingSet.get());
    direction->SetListener(this);
    pageControl->SetListener(this);
    for (ZComboControl* list : {paperList.get(), displayList.get(), leftList.get(), rightList.get(),
                                topList.get(), bottomList.get()})
        list->SetListener(this);
    scroller->GetBackGroundC()->SetDefCr(kBackdrop);
    saveButton->SetIcon(GetHozonIcon());
    saveButton->SetIconWidth(16);
    saveButton->SetIconHeight(16);
    saveButton->SetListener(this);
    PreviewPaper* sheet = backdrop->GetPaper();
    // The dialog and its sheet get the caller's pointer and the dialog does not delete it, so the
    // data set has to outlive the dialog. It may be null, in which case UpDate skips the page
    // count.
    sheet->SetDataSet(dataSet);
    sheet->SetTitle(caption);
    // The order is fixed by kSettingNames and IsList: entries 0 and 1 are the direction radios, 2
    // to 7 the lists, 8 and 9 the check boxes. The native combo inside each labelled list is
    // stored, because the combo messages go to that window.
    ZControl* settings[] = {direction->GetVerticalRadio(), direction->GetHorizonRadio(),
                            paperList->GetComboBox(),      displayList->GetComboBox(),
                            leftList->GetComboBox(),       rightList->GetComboBox(),
                            topList->GetComboBox(),        bottomList->GetComboBox(),
                            dateCheck.get(),               pageCheck.get()};
    for (int i = 0; i < settingCount; ++i) settingControls[i] = settings[i];
}

// Windows are destroyed here while the control objects still exist; the unique_ptr members free
// the objects after this body. The backdrop comes before the scroller, its parent window.
ZPrintPreviewDialog::~ZPrintPreviewDialog()
{
    ReleasePrinter();
    if (printIcon) DestroyIcon(printIcon);
    for (ZControl* c : {static_cast<ZControl*>(printButton.get()), static_cast<ZControl*>(direction.get()),
                        static_cast<ZControl*>(paperList.get()), static_cast<ZControl*>(displayList.get()),
                        static_cast<ZControl*>(leftList.get()), static_cast<ZControl*>(rightList.get()),
                        static_cast<ZControl*>(topList.get()), static_cast<ZControl*>(bottomList.get()),
                        static_cast<ZControl*>(dateCheck.get()), static_cast<ZControl*>(pageCheck.get()),
                        static_cast<ZControl*>(pageControl.get()), static_cast<ZControl*>(saveButton.get()),
                        static_cast<ZControl*>(backdrop.get()), static_cast<ZControl*>(scroller.get())})
        DestroyOwnedWindow(c);
}

void ZPrintPreviewDialog::Show(HWND parent, int id)
{
    // The id is stored before the window is created because OnCreate, which runs during creation,
    // derives the child ids from it.
    SetId(id);
    HINSTANCE inst = parent ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE))
                            : GetModuleHandleA(nullptr);
    SetHWND(CreateZDialogControlWindow("zprintpreviewdialog", GetCaption(),
                                       WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                       GetLeft(), GetTop(), GetWidth(), GetHeight(), parent, id,
                                       inst, nullptr));
}

LRESULT ZPrintPreviewDialog::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The creating call has not returned yet, so the handle is stored by hand; the update that
    // ReadFile can set off below needs it.
    SetHWND(hwnd);
    const int id = static_cast<int>(GetId());
    // The scroller is shown first because the backdrop is a child of its window.
    scroller->Show(hwnd, id + 1);
    backdrop->Show(scroller->GetHWND(), id + 2);
    scroller->SetControl(backdrop.get());
    ZOperateDialog::OnCreate(hwnd, wParam, lParam);

    // The menu bar's handle is read after the base OnCreate above, since the controls of the first
    // row become its children.
    HWND menu = GetMenuBar()->GetHWND();
    const COLORREF barColour = GetMenuBar()->GetBackGroundC()->GetDefCr();
    for (ZControl* c : {static_cast<ZControl*>(printButton.get()), static_cast<ZControl*>(direction.get()),
                        static_cast<ZControl*>(paperList.get()), static_cast<ZControl*>(pageControl.get()),
                        static_cast<ZControl*>(displayList.get()), static_cast<ZControl*>(leftList.get()),
                        static_cast<ZControl*>(rightList.get()), static_cast<ZControl*>(topList.get()),
                        static_cast<ZControl*>(bottomList.get()), static_cast<ZControl*>(saveButton.get())})
        c->GetBackGroundC()->SetDefCr(barColour);
    // The shared print icon is 32 pixels; the button is 20 high.
    if (!printIcon)
        printIcon = static_cast<HICON>(CopyImage(GetPrintIcon(), IMAGE_ICON, kPrintIconSize,
                                                 kPrintIconSize, LR_COPYFROMRESOURCE));
    // When the copy fails, the shared icon is shown instead and printIcon stays null, so the
    // destructor does not destroy an icon that the dialog does not own.
    HICON shown = printIcon ? printIcon : GetPrintIcon();
    printButton->SetIcon(shown);
    printButton->Show(menu, ZPREVIEW_PRINT);
    SendMessageA(printButton->GetHWND(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(shown));
    direction->Show(menu, id + 3);
    paperList->Show(menu, id + 4);
    pageControl->Show(menu, id + 5);
    displayList->Show(menu, id + 6);

    HWND status = GetStatusBar()->GetHWND();
    // Some ids repeat those used in the menu bar. The parents differ, and the handlers recognise
    // these controls by window handle, so the ids carry no meaning there.
    leftList->Show(status, id + 5);
    rightList->Show(status, id + 6);
    topList->Show(status, id + 7);
    bottomList->Show(status, id + 8);
    dateCheck->Show(status, id + 9);
    // Both check boxes start out on; a saved setting can turn them off in ReadFile.
    SendMessageA(dateCheck->GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    pageCheck->Show(status, id + 10);
    SendMessageA(pageCheck->GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    saveButton->Show(status, ZPREVIEW_SAVE);

    LayOutMenuRow();
    LayOutStatusRow();
    // Comes last because it sends messages to the controls, which need their windows, and each
    // restored choice can update the sheet.
    ReadFile();
    return 0;
}

namespace {
// The width of `text` in `font` on the screen.
int TextWidth(const char* text, HFONT font)
{
    gdi::ClientDC dc(nullptr);
    gdi::SelectScope chosen(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    return size.cx;
}

HFONT FontOf(HWND window)
{
    return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}
}  // namespace

// The menu bar's controls at their places, each moved right when the one before it
// (measured in its fonts) reaches further.
void ZPrintPreviewDialog::LayOutMenuRow()
{
    // `reach` is the first free pixel after the previous control. The print button at 5 with width
    // 55 gives 5 + 55 + 5 = 65, so the direction control, meant for 60, is placed at 65.
    int reach = printButton->GetLeft() + printButton->GetWidth() + kRowGap;
    const auto place = [&reach](ZControl* c, int x, int y) {
        // The width is read back after the move, so the next control starts from what this one
        // reports and not from the zeros passed here.
        c->Move(std::max(x, reach), y, 0, 0, TRUE);
        reach = c->GetLeft() + c->GetWidth() + kRowGap;
    };
    place(direction.get(), 60, 2);
    place(paperList.get(), 165, 0);
    place(pageControl.get(), 255, 0);
    place(displayList.get(), 470, 0);
}

// Works like the menu row, but the wanted places are the controls' present left edges. Controls
// can therefore move right and not left, which keeps the order set in the constructor.
void ZPrintPreviewDialog::LayOutStatusRow()
{
    int reach = 0;
    auto after = [&reach](int x) { return std::max(x, reach); };
    for (ZComboControl* list : {leftList.get(), rightList.get(), topList.get(), bottomList.get()}) {
        list->Move(after(list->GetLeft()), list->GetTop(), 0, 0, TRUE);
        reach = list->GetLeft() + list->GetWidth() + kRowGap;
    }
    for (ZCheckbox* check : {dateCheck.get(), pageCheck.get()}) {
        const int text = TextWidth(check->GetCaption(), FontOf(check->GetHWND()));
        // A check box grows when its text needs more room: a text of 60 pixels needs 20 + 60 + 5 =
        // 85, more than the 70 given to the date box, while a short text keeps the given width.
        const int width = std::max(check->GetWidth(), kCheckMark + text + kRowGap);
        check->Move(after(check->GetLeft()), check->GetTop(), width, check->GetHeight(), TRUE);
        reach = check->GetLeft() + width + kRowGap;
    }
    const int text = TextWidth(saveButton->GetCaption(), saveButton->GetFont());
    // Leaves room for the icon, the text and three gaps: 16 + 24 + 15 = 55 for a text of 24
    // pixels, which replaces the original 45.
    const int width = std::max(saveButton->GetWidth(), saveButton->GetIconWidth() + text + 3 * kRowGap);
    saveButton->Move(after(saveButton->GetLeft()), saveButton->GetTop(), width,
                     saveButton->GetHeight(), TRUE);
}

// Reads the client area itself and does not use the message's size, because UpDate sends WM_SIZE
// with zeros to have the layout done again.
LRESULT ZPrintPreviewDialog::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    ZOperateDialog::OnSize(hwnd, wParam, lParam);
    RECT client;
    GetClientRect(hwnd, &client);
    // The backdrop is told first, since the scroller's own OnSize measures against the backdrop's
    // view size.
    if (backdrop->GetHWND()) SendMessageA(backdrop->GetHWND(), WM_SIZE, 0, 0);
    if (scroller->GetHWND()) {
        // The scroller starts 25 pixels down and is 51 shorter than the client area, which leaves
        // 26 pixels free at the bottom.
        scroller->Move(0, 25, client.right, client.bottom - 51, TRUE);
        // A zoom or paper change leaves the scroller's size as it was, and a window whose
        // size stays gets no WM_SIZE: its bars are measured against the new sheet here.
        SendMessageA(scroller->GetHWND(), WM_SIZE, 0, 0);
    }
    return 0;
}

// Common end of each change of setting or page. The print options go to the sheet before the pages
// are counted, and the page number is corrected before the sheet takes it. Before the dialog has a
// window, the sheet's state is set but nothing is repainted.
void ZPrintPreviewDialog::UpDate()
{
    PreviewPaper* sheet = backdrop->GetPaper();
    sheet->SetPrintOptions(printDate, printPageNumber);
    if (dataSet && pageControl->GetHWND()) {
        // Paper, margins and options change the layout: the count and the page follow.
        const int count = sheet->CountPages();
        pageControl->SetLastPageText(count);
        // When the layout shrinks, the page is pulled back: on page 5 with 3 pages left, the box
        // becomes 3.
        if (pageControl->GetNowPage() > count) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", count);
            pageControl->SetNowEditText(text);
        }
        sheet->SetLastPage(count);
    }
    if (pageControl->GetHWND()) sheet->SetPage(pageControl->GetNowPage());
    if (!GetHWND()) return;
    sheet->CrearHDC();
    // Makes OnSize run although the dialog's size is unchanged, so that the sheet and scroll bars
    // follow a new paper or zoom.
    SendMessageA(GetHWND(), WM_SIZE, 0, 0);
    if (sheet->GetHWND()) InvalidateRect(sheet->GetHWND(), nullptr, TRUE);
    InvalidateRect(GetHWND(), nullptr, TRUE);
}

// ---- the settings file ----

namespace {

// The settings' names in the file, in the order of settingControls.
constexpr const char* kSettingNames[] = {"縦",      "横",      "大きさ",  "表示",     "余白:左",
                                         "余白:右", "余白:上", "余白:下", "日時印刷", "ページ番号印刷"};
// Entries 2 to 7 are stored as item text, the others as the number of a button's state. Adding a
// setting in between means moving these limits along with both arrays.
constexpr int kFirstList = 2, kLastList = 7;

bool IsList(int i) { return i >= kFirstList && i <= kLastList; }

// The chosen item of a native list; empty before a choice.
std::string Chosen(HWND list)
{
    // No selection and a failed length query both end as CB_ERR and give an empty string.
    const LRESULT row = SendMessageA(list, CB_GETCURSEL, 0, 0);
    const LRESULT len = row == CB_ERR ? CB_ERR : SendMessageA(list, CB_GETLBTEXTLEN, row, 0);
    if (len == CB_ERR) return std::string();
    // One extra byte takes the terminator that CB_GETLBTEXT writes, and is cut off afterwards:
    // "A4" needs 3 bytes and ends as 2.
    std::string text(static_cast<size_t>(len) + 1, '\0');
    SendMessageA(list, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(len));
    return text;
}

// Chooses `text` in a native list as a user does: the labelled list around it hears the
// change of selection and tells its listener.
void Choose(HWND list, const char* text)
{
    // Starting at -1 searches the whole list. A text that is not in the list leaves the selection
    // alone and tells nobody.
    const LRESULT row = SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(text));
    if (row == CB_ERR) return;
    SendMessageA(list, CB_SETCURSEL, row, 0);
    const WORD id = static_cast<WORD>(GetDlgCtrlID(list));
    // CB_SETCURSEL sends no notification of its own, so the one a user's choice would cause is
    // sent by hand to the combo's parent.
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

// %APPDATA%\ZFC\printpreview.dat, the settings of a dialog that names no file.
std::string DefaultSettingPath()
{
    char appData[MAX_PATH] = "";
    // An empty result means there is no place for the file; SaveFile and ReadFile then both give
    // up with 0.
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)))
        return std::string();
    return std::string(appData) + "\\ZFC\\printpreview.dat";
}

}  // namespace

// A path set on the dialog takes precedence over the default one.
std::string ZPrintPreviewDialog::SettingFilePath() const
{
    return settingPath[0] ? std::string(settingPath) : DefaultSettingPath();
}

// Rebuilds settingSet as one row with a column per setting. Column ids count from 1, so setting 0
// goes to column 1. A control without a window keeps its column but its cell is not set.
int ZPrintPreviewDialog::FileDataSet()
{
    settingSet->GetColumnList()->Release();
    settingSet->GetRowList()->Release();
    ZRow* row = settingSet->GetRowList()->CreateRow();
    for (int i = 0; i < settingCount; ++i) {
        settingSet->GetColumnList()->CreateColumn(i + 1, 80, kSettingNames[i]);
        ZControl* c = settingControls[i];
        if (!c || !c->GetHWND()) continue;
        // Entries outside the list range are cast to ZButton, so just buttons may stand there.
        // Their value is stored as a number, and ReadFile takes "1" as on.
        const std::string value = IsList(i) ? Chosen(c->GetHWND())
                                            : std::to_string(static_cast<ZButton*>(c)->GetValue());
        row->SetCell(i + 1, value.c_str());
    }
    return 1;
}

// Returns 1 only when the file was written, which AskAndSave relies on for its message. An
// existing file is replaced.
int ZPrintPreviewDialog::SaveFile()
{
    const std::string path = SettingFilePath();
    if (path.empty() || !FileDataSet()) return 0;
    // Takes everything before the last backslash, so the default path yields the ZFC folder, which
    // is created when it does not exist yet.
    const std::string folder = path.substr(0, path.find_last_of('\\'));
    if (!folder.empty() && !isliveDir(folder.c_str())) CreateZDirectory(folder.c_str());
    return settingFile->save(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL) == ZFILE_OK
               ? 1
               : 0;
}

// The saved settings put into the controls as a user's choices would be, so the sheet
// follows them; a dialog whose settings were never saved keeps its defaults.
int ZPrintPreviewDialog::ReadFile()
{
    // Returns 0 when there is no file, it cannot be opened or it has no row. Otherwise the result
    // is 1, even if single settings were skipped.
    const std::string path = SettingFilePath();
    if (path.empty() || !isliveFile(path.c_str())) return 0;
    if (settingFile->open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL) != ZFILE_OK)
        return 0;
    ZRow* row = settingSet->GetRowList()->GetIndexRow(1);
    if (!row) return 0;
    for (int i = 0; i < settingCount; ++i) {
        // Columns are looked up by name, so their order in the file does not matter, and a setting
        // that the file lacks keeps its default.
        ZColumn* column = settingSet->GetColumnList()->GetStrColumn(kSettingNames[i]);
        ZCell* cell = column ? row->GetIndexCell(column->GetID()) : nullptr;
        ZControl* c = settingControls[i];
        // An empty cell is what a list without a choice leaves behind, so it is passed over like a
        // missing one.
        if (!cell || !*cell->GetStr() || !c || !c->GetHWND()) continue;
        if (IsList(i)) {
            Choose(c->GetHWND(), cell->GetStr());
        } else {
            // A radio button or check box turned on tells its parent, which takes it.
            const bool on = std::strcmp(cell->GetStr(), "1") == 0;
            SendMessageA(c->GetHWND(), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return 1;
}

// Reacts to the direction control alone, which is recognised by the window handle in lParam. The
// sheet is told whether the vertical radio is the selected one, then updated.
LRESULT ZPrintPreviewDialog::OnBmSetCheck(HWND, WPARAM, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) != direction->GetHWND()) return 0;
    backdrop->GetPaper()->IsVertical(direction->GetSelectRadio() == direction->GetVerticalRadio());
    UpDate();
    return 0;
}

void ZPrintPreviewDialog::AskAndSave()
{
    // The second button, Cancel, is the default, so pressing Enter at once does not overwrite the
    // saved settings.
    if (ZMessageBoxA(GetHWND(), "現在の設定を上書きします。\r\nよろしいですか？", "",
                     MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK)
        return;
    // Only a hook that saved may say so.
    if (SaveFile() == 1)
        ZMessageBoxA(GetHWND(), "現在の設定を上書きしました。", "", MB_OK | MB_ICONINFORMATION);
    else
        ZMessageBoxA(GetHWND(), "設定を保存できませんでした。", "", MB_OK | MB_ICONERROR);
}

// Turns the box's state into 0 or 1 for UpDate, which hands both options to the sheet. An unknown
// sender returns without an update.
void ZPrintPreviewDialog::TakeCheck(HWND from)
{
    if (from == dateCheck->GetHWND()) printDate = dateCheck->GetValue() ? 1 : 0;
    else if (from == pageCheck->GetHWND()) printPageNumber = pageCheck->GetValue() ? 1 : 0;
    else return;
    UpDate();
}

void ZPrintPreviewDialog::TakeChoice(HWND from)
{
    PreviewPaper* sheet = backdrop->GetPaper();
    // Compares with the window of the labelled list, not the native combo inside it, so it is the
    // labelled list's own notification that counts here.
    auto is = [from](ZComboControl* list) { return list->GetHWND() == from; };
    if (is(paperList.get())) sheet->SetPaperSize(paperList->GetSelectStr());
    else if (is(displayList.get())) {
        // The present scale goes in and the new one comes out through the same variable; when
        // ScaleFor returns false the sheet keeps its scale.
        float scale = sheet->GetScale();
        if (preview::ScaleFor(displayList->GetSelectStr(), &scale)) sheet->SetScale(scale);
    } else if (is(leftList.get())) sheet->SetLeftMargin(leftList->GetSelectStr());
    else if (is(rightList.get())) sheet->SetRightMargin(rightList->GetSelectStr());
    else if (is(topList.get())) sheet->SetTopMargin(topList->GetSelectStr());
    else if (is(bottomList.get())) sheet->SetBottomMargin(bottomList->GetSelectStr());
    else return;
    UpDate();
}

LRESULT ZPrintPreviewDialog::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const HWND from = reinterpret_cast<HWND>(lParam);
    // The two command buttons are tested before the notification code, because a plain click has
    // code 0 and would otherwise be taken for a check box below.
    if (LOWORD(wParam) == ZPREVIEW_PRINT && from == printButton->GetHWND()) return OnJikkouBt();
    if (LOWORD(wParam) == ZPREVIEW_SAVE && from == saveButton->GetHWND()) {
        // One click arrives twice (through the status bar and as the button's listener);
        // only the first finds the button selected.
        if (saveButton->isSelect()) {
            AskAndSave();
            saveButton->isSelect(0);
        }
        return 0;
    }
    switch (HIWORD(wParam)) {
    // Code 0 is BN_CLICKED; TakeCheck ignores senders other than its two boxes.
    case 0: TakeCheck(from); return 0;
    case ZCOMBO_CHOICE_MADE:
    case CBN_SELCHANGE: TakeChoice(from); return 0;
    case ZPREVIEW_PAGE_CHANGED:
        // The new page number is not in the message; UpDate reads it from the page control.
        if (from == pageControl->GetHWND()) UpDate();
        return 0;
    default: return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
    }
}

// ---- printing ----

bool ZPrintPreviewDialog::ChoosePrinter()
{
    // Starts from a cleared structure, so handles of an earlier job must have been released
    // before. On success the context and the two global handles stay in printDlg for the following
    // steps, and the caller releases them.
    printDlg = PRINTDLGA{};
    printDlg.lStructSize = sizeof printDlg;
    printDlg.hwndOwner = GetHWND();
    // Asks for a printer context in hDC, leaves copies and collating to the driver, and turns off
    // the choice to print a selection.
    printDlg.Flags = PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC | PD_NOSELECTION;
    printDlg.nFromPage = 1;
    // With no known last page the range still ends at 1, so it does not fall below the minimum
    // page.
    printDlg.nToPage = static_cast<WORD>(pageControl->GetLastPage() > 0 ? pageControl->GetLastPage() : 1);
    printDlg.nMinPage = 1;
    printDlg.nMaxPage = 999;
    printDlg.nCopies = 1;
    // Cancelling and getting no context count alike as failure, and whatever the dialog did
    // allocate is freed.
    if (ZRunModal(ZMODAL_PRINTDLG, GetHWND(), &printDlg, ShowPrintDialog) && printDlg.hDC) return true;
    ReleasePrinter();
    return false;
}

// Applies the preview's direction and paper to the chosen printer, replacing what was picked for
// these two in the print dialog, so that the print matches the preview. Needs a valid
// printDlg.hDC, so it runs after ChoosePrinter has succeeded.
void ZPrintPreviewDialog::PrepareDevice()
{
    PreviewPaper* sheet = backdrop->GetPaper();
    const short orientation = direction->GetSelectRadio() == direction->GetHorizonRadio()
                                  ? DMORIENT_LANDSCAPE
                                  : DMORIENT_PORTRAIT;
    const short size = paper::DevModePaperSize(sheet->GetPaperSize());
    DEVMODEA own{};
    own.dmSpecVersion = 0x401;
    own.dmSize = sizeof own;
    auto* mode = printDlg.hDevMode ? static_cast<DEVMODEA*>(GlobalLock(printDlg.hDevMode)) : nullptr;
    // Without a DEVMODE from the dialog, a local one with just these two settings is used.
    DEVMODEA* used = mode ? mode : &own;
    used->dmOrientation = orientation;
    used->dmPaperSize = size;
    // The flags are added to those already set, so the driver's other settings remain in force.
    used->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    // Must come before the measurements below, because paper and direction change the sizes the
    // device reports.
    ResetDCA(printDlg.hDC, used);
    if (mode) GlobalUnlock(printDlg.hDevMode);

    int screen;
    {
        gdi::ClientDC dc(GetHWND());
        screen = GetDeviceCaps(dc, LOGPIXELSY);
    }
    HDC printer = printDlg.hDC;
    const int dpi = GetDeviceCaps(printer, LOGPIXELSY);
    // The unprintable strips at the right and bottom are the physical size less the printable size
    // and the leading offset, converted to screen pixels. For 4960 wide, 4720 printable and an
    // offset of 120, 120 remain; at 600 dpi on a 96 dpi screen that is 120 * 96 / 600 = 19. The
    // test prevents a division by zero.
    if (dpi > 0) {
        rightOffset = (GetDeviceCaps(printer, PHYSICALWIDTH) - GetDeviceCaps(printer, HORZRES) -
                       GetDeviceCaps(printer, PHYSICALOFFSETX)) * screen / dpi;
        bottomOffset = (GetDeviceCaps(printer, PHYSICALHEIGHT) - GetDeviceCaps(printer, PHYSICALOFFSETY) -
                        GetDeviceCaps(printer, VERTRES)) * screen / dpi;
    }
    SIZE extent{};
    printjob::MapScreenPixels(printer, screen, &extent);
}

// Needs the context prepared by PrepareDevice. When it returns early, the context is still in
// printDlg and OnJikkouBt releases it.
void ZPrintPreviewDialog::PrintChosenPages()
{
    PreviewPaper* sheet = backdrop->GetPaper();
    const int total = sheet->CountPages();
    // Tested before StartDoc, so an empty table starts no print job.
    if (total < 1) {
        ZMessageBoxA(GetHWND(), "印刷するページがありません。", "印刷", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The page numbers of the print dialog count only if the user chose a page range; the flag
    // tells RangeFromDialog which case it is.
    const paper::PrintRange range = paper::RangeFromDialog(
        (printDlg.Flags & PD_PAGENUMS) != 0, printDlg.nFromPage, printDlg.nToPage, total);
    char title[128] = "";
    // A longer caption is cut to 127 characters, with the terminator still in place.
    std::snprintf(title, sizeof title, "%s", GetCaption());
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title;
    if (StartDocA(printDlg.hDC, &doc) <= 0) {
        ZMessageBoxA(GetHWND(), "印刷を開始できませんでした。", "印刷エラー", MB_OK | MB_ICONERROR);
        return;
    }
    // The table printer pages the job, ends the document and deletes the context.
    sheet->DrawPages(printDlg.hDC, range.first, range.last, total);
    // Forgets the context that has just been deleted, so ReleasePrinter does not delete it a
    // second time.
    printDlg.hDC = nullptr;
}

// Frees what the print dialog handed over and clears the fields, so repeated calls do nothing
// further. That lets it run before and after a job and again in the destructor.
void ZPrintPreviewDialog::ReleasePrinter()
{
    if (printDlg.hDC) DeleteDC(printDlg.hDC);
    if (printDlg.hDevMode) GlobalFree(printDlg.hDevMode);
    if (printDlg.hDevNames) GlobalFree(printDlg.hDevNames);
    printDlg.hDC = nullptr;
    printDlg.hDevMode = nullptr;
    printDlg.hDevNames = nullptr;
}

LRESULT ZPrintPreviewDialog::OnJikkouBt()
{
    // ChoosePrinter clears the structure, which would lose handles still held in it, so they are
    // freed first.
    ReleasePrinter();
    if (!ChoosePrinter()) {
        printDlg = PRINTDLGA{};
        return 0;
    }
    PrepareDevice();
    PrintChosenPages();
    ReleasePrinter();
    return 0;
}

// ---- the creator ----

void PrintPreviewDialogCreater::CreateZDialog()
{
    DialogCreater::CreateZDialog();
    // The dialog gets the data set as a plain pointer and starts without an owner window and with
    // zero size.
    SetDialogControl(new ZPrintPreviewDialog(Text("印刷プレビュー"), 0, 0, 0, 0, nullptr, dataSet));
}
