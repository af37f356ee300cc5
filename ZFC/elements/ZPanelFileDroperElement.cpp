// The file elements: the drop target, the explorer row, the file label and the speech
// bubble.
#include "ZPanelFileDroperElement.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "ZControl.h"
#include "ZFileExists.h"
#include "ZFileListX.h"
#include "ZIntListX.h"
#include "ZModalHook.h"
#include "ZPainter.h"
#include "ZStringList.h"
#include "core/Draw.h"
#include "core/GdiScopes.h"
#include "core/PaintState.h"
#include "elements/DropFilter.h"
#include "elements/ElementRules.h"
#include "elements/ElementSeams.h"

namespace {
// Serves both as the drawn icon size and as the room left before the text, so a change here moves
// the captions too.
constexpr int kIconSize = 16;
// DrawText formats of the explorer row's columns: end ellipsis, single line, vertically
// centred; the update time and size also centred across.
constexpr UINT kNameFormat = 0x8024;
constexpr UINT kColumnFormat = 0x8025;

// Turns the element's position in the whole surface into client coordinates by taking off the
// scroll offset: left 120 with draw left 100 and width 50 gives 20 to 70. Painting and hit testing
// both use it, so what is seen and what is clicked agree.
RECT ScrolledRect(const ZPanelControlElement& e)
{
    const int x = e.GetLeft() - e.GetDrawLeft();
    const int y = e.GetTop() - e.GetDrawTop();
    return RECT{x, y, x + e.GetWidth(), y + e.GetHeight()};
}

// The pointer, in the host window's client coordinates, lies strictly inside the element.
bool PointerStrictlyInside(HWND host, const ZPanelControlElement& e)
{
    // The pointer is read when the message is handled, in screen coordinates, and must be
    // converted before it can be compared with the element's rectangle.
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(host, &p);
    const RECT r = ScrolledRect(e);
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

// The message goes to the parent of the host, not to the host itself, with the element's address
// as lParam. SendMessage returns after the parent's handler has finished. A null host sends
// nothing.
void TellParent(HWND host, WPARAM command, ZPanelControlElement* e)
{
    if (host) SendMessageA(GetParent(host), WM_COMMAND, command, reinterpret_cast<LPARAM>(e));
}

// The high word of a WM_COMMAND wParam is a notification code, so it is kept at zero: an id of
// 0x12345 goes out as 0x2345.
WPARAM LowId(const ZPanelControlElement& e) { return static_cast<WORD>(e.GetId() & 0xFFFF); }

// Text has two colours here, enabled and disabled; selection, focus and the pointer change the box
// behind it but not the text.
COLORREF TextColour(ZPanelControlElement& e)
{
    const Colorable* c = e.GetFontable()->GetFontC();
    return e.isEnable() ? c->GetDefCr() : c->GetDisableCr();
}

// The background box of the first state that holds: disabled, selection, focus, over.
void DrawStateBox(ZPanelControlElement& e, HDC dc, const RECT& r)
{
    elementrules::BackColours c =
        elementrules::ChooseBack(*e.GetPenC(), *e.GetBackGroundC(), e.isEnable() != 0,
                                 e.isSelection() != 0, e.isFocus() != 0, e.isMouseOver() != 0);
    gdi::Box(dc, r, c.pen, c.brush);
}

void DrawColumnText(HDC dc, const Fontable& f, const char* text, const RECT& r, COLORREF colour)
{
    // The font is built from the settings `f` holds at this moment, so size and format must be set
    // before the call.
    gdi::Font font(f.CreateFontFor(dc));
    gdi::Text(dc, text, r, f.GetFormat(), font.get(), colour, f.GetMojiBKMode());
}

std::vector<std::string> Endings(ZStringList* list)
{
    std::vector<std::string> out;
    // Elements are numbered from 1, hence the start at 1 and the inclusive end. The texts are
    // copied, so the result does not depend on the list afterwards.
    for (int i = 1; i <= list->GetElmCount(); ++i) out.emplace_back(list->GetIndexStringElm(i)->GetStr());
    return out;
}
}  // namespace

// ---- drop target --------------------------------------------------------------------------

ZPanelFileDroperElement::ZPanelFileDroperElement() : okList(std::make_unique<ZStringList>()) {}

ZPanelFileDroperElement::~ZPanelFileDroperElement() = default;

void ZPanelFileDroperElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    // Set after the base call, so that this name is the one that stands whatever the base call
    // does.
    SetMyClassName("ZPanelFileDroperElement");
}

void ZPanelFileDroperElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ScrolledRect(*this);
    DrawStateBox(*this, dc, r);
    const Fontable* f = GetFontable();
    // The indent is taken off both sides, so a long path stops short of the right edge too.
    r.left += f->GetLeftIndent();
    r.right -= f->GetLeftIndent();
    const char* path = PeekCaption();
    if (!*path) return;
    // Asked on every paint and released at once: nothing is kept between paints.
    SHFILEINFOA info{};
    SHGetFileInfoA(path, 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON);
    // `info` starts zeroed, so a failed query leaves a null icon and both drawing and destroying
    // are skipped.
    if (info.hIcon) {
        DrawIconEx(dc, r.left, r.top + 2, info.hIcon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
        // The shell hands ownership of this icon to the caller; without this call each paint would
        // leak one handle.
        DestroyIcon(info.hIcon);
    }
    // The left edge already holds one indent: with an indent of 5 the text begins 5 + 5 + 16 = 26
    // pixels in. The room stays reserved when there is no icon, so the text does not jump.
    r.left += f->GetLeftIndent() + kIconSize;
    DrawColumnText(dc, *f, path, r, TextColour(*this));
}

LRESULT ZPanelFileDroperElement::OnLbuttonDclick(HWND host, WPARAM, LPARAM)
{
    const char* path = PeekCaption();
    // An empty caption, or a path that `isliveFile` turns down, makes the double click do nothing.
    if (*path && isliveFile(path)) elementseam::OpenWithShell(host, path);
    return 0;
}

// Only the first file counts. A path the field cannot hold whole is refused rather than
// cut, as a cut path would name another file or none.
LRESULT ZPanelFileDroperElement::OnDropFiles(HWND host, WPARAM wParam, LPARAM)
{
    auto drop = reinterpret_cast<HDROP>(wParam);
    // One byte more than the longest accepted path, for the terminator.
    char path[ZFILEDROP_MAX_PATH + 1] = {};
    // With a null buffer DragQueryFile returns the length the path needs, without its terminator.
    // A null drop handle counts as length 0 and falls through both branches below.
    const UINT length = drop ? DragQueryFileA(drop, 0, nullptr, 0) : 0;
    if (length > ZFILEDROP_MAX_PATH) {
        ZMessageBoxA(host, "ファイルのパスが長すぎるため、受け付けることはできません。", "",
                     MB_ICONINFORMATION | MB_OK);
    } else if (length > 0 && DragQueryFileA(drop, 0, path, sizeof path) == length &&
               dropfilter::Accepts(path, Endings(okList.get()))) {
        // Reached when the second query copied exactly the length announced by the first and the
        // ending filter accepted the path; otherwise the earlier caption stays.
        SetCaption(path);
    }
    // Sent after a refused drop as well, so the parent must not take this notice as proof that the
    // caption changed.
    TellParent(host, ZELEMENT_FOCUS_MOVED, this);
    return 0;
}

// ---- explorer row -------------------------------------------------------------------------

ZPanelFileExpRowElement::ZPanelFileExpRowElement() : greyed(std::make_unique<ZIntListX>()) {}

ZPanelFileExpRowElement::~ZPanelFileExpRowElement() = default;

void ZPanelFileExpRowElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelFileExpRowElement");
}

void ZPanelFileExpRowElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    const RECT r = ScrolledRect(*this);
    DrawStateBox(*this, dc, r);
    // A row without an entry still gets its background box, and nothing more.
    if (!entry) return;
    // This icon belongs to the entry and is used again on later paints, so unlike the drop
    // target's icon it is not destroyed here.
    if (HICON icon = entry->GetIcon())
        DrawIconEx(dc, r.left, r.top + 2, icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    const COLORREF colour = TextColour(*this);
    Fontable* f = GetFontable();

    // Each paint sets the column fonts again; the last one stays in the element's font.
    f->SetFormat(kNameFormat);
    f->SetVIchi(4);
    f->SetHIchi(0);
    f->SetFontSize(9);
    DrawColumnText(dc, *f, entry->GetFileName(),
                   RECT{r.left + f->GetLeftIndent() + kIconSize, r.top, nameWidth, r.bottom}, colour);

    f->SetFormat(kColumnFormat);
    f->SetHIchi(1);
    f->SetFontSize(7);
    // The columns follow one another: with widths of 200, 100 and 60 the update time runs from 200
    // to 300 and the size from 300 to 360.
    const int kousinRight = nameWidth + kousinWidth;
    DrawColumnText(dc, *f, entry->GetKousinbi(), RECT{nameWidth, r.top, kousinRight, r.bottom},
                   colour);

    // Only the size changes here; the centred format set for the update time still applies to this
    // column.
    f->SetFontSize(8);
    // Whole kilobytes, rounded down: 1023 bytes shows as "0 kb" and 2047 as "1 kb". The 64-bit
    // size keeps files over 2 GB correct.
    const std::string size = std::to_string(entry->GetFileSizeInt64() / 1024) + " kb";
    DrawColumnText(dc, *f, size.c_str(), RECT{kousinRight, r.top, kousinRight + sizeWidth, r.bottom},
                   colour);
}

// Selecting is the explorer's business: the row only tells it.
LRESULT ZPanelFileExpRowElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    if (isEnable() && PointerStrictlyInside(host, *this)) TellParent(host, ZFILEROW_CLICKED, this);
    return 0;
}

LRESULT ZPanelFileExpRowElement::OnLbuttonDclick(HWND host, WPARAM, LPARAM)
{
    // The null test must come first, as the path is read from the entry. A folder is passed to the
    // parent to open, while a file goes to the shell.
    if (!entry || !isliveFile(entry->GetFilePath())) return 0;
    if (entry->isFolder()) TellParent(host, ZFILEROW_OPEN_FOLDER, this);
    else elementseam::OpenWithShell(host, entry->GetFilePath());
    return 0;
}

LRESULT ZPanelFileExpRowElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    std::vector<int> grey;
    // The cast relies on `greyed` holding nothing but ZIntXElement objects, since the list itself
    // hands out the general element type.
    for (ZListXElement* e = greyed->GetFirstElement(); e; e = e->GetNextElement())
        grey.push_back(static_cast<ZIntXElement*>(e)->GetNum());
    elementseam::TrackMenu(host, rMenu, grey);
    return 0;
}

// ---- file label ---------------------------------------------------------------------------

void ZPanelFileLabelElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelFileLabelElement");
}

// A referenced control's caption takes precedence over the element's own. It is looked up on each
// paint, so the label follows the control without being told; the speech bubble draws the same
// text.
const char* ZPanelFileLabelElement::ShownText()
{
    if (ZControl* c = GetSansyoControl()) return c->GetCaption();
    return PeekCaption();
}

void ZPanelFileLabelElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ScrolledRect(*this);
    // The pointer-over state is passed on only when `file` is set, so a plain label does not light
    // up under the pointer.
    DrawZLabelButtonX(dc, &r, GetPenC(), GetBackGroundC(), GetFontable(), ShownText(),
                      file ? isMouseOver() : 0, isEnable(), nullptr);
}

LRESULT ZPanelFileLabelElement::OnLButtonDown(HWND, WPARAM, LPARAM)
{
    if (isEnable()) isSelect(1);
    return 0;
}

LRESULT ZPanelFileLabelElement::OnLButtonUp(HWND host, WPARAM, LPARAM)
{
    // Cleared before the enabled test, so a label disabled between press and release does not stay
    // selected. Releasing outside the label clears it without a notice.
    isSelect(0);
    if (isEnable() && PointerStrictlyInside(host, *this)) TellParent(host, LowId(*this), this);
    return 0;
}

// ---- speech bubble ------------------------------------------------------------------------

void ZPanelFileKaiwaLabelElement::Show(HWND host, int id)
{
    ZPanelControlElement::Show(host, id);
    SetMyClassName("ZPanelFileKaiwaLabelElement");
}

void ZPanelFileKaiwaLabelElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    RECT r = ScrolledRect(*this);
    DrawZLabelKaiwaButtonX(dc, &r, GetPenC(), GetBackGroundC(), GetFontable(), ShownText(),
                           IsFile() ? isMouseOver() : 0, isEnable(), right, IsFile());
}

LRESULT ZPanelFileKaiwaLabelElement::OnRButtonUp(HWND host, WPARAM, LPARAM)
{
    std::vector<int> grey;
    // The three permissions are independent: with delete and download forbidden the list holds
    // those two commands, and with everything allowed it is empty.
    if (!deleteAllowed) grey.push_back(ZKAIWA_DELETE);
    if (!checkAllowed) grey.push_back(ZKAIWA_CHECK);
    if (!downloadAllowed) grey.push_back(ZKAIWA_DOWNLOAD);
    elementseam::TrackMenu(host, rMenu, grey);
    return 0;
}

// ---- file icon label ----------------------------------------------------------------------

ZPanelFileIconLabelElement::ZPanelFileIconLabelElement()
{
    SetMyClassName("ZPanelFileIconLabelElement");
    SetDefIcon(nullptr);
    SetDefIconLeft(2);
    SetDefIconWidth(16);
}

void ZPanelFileIconLabelElement::Draw(HDC dc)
{
    ZPanelControlElement::Draw(dc);
    // The states are listed by precedence: a disabled label looks disabled even when it is
    // selected and under the pointer.
    const paint::State state = paint::FirstState(
        {{paint::State::Disabled, !isEnable()}, {paint::State::Selected, isSelect() != 0},
         {paint::State::Over, isMouseOver() != 0}});
    const RECT r = ScrolledRect(*this);
    gdi::Box(dc, r, paint::ColourOf(*GetPenC(), state), paint::ColourOf(*GetBackGroundC(), state));
    const char* text = GetCaption();
    // The box is already painted by now, so a label without text shows its background but no icon
    // either.
    if (!text || !*text) return;
    const int iconLeft = GetDefIconLeft(), iconWidth = GetDefIconWidth();
    if (HICON icon = GetDefIcon())
        DrawIconEx(dc, r.left + iconLeft, r.top + 2, icon, iconWidth, GetDefIconHeight(), 0, nullptr, DI_NORMAL);
    Fontable* font = GetFontable();
    // The icon's left gap is counted on both sides of it: with an indent of 4, a gap of 2 and a
    // width of 16 the text starts 24 pixels in, whether or not an icon was drawn.
    RECT textRect{r.left + font->GetLeftIndent() + 2 * iconLeft + iconWidth, r.top, r.right, r.bottom};
    gdi::Font made(font->CreateFontFor(dc));
    gdi::Text(dc, text, textRect, font->GetFormat(), made.get(), paint::ColourOf(*font->GetFontC(), state));
}

LRESULT ZPanelFileIconLabelElement::OnLbuttonDclick(HWND host, WPARAM, LPARAM)
{
    // The stored path is what opens, not the caption; an empty one does nothing.
    if (*GetPath()) elementseam::OpenWithShell(host, GetPath());
    return 0;
}
