/*
 * Runs an in-place text editor as a pair of windows, an outer frame and a rich edit inside it.
 * Creating the frame creates the rich edit, and sizing the frame sizes it. Open places, fills and
 * focuses the pair; Text and Font then read back what was typed and its style. Losing the focus
 * ends the session through FocusLost, which shares the drawing_bl flag and the layer with the
 * chart. The windows themselves stay alive between sessions.
 */
#include "GraphPlotEdit.h"

#include <richedit.h>

#include <vector>

#include "ZGdiScopes.h"
#include "ZSjisText.h"
#include "model/GraphStyle.h"

namespace {

// COLORREF stores blue in the high byte, so 0xFF0000 is pure blue.
constexpr COLORREF kFrameColour = 0xFF0000;
constexpr COLORREF kEditBackground = 0xF3F3F3;
constexpr DWORD kRichStyle = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_MULTILINE;

void LoadRichEdit()
{
    // Loading the library registers the "RichEdit20A" window class, so this must run before the
    // control is created. The static loads it once, and it is never freed because live controls
    // need its code.
    static HMODULE module = LoadLibraryA("riched20.dll");
    (void)module;
}

}  // namespace

GraphPlotEditInCanpus::GraphPlotEditInCanpus(GraphPlotEdit* owner)
    : ZEditInCanpus(const_cast<char*>(""), 0, 0, 0, 0), owner(owner)
{
}

void GraphPlotEditInCanpus::Show(HWND parent, int id)
{
    LoadRichEdit();
    CreateNative(WS_EX_CLIENTEDGE, "RichEdit20A", "", kRichStyle, parent, id);
    if (HWND h = GetHWND()) {
        // A rich edit sends no EN_CHANGE until asked; the bit is added to the current mask so
        // other events stay enabled.
        const LRESULT mask = SendMessageA(h, EM_GETEVENTMASK, 0, 0);
        SendMessageA(h, EM_SETEVENTMASK, 0, mask | ENM_CHANGE);
    }
}

LRESULT GraphPlotEditInCanpus::ZControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Focus messages still reach the native control, which needs them for its caret. For keys and
    // characters a handler result of 0 swallows the message.
    switch (msg) {
    case WM_SETFOCUS: OnSetFocus(hwnd, wParam, lParam); break;
    case WM_KILLFOCUS: OnKillFocus(hwnd, wParam, lParam); break;
    case WM_KEYDOWN: return OnKeyDown(hwnd, wParam, lParam) ? CallNative(hwnd, msg, wParam, lParam) : 0;
    case WM_CHAR: return ZEditInCanpus::OnChar(hwnd, wParam, lParam) ? CallNative(hwnd, msg, wParam, lParam) : 0;
    default: break;
    }
    return CallNative(hwnd, msg, wParam, lParam);
}

LRESULT GraphPlotEditInCanpus::OnKillFocus(HWND, WPARAM wParam, LPARAM)
{
    if (owner) owner->FocusLost(reinterpret_cast<HWND>(wParam));
    return 0;
}

GraphPlotEdit::GraphPlotEdit(GraphStyle* style, GraphDrawLayer* layer)
    : ZControl(const_cast<char*>(""), 0, 0, 0, 0),
      inner(std::make_unique<GraphPlotEditInCanpus>(this)),
      style(style),
      layer(layer)
{
    inner->graph_style = style;
    GetBackGroundC()->SetDefCr(kFrameColour);
    GetPenC()->SetDefCr(kFrameColour);
}

GraphPlotEdit::~GraphPlotEdit()
{
    if (inner && inner->GetHWND()) DestroyWindow(inner->GetHWND());
}

void GraphPlotEdit::Show(HWND parent, int id)
{
    SetHWND(CreateZControlWindow("GraphPlotEdit", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, GetLeft(),
                                 GetTop(), GetWidth(), GetHeight(), parent, static_cast<UINT_PTR>(id),
                                 GetModuleHandleA(nullptr), this, 0));
}

void GraphPlotEdit::Draw(HDC dc, RECT* rect)
{
    gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(GetPenC()->GetDefCr()));
    // The rectangle's right and bottom are exclusive, hence the - 1: a 250 by 100 area is framed
    // from (0, 0) to (249, 99). The fifth point closes the outline.
    const POINT frame[] = {{rect->left, rect->top},
                           {rect->left, rect->bottom - 1},
                           {rect->right - 1, rect->bottom - 1},
                           {rect->right - 1, rect->top},
                           {rect->left, rect->top}};
    Polyline(dc, frame, 5);
}

LRESULT GraphPlotEdit::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = ZControl::OnCreate(hwnd, wParam, lParam);
    inner->Show(hwnd, kPlotEditChildId);
    if (inner->GetHWND()) SendMessageA(inner->GetHWND(), EM_SETBKGNDCOLOR, 0, kEditBackground);
    return r;
}

LRESULT GraphPlotEdit::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    const LRESULT r = ZControl::OnSize(hwnd, wParam, lParam);
    RECT client;
    GetClientRect(hwnd, &client);
    // A 250 by 100 client area gives a 254 by 104 control at (-2, -2); the parent clips what
    // sticks out.
    if (inner->GetHWND()) MoveWindow(inner->GetHWND(), -2, -2, client.right + 4, client.bottom + 4, TRUE);
    return r;
}

LRESULT GraphPlotEdit::OnKeyDown(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    SendMessageA(GetParent(hwnd), WM_KEYDOWN, wParam, lParam);
    return 0;
}

void GraphPlotEdit::Open(int x, int y, const char* text, COLORREF colour, int size, const char* face)
{
    Move(x, y, kPlotEditWidth, kPlotEditHeight, 1);
    HWND edit = inner->GetHWND();
    if (!edit) return;
    Fontable* font = inner->GetFontable();
    // A size of 0 or less, or a null or empty face, keeps the font setting of the previous
    // session.
    if (size > 0) font->SetFontSize(size);
    if (face && *face) font->SetFontMenu(face);
    textColour = colour;
    SetWindowTextA(edit, text ? text : "");
    SetFocus(edit);
    inner->Fontinitialize();
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    format.crTextColor = colour;
    // SCF_ALL formats the text already in the control, so the text is set first.
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    const int end = GetWindowTextLengthA(edit);
    SendMessageA(edit, EM_SETSEL, end, end);
}

std::string GraphPlotEdit::Text()
{
    HWND edit = inner->GetHWND();
    if (!edit) return {};
    // The rich edit counts characters, not bytes: a Shift-JIS character takes two.
    std::vector<char> buffer(2 * GetWindowTextLengthA(edit) + 2, '\0');
    // A length of 3 gives 8 bytes, room for three two-byte characters and the terminator.
    GetWindowTextA(edit, buffer.data(), static_cast<int>(buffer.size()));
    std::string text(buffer.data());
    text.resize(sjis::FitLen(text.c_str(), text.size(), kDrawTextSize - 1));
    return text;
}

PlotTextFont GraphPlotEdit::Font()
{
    const Fontable* font = inner->GetFontable();
    // The colour is the one last given to Open, not read from the control.
    return {textColour, font->GetFontSize(), font->GetFontMenu()};
}

void GraphPlotEdit::Clear()
{
    if (inner->GetHWND()) SetWindowTextA(inner->GetHWND(), "");
}

void GraphPlotEdit::FocusLost(HWND to)
{
    HWND plot = GetHWND() ? GetParent(GetHWND()) : nullptr;
    // `to` is null when another application takes the focus, which also counts as leaving the
    // plot. When the plot takes it, drawing_bl and the text survive for its click.
    if (style && style->drawing_bl && to != plot) {
        style->drawing_bl = 0;
        if (layer) layer->CancelText();
    }
    // Zero size hides the editor in both cases; the next Open restores its size.
    Move(0, 0, 0, 0, 1);
}
