// The print preview's parts: the sheet, its backdrop, the page control and the
// orientation chooser.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DrawDataSetHDC.h"
#include "ZButton.h"
#include "ZEdit.h"
#include "ZModalHook.h"
#include "ZPrintPreviewDialog.h"
#include "ZSharedIcons.h"
#include "ZSharedObjects.h"
#include "ZSjisText.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "imaging/PaperGeometry.h"
#include "print/PreviewSteps.h"

namespace {
// Lets a string literal go to constructors that take a char*. The characters still belong to the
// literal, so the result must not be written through.
char* Text(const char* s) { return const_cast<char*>(s); }

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr COLORREF kBackdrop = 0xF4F4F4;
constexpr int kRowHeight = 24;      // one ruled row of the table, in screen pixels
constexpr int kBoxLine = 25;        // the line of the date and page boxes above the title
constexpr int kLayoutOnly = 99999;  // a first page past any table: lay out, draw nothing
constexpr int kDirectionLabel = 44;  // the orientation chooser's "向き：" before its radios
constexpr int kDirectionRadio = 36;  // each radio: the circle and one character

// The unzoomed paper size in screen pixels, with any non-zero `vertical` meaning 縦. A paper text
// that PaperSizeMm turns down gives 0 by 0, which PreviewPaper::Draw tests for before it maps a
// page onto the sheet.
SIZE PaperOf(const char* paperText, int vertical)
{
    paper::PaperMm mm{};
    if (!paper::PaperSizeMm(paperText, &mm)) return SIZE{0, 0};
    return paper::PaperPixels(mm, vertical ? "縦" : "横", GetLogPixelX(), GetLogPixelY(), GetINCHI());
}

// The dpi has to be that of the margin's own axis: the left and right margins pass the horizontal
// one, the top and bottom margins the vertical one. A text MarginMm does not know counts as 0 mm.
int MarginPixels(const char* text, int dpi)
{
    return paper::MmToPixels(preview::MarginMm(text), dpi, GetINCHI());
}

// True means that there is no window and the user has been told; the Move methods then return
// before they change any stored position.
bool MoveWithoutWindow(ZControl* c)
{
    if (c->GetHWND()) return false;
    ZMessageBoxA(nullptr, "ZControl::Move__hWndがNULLです。", "エラー", MB_OK);
    return true;
}

// The four fields are written as well as the window moved, since the layout code reads positions
// back from the controls. They are written first because MoveWindow can send WM_SIZE before it
// returns, and a handler run then has to find the new numbers.
void PlaceWindow(ZControl* c, int x, int y, int w, int h, int repaint)
{
    c->SetLeft(x);
    c->SetTop(y);
    c->SetWidth(w);
    c->SetHeight(h);
    MoveWindow(c->GetHWND(), x, y, w, h, repaint);
}

std::string EditText(ZEdit* e)
{
    // Room for seven characters and the terminator: "12345678" is read as "1234567". Without a
    // window the result is empty, which GetNowPage and GetLastPage turn into 0.
    char text[8] = "";
    if (e->GetHWND()) GetWindowTextA(e->GetHWND(), text, sizeof text);
    return text;
}
}  // namespace

// ---- the sheet ----

PreviewPaper::PreviewPaper(char* caption, int x, int y, int width, int height)
    : ZControl(caption, x, y, width, height)
{
    GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
}

void PreviewPaper::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "previewpaper", kChild, parent, id));
}

// None of these setters resizes or repaints the sheet. A new paper size becomes a window size when
// PreviewBuckPanel::OnSize next runs.
void PreviewPaper::SetPaperSize(const char* text) { sjis::Copy(paperSize, sizeof paperSize, text); }
void PreviewPaper::SetLeftMargin(const char* text) { sjis::Copy(leftMargin, sizeof leftMargin, text); }
void PreviewPaper::SetTopMargin(const char* text) { sjis::Copy(topMargin, sizeof topMargin, text); }
void PreviewPaper::SetRightMargin(const char* text) { sjis::Copy(rightMargin, sizeof rightMargin, text); }
void PreviewPaper::SetBottomMargin(const char* text)
{
    sjis::Copy(bottomMargin, sizeof bottomMargin, text);
}
// A null title counts as an empty one; the paper and margin setters pass their text on as it is.
void PreviewPaper::SetTitle(const char* text) { sjis::Copy(title, sizeof title, text ? text : ""); }
void PreviewPaper::SetPrintOptions(int date, int pageNumber)
{
    printDate = date;
    printPageNumber = pageNumber;
}

// Worked out from the stored texts on every call, so the sizes follow the setters at once and
// there is no cached value to refresh. They are sizes before zoom.
int PreviewPaper::GetPaperWidth() const { return PaperOf(paperSize, vertical).cx; }
int PreviewPaper::GetPaperHeight() const { return PaperOf(paperSize, vertical).cy; }
int PreviewPaper::GetLeftMargin() const { return MarginPixels(leftMargin, GetLogPixelX()); }
int PreviewPaper::GetRightMargin() const { return MarginPixels(rightMargin, GetLogPixelX()); }
int PreviewPaper::GetTopMargin() const { return MarginPixels(topMargin, GetLogPixelY()); }
int PreviewPaper::GetBottomMargin() const { return MarginPixels(bottomMargin, GetLogPixelY()); }

// Counting and drawing share this one call, so both lay the table out with the same paper, margins
// and row height, and the page count fits what is drawn. With a top margin of 38 pixels the date
// and page boxes start at 38 and the title at 63.
int PreviewPaper::DrawPages(HDC dc, int first, int last, int total) const
{
    char text[128];
    // All 128 bytes are copied whatever the title's length, so `title` must not be declared
    // shorter than `text`. The callee works on the copy and cannot change the member.
    std::memcpy(text, title, sizeof text);
    // The date and page boxes stand at the top margin, inset by the right margin, and the
    // title band below them: in the band the date would sit on the title's underline.
    return DrawDataSetHDC(dc, first, last, dataSet, 0, GetPaperWidth(), GetPaperHeight(),
                          GetLeftMargin(), GetTopMargin() + kBoxLine, GetRightMargin(),
                          GetBottomMargin(), total, kRowHeight, text, printDate, printPageNumber,
                          GetRightMargin(), GetTopMargin());
}

// Runs the layout on a memory context for a page number beyond the table and takes the returned
// number as the page count. The count holds for the current paper, orientation and margins, so it
// has to be taken again when one of them changes. Without a data set it is 0.
int PreviewPaper::CountPages() const
{
    if (!dataSet) return 0;
    gdi::MemoryDC dc(nullptr);
    return DrawPages(dc, kLayoutOnly, kLayoutOnly, 0);
}

// The sheet is whitened before the checks, so a missing data set, a page below 1 or an unknown
// paper leaves a blank sheet instead of old pixels.
void PreviewPaper::Draw(HDC hdc, RECT* rect)
{
    gdi::Fill(hdc, *rect, RGB(255, 255, 255));
    const int w = GetPaperWidth(), h = GetPaperHeight();
    if (!dataSet || page < 1 || w <= 0 || h <= 0) return;
    // The page is laid out at paper size and mapped onto the sheet at its zoom.
    gdi::SavedDC saved(hdc);
    // The mapping mode comes first, because the extents are ignored in the fixed modes. A page 794
    // wide on a sheet 595 wide then has its logical x of 794 land on pixel 595, and DrawPages
    // needs to know nothing of the zoom. `saved` puts the old mapping back on return.
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExtEx(hdc, w, h, nullptr);
    SetViewportExtEx(hdc, rect->right - rect->left, rect->bottom - rect->top, nullptr);
    DrawPages(hdc, page, page, lastPage);
}

// The page is painted as part of erasing. The whole client rectangle goes to Draw, since the zoom
// is taken from its size, and the 1 tells Windows that the background needs no further erasing.
LRESULT PreviewPaper::OnEraseBkgnd(HWND hwnd, WPARAM wParam, LPARAM)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    Draw(reinterpret_cast<HDC>(wParam), &rc);
    return 1;
}

// Whitens the window directly and leaves the data set and page number alone, so the next Draw
// brings the page back.
void PreviewPaper::CrearHDC()
{
    if (!GetHWND()) return;
    gdi::ClientDC dc(GetHWND());
    RECT rc;
    GetClientRect(GetHWND(), &rc);
    gdi::Fill(dc, rc, RGB(255, 255, 255));
}

// ---- the backdrop ----

PreviewBuckPanel::PreviewBuckPanel(char* caption, int x, int y, int width, int height)
    : ZPanelX(caption, x, y, width, height),
      paper(std::make_unique<PreviewPaper>(Text(""), 10, 10, 0, 0))
{
    GetBackGroundC()->SetDefCr(kBackdrop);
    // The sheet is built 0 by 0 because its size comes from its own default paper text, which can
    // be asked for only once it exists. The zoom is left to OnSize.
    paper->SetWidth(paper->GetPaperWidth());
    paper->SetHeight(paper->GetPaperHeight());
}

// The unique_ptr frees the sheet after this body, so the window goes while its object is still
// there.
PreviewBuckPanel::~PreviewBuckPanel() { DestroyOwnedWindow(paper.get()); }

void PreviewBuckPanel::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "previewbuckpanel", kChild, parent, id));
}

LRESULT PreviewBuckPanel::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Made during the panel's own WM_CREATE, with the id that follows the panel's.
    paper->Show(hwnd, static_cast<int>(GetId()) + 1);
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

// Paper size times zoom, with the fraction cut off: 794 at 0.75 is 595.5 and becomes 595. The view
// is then 615 wide, the sheet and 10 pixels on either side. The view size is set even while the
// sheet has no window.
LRESULT PreviewBuckPanel::OnSize(HWND, WPARAM, LPARAM)
{
    const float s = paper->GetScale();
    const int w = static_cast<int>(paper->GetPaperWidth() * s);
    const int h = static_cast<int>(paper->GetPaperHeight() * s);
    if (paper->GetHWND()) PlaceWindow(paper.get(), 10, 10, w, h, TRUE);
    SetViewWidth(10 + w + 10);
    SetViewHeight(10 + h + 10);
    return 0;
}

void PreviewBuckPanel::Draw(HDC hdc, RECT* rect) { gdi::Fill(hdc, *rect, kBackdrop); }

// ---- the page control ----

PageControl::PageControl(char* caption, int x, int y, int width, int height)
    : ZControl(caption, x, y, width, height),
      topButton(std::make_unique<ZIconButton>(Text(""), 0, 0, 20, 20)),
      prevButton(std::make_unique<ZIconButton>(Text(""), 0, 0, 20, 20)),
      nextButton(std::make_unique<ZIconButton>(Text(""), 0, 0, 20, 20)),
      lastButton(std::make_unique<ZIconButton>(Text(""), 0, 0, 20, 20)),
      nowEdit(std::make_unique<ZEdit>(Text("1"), 0, 0, 28, 18)),
      lastEdit(std::make_unique<ZEdit>(Text("500"), 0, 0, 28, 18))
{
    // The casts give the braced list one element type; ZIconButton and ZEdit pointers side by side
    // would not deduce to one.
    for (ZControl* c : {static_cast<ZControl*>(topButton.get()), static_cast<ZControl*>(prevButton.get()),
                        static_cast<ZControl*>(nextButton.get()), static_cast<ZControl*>(lastButton.get()),
                        static_cast<ZControl*>(nowEdit.get()), static_cast<ZControl*>(lastEdit.get())})
        GetControlList()->AddControl(c);
}

// The edits are tested with IsWindow because destroying a parent window destroys its children too,
// so a stored handle may already be dead here.
PageControl::~PageControl()
{
    DestroyOwnedWindow(topButton.get());
    DestroyOwnedWindow(prevButton.get());
    DestroyOwnedWindow(nextButton.get());
    DestroyOwnedWindow(lastButton.get());
    // The edits' objects leave their windows' procedures behind; the windows go first.
    for (ZEdit* e : {nowEdit.get(), lastEdit.get()})
        if (e->GetHWND() && IsWindow(e->GetHWND())) DestroyWindow(e->GetHWND());
}

void PageControl::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "printdirection", kChild, parent, id));
}

LRESULT PageControl::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Show stores the handle only after creation has returned, and this runs inside that creation,
    // so the handle is stored here for code that needs it earlier.
    SetHWND(hwnd);
    const int id = static_cast<int>(GetId());
    // Both arrays run first, previous, next, last, and the loop gives the buttons id + 1 to id + 4
    // in that order. OnCommand turns the id straight into a PageStep, so the arrays, the ids and
    // the enum have to change together.
    const HICON icons[] = {GetTopPageIcon(), GetPrevPageIcon(), GetNextPageIcon(), GetLastPageIcon()};
    ZIconButton* buttons[] = {topButton.get(), prevButton.get(), nextButton.get(), lastButton.get()};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->SetIcon(icons[i]);
        buttons[i]->Show(hwnd, id + 1 + i);
        SendMessageA(buttons[i]->GetHWND(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icons[i]));
    }
    // The page box must keep id + 5, by which OnCommand knows it when it loses the focus. The
    // read-only box at id + 6 has no branch there.
    nowEdit->Show(hwnd, id + 5);
    nowEdit->SetNumberOnly(1);
    nowEdit->SetESRight(1);
    nowEdit->IsCutZero(1);
    lastEdit->Show(hwnd, id + 6);
    lastEdit->SetNumberOnly(1);
    lastEdit->SetReadOnly(1);
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

LRESULT PageControl::OnSize(HWND, WPARAM, LPARAM)
{
    // One running x places the row, each button a pixel to the right of the one before and the
    // page box after the last, so a changed button width shifts what follows it.
    int x = 0;
    for (ZIconButton* b : {topButton.get(), prevButton.get(), nextButton.get(), lastButton.get()}) {
        b->Move(x, 0, 20, 20, TRUE);
        x = b->GetRight() + 1;
    }
    nowEdit->Move(x, 1, 28, 18, TRUE);
    lastEdit->Move(nowEdit->GetRight() + 10, 1, 28, 18, TRUE);
    return 0;
}

// The size passed in is ignored. The width runs to the end of the last-page box plus 40 pixels for
// the word Draw puts there: a box at 122, 28 wide, gives 190. OnSize must have placed the boxes
// before this width is right.
void PageControl::Move(int x, int y, int, int, int repaint)
{
    if (MoveWithoutWindow(this)) return;
    PlaceWindow(this, x, y, lastEdit->GetLeft() + lastEdit->GetWidth() + 40, 20, repaint);
}

void PageControl::Draw(HDC hdc, RECT* rect)
{
    gdi::Fill(hdc, *rect, GetBackGroundC()->GetDefCr());
    gdi::SelectScope font(hdc, GetMenuFont());
    SetBkMode(hdc, TRANSPARENT);
    // The slash is centred in the gap that OnSize leaves between the two boxes, and the word
    // starts 2 pixels after the second one; both follow the boxes if these move.
    RECT slash{nowEdit->GetRight(), 0, lastEdit->GetLeft(), 20};
    DrawTextA(hdc, "/", -1, &slash, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT word{lastEdit->GetRight() + 2, 0, rect->right, 20};
    DrawTextA(hdc, "ページ", -1, &word, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// An empty or non-numeric box reads as 0, which the Leave step turns into page 1 when there are
// pages.
int PageControl::GetNowPage() { return std::atoi(EditText(nowEdit.get()).c_str()); }
int PageControl::GetLastPage() { return std::atoi(EditText(lastEdit.get()).c_str()); }

void PageControl::SetNowEditText(char* text)
{
    if (nowEdit->GetHWND()) SetWindowTextA(nowEdit->GetHWND(), text);
}

// 16 bytes hold any 32-bit number with its sign. The current page is not checked against the new
// last page here, and the listener is not told.
void PageControl::SetLastPageText(int last)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", last);
    if (lastEdit->GetHWND()) SetWindowTextA(lastEdit->GetHWND(), text);
}

// Compares the box with the text last sent, so a click on First while on page 1 tells the listener
// nothing new. The text is remembered before the message goes out, because SendMessage returns
// only after the listener has handled it, and a nested call has to find the two equal and stop.
void PageControl::SendListener()
{
    const std::string now = EditText(nowEdit.get());
    if (now == sentText) return;
    sjis::Copy(sentText, sizeof sentText, now.c_str());
    if (listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), WM_COMMAND, MAKEWPARAM(0, ZPREVIEW_PAGE_CHANGED),
                     reinterpret_cast<LPARAM>(GetHWND()));
}

// Button clicks and the page box losing the focus become page steps; other commands go to the
// default procedure. With a control id of 100 the next button is 103, so `which` is 3 and the step
// is value 2, Next.
LRESULT PageControl::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    using preview::PageStep;
    const int id = static_cast<int>(GetId());
    const int which = LOWORD(wParam) - id;
    PageStep step;
    if (which >= 1 && which <= 4 && HIWORD(wParam) == BN_CLICKED)
        step = static_cast<PageStep>(which - 1);
    else if (which == 5 && HIWORD(wParam) == EN_KILLFOCUS)
        step = PageStep::Leave;
    else
        return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
    char text[16];
    // The new page is worked out from what the box shows now. With 5 pages and a 7 in the box,
    // Next leaves the 7, while Leave makes it 5.
    std::snprintf(text, sizeof text, "%d", preview::StepPage(step, GetNowPage(), GetLastPage()));
    SetNowEditText(text);
    SendListener();
    return 0;
}

// ---- the orientation chooser ----

PaperDirection::PaperDirection(char* caption, int x, int y, int width, int height)
    : ZControl(caption, x, y, width, height),
      verticalRadio(std::make_unique<ZRadioButtonGroup>(Text("縦"), kDirectionLabel, 0, kDirectionRadio, 20)),
      horizonRadio(std::make_unique<ZRadioButton>(Text("横"), kDirectionLabel + kDirectionRadio, 0, kDirectionRadio, 20))
{
}

PaperDirection::~PaperDirection()
{
    DestroyOwnedWindow(verticalRadio.get());
    DestroyOwnedWindow(horizonRadio.get());
}

void PaperDirection::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "printdirection", kChild, parent, id));
}

LRESULT PaperDirection::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SetHWND(hwnd);
    const int id = static_cast<int>(GetId());
    verticalRadio->Show(hwnd, id + 1);
    horizonRadio->Show(hwnd, id + 2);
    // Portrait is the starting choice. The check is sent after both radios have been shown, since
    // the message needs a window to go to.
    SendMessageA(verticalRadio->GetHWND(), BM_SETCHECK, BST_CHECKED, 0);
    return DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
}

LRESULT PaperDirection::OnSize(HWND, WPARAM, LPARAM)
{
    // Each radio holds its circle and its whole character; "向き：" stands before them.
    verticalRadio->Move(kDirectionLabel, 0, kDirectionRadio, 20, TRUE);
    // Placed from the first radio's right edge, so a change of that radio's width carries over.
    horizonRadio->Move(verticalRadio->GetRight(), 0, kDirectionRadio, 20, TRUE);
    return 0;
}

// The width and height passed in are ignored: the control ends 5 pixels after the second radio and
// is 20 high.
void PaperDirection::Move(int x, int y, int, int, int repaint)
{
    if (MoveWithoutWindow(this)) return;
    PlaceWindow(this, x, y, horizonRadio->GetRight() + 5, 20, repaint);
}

void PaperDirection::Draw(HDC hdc, RECT* rect)
{
    gdi::Fill(hdc, *rect, GetBackGroundC()->GetDefCr());
    gdi::SelectScope font(hdc, GetMenuFont());
    SetBkMode(hdc, TRANSPARENT);
    // The label is right-aligned and ends 2 pixels before the first radio, at 42 when that radio
    // stands at 44.
    RECT text{rect->left, rect->top, verticalRadio->GetLeft() - 2, rect->bottom};
    DrawTextA(hdc, "向き：", -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

// lParam names the radio's window. Unchecking leaves `selected` as it was, so it does not fall
// back to null between two choices. The listener hears of both changes, with this control's window
// in place of the radio's.
LRESULT PaperDirection::OnBmSetCheck(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    if (wParam == BST_CHECKED) {
        if (verticalRadio->GetHWND() == reinterpret_cast<HWND>(lParam)) selected = verticalRadio.get();
        if (horizonRadio->GetHWND() == reinterpret_cast<HWND>(lParam)) selected = horizonRadio.get();
    }
    if (listener && listener->GetHWND())
        SendMessageA(listener->GetHWND(), BM_SETCHECK, wParam, reinterpret_cast<LPARAM>(hwnd));
    return 0;
}
