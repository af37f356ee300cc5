/*
 * A child window that takes a file dropped on it and shows its path beside the shell's small icon.
 * OnCreate registers for drops, OnDropFiles hands the drop to TakeDrop, and an accepted path
 * becomes the caption, which Draw reads on the next paint. The derived droppers reuse all of this
 * and supply their own window class name, accepted endings and refusal text.
 */
#include "ZFileDroper.h"

#include "ZModalHook.h"
#include "ZSharedObjects.h"
#include "core/ControlWindow.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "elements/DropFilter.h"
#include "files/DroppedNames.h"

namespace {
constexpr int kIconSize = 16;
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE;
// The longest path the field takes, its terminator included.
constexpr size_t kMostPathBytes = 256;

HDROP DropOf(WPARAM wParam) { return reinterpret_cast<HDROP>(wParam); }
}  // namespace

ZFileDroper::ZFileDroper(char* caption, int left, int top, int width, int height)
    : ZControl(caption, left, top, width, height)
{
    Fontable* f = GetFontable();
    f->GetFontC()->SetDefCr(RGB(0, 0, 0));
    f->SetLeftIndent(2);
    f->SetFontSize(9);
    f->SetFormat(32804);
    f->SetVIchi(4);
    GetBackGroundC()->SetDefCr(RGB(255, 255, 255));
    GetPenC()->SetDefCr(GetGray2Cr());
}

ZFileDroper::~ZFileDroper() { SetIcon(nullptr); }

void ZFileDroper::SetIcon(HICON h)
{
    // The control owns its icon, and the destructor frees it by setting null. The comparison keeps
    // a handle that is set again from being destroyed while still in use.
    if (icon && icon != h) DestroyIcon(icon);
    icon = h;
}

void ZFileDroper::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zfiledroper", kStyle, parent, id));
}

LRESULT ZFileDroper::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    DefWindowProcA(hwnd, WM_CREATE, wParam, lParam);
    // Without this call the window gets no WM_DROPFILES, and OnDropFiles would not run.
    DragAcceptFiles(hwnd, TRUE);
    return 0;
}

void ZFileDroper::Draw(HDC hdc, RECT* rect)
{
    if (!rect) return;
    RECT r{0, 0, rect->right, rect->bottom};
    gdi::Box(hdc, r, GetPenC()->GetDefCr(), GetBackGroundC()->GetDefCr());
    const Fontable* f = GetFontable();
    r.left += f->GetLeftIndent();
    r.right -= f->GetLeftIndent();
    const char* path = GetCaption();
    if (!path || !*path) return;
    // The icon is fetched again only when the path changed, so painting never piles up
    // icon handles.
    if (iconPath != path) {
        SHFILEINFOA info{};
        SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON);
        SetIcon(info.hIcon);
        // Remembered even when the shell returned no icon: info is zeroed, so SetIcon then gets
        // null, the old icon goes, and later paints do not ask again for the same path.
        iconPath = path;
    }
    if (icon) DrawIconEx(hdc, r.left, r.top + 2, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    // Room for the icon is kept even when there is none. With the constructor's indent of 2 the
    // text starts at 2 + 2 + 16 = 20.
    r.left += f->GetLeftIndent() + kIconSize;
    gdi::Font font(f->CreateFontFor(hdc));
    gdi::Text(hdc, path, r, f->GetFormat(), font.get(), f->GetFontC()->GetDefCr(), f->GetMojiBKMode());
}

// Uses the first file of a drop only. A refused drop leaves the caption, and so the shown path, as
// it was.
void ZFileDroper::TakeDrop(HWND hwnd, HDROP drop, std::initializer_list<const char*> endings,
                           const char* refusal)
{
    // A path the field cannot hold whole is refused, as a cut path names another file.
    const files::DroppedNames first = files::NamesOf(drop, kMostPathBytes, 1);
    if (first.leftOut) {
        ZMessageBoxA(hwnd, "ファイルのパスが長すぎるため、受け付けることはできません。", "",
                     MB_ICONINFORMATION | MB_OK);
    } else if (!first.names.empty()) {
        const char* path = first.names.front().c_str();
        if (dropfilter::Accepts(path, endings)) {
            SetCaption(const_cast<char*>(path));
            InvalidateRect(hwnd, nullptr, FALSE);
        } else {
            ZMessageBoxA(hwnd, refusal, "", MB_ICONINFORMATION | MB_OK);
        }
    }
    // Reached from each branch above, since the receiver has to free the drop handle. The handle
    // must not be used after this.
    DragFinish(drop);
}

LRESULT ZFileDroper::OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM)
{
    TakeDrop(hwnd, DropOf(wParam), {}, "");
    return 0;
}

void ZJpgFileDroper::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zjpgfiledroper", kStyle, parent, id));
}

LRESULT ZJpgFileDroper::OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM)
{
    // The refusal text names the endings in the list, so the two have to be changed together; the
    // same goes for the droppers below.
    TakeDrop(hwnd, DropOf(wParam), {".jpg"}, ".jpgファイル以外は受け付けることはできません。");
    return 0;
}

void ZJpgPngFileDroper::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zjpgpngfiledroper", kStyle, parent, id));
}

LRESULT ZJpgPngFileDroper::OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM)
{
    TakeDrop(hwnd, DropOf(wParam), {".jpg", ".png"},
             ".jpg及び.pngファイル以外は受け付けることはできません。");
    return 0;
}

void ZPdfFileDroper::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zpdffiledroper", kStyle, parent, id));
}

LRESULT ZPdfFileDroper::OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM)
{
    TakeDrop(hwnd, DropOf(wParam), {".pdf"}, ".pdfファイル以外は受け付けることはできません。");
    return 0;
}

void ZPdfPngFileDroper::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "zpdfpngfiledroper", kStyle, parent, id));
}

LRESULT ZPdfPngFileDroper::OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM)
{
    TakeDrop(hwnd, DropOf(wParam), {".pdf", ".png"},
             ".pdfファイル及び.pngファイル以外は受け付けることはできません。");
    return 0;
}

void ZCsvFileDroper::Show(HWND parent, int id)
{
    SetHWND(ShowControlWindow(this, "ZCsvFileDroper", kStyle, parent, id));
}

LRESULT ZCsvFileDroper::OnDropFiles(HWND hwnd, WPARAM wParam, LPARAM)
{
    TakeDrop(hwnd, DropOf(wParam), {".csv"}, ".csvファイル以外は受け付けることはできません。");
    return 0;
}
