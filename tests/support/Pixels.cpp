#include "Pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GdiScopes.h"

namespace {
COLORREF FromRgb(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

std::string Hex(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return std::string("RGB ") + text;
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

bool OfAnotherProcess(HWND hwnd)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid != GetCurrentProcessId();
}

// A window of another process is painted there at once only while its thread answers:
// the update sends WM_PAINT and waits without limit, so a program that stops answering
// would hold the test until CTest ends it, with nothing said. Otherwise its picture is
// taken as it stands and the test's own wait fails in its time.
bool Answers(HWND hwnd)
{
    DWORD_PTR result = 0;
    return !OfAnotherProcess(hwnd) ||
           SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
}

void PaintPending(HWND hwnd)
{
    const UINT now = Answers(hwnd) ? RDW_UPDATENOW : 0;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | now | RDW_ALLCHILDREN);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Handles the test thread's messages for `ms`.
void PumpFor(DWORD ms)
{
    const DWORD start = GetTickCount();
    for (DWORD waited = 0; waited < ms; waited = GetTickCount() - start) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - waited, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

Pixels AsItStands(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    gdi::WindowDC dc(hwnd);
    return Capture(dc, RECT{0, 0, r.right - r.left, r.bottom - r.top});
}

bool Same(const Pixels& a, const Pixels& b) { return a.width == b.width && a.height == b.height && a.rgb == b.rgb; }
}  // namespace

COLORREF Pixels::At(int x, int y) const { return FromRgb(rgb[static_cast<size_t>(y) * width + x]); }

Pixels Capture(HDC dc, const RECT& area)
{
    Pixels out;
    out.width = area.right - area.left;
    out.height = area.bottom - area.top;
    if (out.width <= 0 || out.height <= 0) return Pixels{};
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = out.width;
    bi.bmiHeader.biHeight = -out.height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    gdi::MemoryDC mem(dc);
    gdi::Bitmap dib(CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    gdi::SelectScope select(mem, dib.get());
    BitBlt(mem, 0, 0, out.width, out.height, dc, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    out.rgb.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.rgb.size(); ++i)
        out.rgb[i] = p[i] & 0xFFFFFF;
    return out;
}

Pixels CaptureWindow(HWND hwnd)
{
    PaintPending(hwnd);
    if (!OfAnotherProcess(hwnd)) return AsItStands(hwnd);
    // Under Wine another program hands what it has painted to the display only when it
    // next waits for input: read at once, the repaint can show the paint before it, or
    // the parent's ground over a child not painted yet. So the window is read only after
    // that program has answered (it is through with what it was doing) and a moment more,
    // and again so, without asking for another repaint, until two reads agree; a window
    // that keeps changing is taken as it stands after six reads.
    Pixels shot;
    for (int i = 0; i < 6; ++i) {
        PumpFor(50);
        if (!Answers(hwnd)) break;
        PumpFor(50);
        Pixels again = AsItStands(hwnd);
        if (i > 0 && Same(again, shot)) return again;
        shot = std::move(again);
    }
    return shot.rgb.empty() ? AsItStands(hwnd) : shot;
}

Pixels CaptureChild(HWND child)
{
    HWND top = GetAncestor(child, GA_ROOT);
    const Pixels all = CaptureWindow(top);
    RECT t{}, r{};
    GetWindowRect(top, &t);
    GetWindowRect(child, &r);
    // The window may have grown since its picture was taken (a program placing its window
    // as it starts): only what the picture holds is read.
    const RECT held{t.left, t.top, t.left + all.width, t.top + all.height};
    IntersectRect(&r, &r, &held);
    Pixels p;
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            p.rgb.push_back(all.rgb[static_cast<size_t>(y + r.top - t.top) * all.width + (x + r.left - t.left)]);
    return p;
}

namespace {
double Luminance(uint32_t rgb)
{
    auto channel = [](uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
}  // namespace

double Contrast(COLORREF a, COLORREF b)
{
    auto rgb = [](COLORREF c) { return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c); };
    return Ratio(Luminance(rgb(a)), Luminance(rgb(b)));
}

double InkContrast(const Pixels& p, const RECT& area, int nth)
{
    std::map<uint32_t, int> counts;
    std::vector<uint32_t> inside;
    for (int y = std::max(0L, area.top); y < std::min<LONG>(p.height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<LONG>(p.width, area.right); ++x) {
            const uint32_t c = p.rgb[static_cast<size_t>(y) * p.width + x];
            ++counts[c];
            inside.push_back(c);
        }
    if (inside.empty()) return 1.0;
    uint32_t ground = inside.front();
    for (const auto& [colour, n] : counts)
        if (n > counts[ground]) ground = colour;
    const double g = Luminance(ground);
    std::vector<double> ratios;
    for (uint32_t c : inside) {
        ratios.push_back(Ratio(g, Luminance(c)));
    }
    std::sort(ratios.begin(), ratios.end(), std::greater<double>());
    return ratios[static_cast<size_t>(std::clamp(nth, 0, static_cast<int>(ratios.size()) - 1))];
}

int OffBackground(const Pixels& p)
{
    std::map<uint32_t, int> counts;
    for (uint32_t c : p.rgb) ++counts[c];
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    return static_cast<int>(p.rgb.size()) - most;
}

testing::AssertionResult AreaColour(HDC dc, const RECT& area, COLORREF colour, int tolerance)
{
    Pixels px = Capture(dc, area);
    if (px.rgb.empty()) return testing::AssertionFailure() << "the area is empty";
    int differ = 0;
    int firstX = 0, firstY = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x)
            if (!Near(px.At(x, y), colour, tolerance) && differ++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (differ == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel (" << area.left + firstX << ", " << area.top + firstY << ") is "
           << Hex(px.At(firstX, firstY)) << ", not " << Hex(colour) << " (tolerance " << tolerance
           << "); " << differ << " of " << px.rgb.size() << " pixels of the area differ";
}

testing::AssertionResult AreaColour(HWND hwnd, const RECT& area, COLORREF colour, int tolerance)
{
    PaintPending(hwnd);
    gdi::ClientDC dc(hwnd);
    return AreaColour(dc.get(), area, colour, tolerance);
}

testing::AssertionResult SamePixels(const Pixels& a, const Pixels& b)
{
    if (a.width != b.width || a.height != b.height)
        return testing::AssertionFailure() << "sizes " << a.width << "x" << a.height << " and " << b.width << "x"
                                           << b.height;
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y) && differ++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (!differ) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differ << " pixels differ, the first at (" << firstX << ", " << firstY
                                       << ")";
}
