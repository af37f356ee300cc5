// The GDI scopes give back what they took: objects deleted, old objects selected back
// before the new ones go, DC states restored, window and memory DCs released.
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>

#include "Pixels.h"
#include "TestCanvas.h"
#include "TestWindows.h"
#include "core/GdiScopes.h"

namespace {
// Lets GDI wrappers go out of scope and then inspects the raw handles and DC state they leave
// behind. Handles are copied out inside an inner block and tested after it, when the destructors
// have run. This relies on GetObjectType returning 0 for a handle that no longer names an object.
// Pixels drawn through the window and buffer wrappers show that they reach the intended surface.
bool Alive(HGDIOBJ h) { return GetObjectType(h) != 0; }
}  // namespace

TEST(GdiScopes, OwnedDeletesAtScopeEndUnlessReleasedAndMovesOwnership)
{
    // Declared outside the block so the handles can still be examined once their owners are gone.
    HBRUSH kept = nullptr;
    HPEN moved = nullptr;
    HBRUSH dropped = nullptr;
    HBRUSH replaced = nullptr;
    {
        gdi::Brush a = gdi::SolidBrush(RGB(1, 2, 3));
        dropped = a.get();
        gdi::Brush b = gdi::SolidBrush(RGB(4, 5, 6));
        kept = b.release();
        EXPECT_FALSE(b);
        gdi::Pen p = gdi::SolidPen(RGB(7, 8, 9), 2);
        moved = p.get();
        gdi::Pen q = std::move(p);
        EXPECT_FALSE(p);
        EXPECT_EQ(q.get(), moved);
        gdi::Brush r = gdi::SolidBrush(RGB(1, 1, 1));
        replaced = r.get();
        // reset takes over a raw handle. The temporary must release it first, or its own
        // destructor would delete the brush that r now holds.
        r.reset(gdi::SolidBrush(RGB(2, 2, 2)).release());
        EXPECT_FALSE(Alive(replaced)) << "reset deletes the object it held";
        EXPECT_TRUE(Alive(dropped));
        EXPECT_TRUE(Alive(moved));
    }
    EXPECT_FALSE(Alive(dropped));
    EXPECT_FALSE(Alive(moved)) << "deleted once, by the owner it moved to";
    EXPECT_TRUE(Alive(kept)) << "released objects belong to the caller";
    // No wrapper owns this brush any more, so the test has to delete it.
    DeleteObject(kept);
    LOGPEN lp{};
    gdi::Pen wide = gdi::SolidPen(RGB(10, 20, 30), 3);
    GetObjectA(wide.get(), sizeof lp, &lp);
    // LOGPEN stores the width in a POINT, of which only x is used.
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));
}

TEST(GdiScopes, SelectionsAreUndoneBeforeTheirObjectsGo)
{
    TestCanvas canvas(10, 10);
    HDC dc = canvas.dc();
    HGDIOBJ originalPen = GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ originalBrush = GetCurrentObject(dc, OBJ_BRUSH);
    HPEN made = nullptr;
    {
        // Holds both the new pen and its selection. At the closing brace the scopes unwind in
        // reverse order: the stock brush, the empty selection, then this pen.
        gdi::SelectNew<HPEN> pen(dc, gdi::SolidPen(RGB(255, 0, 0)));
        made = pen.get();
        EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), made);
        gdi::SelectScope nothing(dc, nullptr);  // an absent brush selects nothing
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), originalBrush);
        gdi::SelectScope stock(dc, GetStockObject(NULL_BRUSH));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(NULL_BRUSH));
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), originalPen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), originalBrush);
    // Windows refuses to delete a pen that is still selected; Wine defers it to the
    // deselection instead, so the order itself does not show here, only the outcome.
    EXPECT_FALSE(Alive(made));
}

TEST(GdiScopes, SavedDCRestoresModesColoursAndObjects)
{
    TestCanvas canvas(10, 10);
    HDC dc = canvas.dc();
    // The mode, colour and font set here all differ from those chosen inside the scope, so each
    // one needs a real restore.
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, RGB(1, 2, 3));
    HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    {
        gdi::SavedDC saved(dc);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(9, 9, 9));
        SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    }
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
}

TEST(GdiScopes, MemoryDCAndBackBufferAreDeletedAndCopyOnRequest)
{
    TestCanvas target(40, 20, RGB(255, 255, 255));
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HDC bufferDC = nullptr;
    {
        gdi::MemoryDC m(target.dc());
        memory = m.get();
        EXPECT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));

        gdi::BackBuffer buffer(target.dc(), 30, 10);
        // Everything below draws into or reads from the buffer, so the test stops here if it could
        // not be made.
        ASSERT_TRUE(buffer);
        bufferDC = buffer.get();
        bitmap = buffer.bitmap();
        EXPECT_EQ(GetCurrentObject(buffer, OBJ_BITMAP), bitmap);
        BITMAP bm{};
        GetObjectA(bitmap, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 30);
        EXPECT_EQ(bm.bmHeight, 10);
        EXPECT_EQ(buffer.width(), 30);
        EXPECT_EQ(buffer.height(), 10);

        RECT all{0, 0, 30, 10};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(buffer, &all, red);
        DeleteObject(red);
        EXPECT_TRUE(AreaColour(target.dc(), target.bounds(), RGB(255, 255, 255)))
            << "off screen until copied";
        // Copies into columns 5 to 9 and rows 2 to 5 of the target only.
        buffer.BlitTo(target.dc(), RECT{5, 2, 10, 6});
        EXPECT_TRUE(AreaColour(target.dc(), RECT{5, 2, 10, 6}, RGB(255, 0, 0)));
        EXPECT_TRUE(AreaColour(target.dc(), RECT{10, 0, 40, 20}, RGB(255, 255, 255)))
            << "only the part asked for";
        // Given a point, the whole 30 x 10 buffer is copied there and ends exactly at the target's
        // corner, (40,20).
        buffer.BlitTo(target.dc(), 10, 10);
        EXPECT_TRUE(AreaColour(target.dc(), RECT{10, 10, 40, 20}, RGB(255, 0, 0)));
    }
    // Both wrappers have gone out of scope, so neither the DCs nor the bitmap may still exist.
    EXPECT_EQ(GetObjectType(memory), 0u);
    EXPECT_EQ(GetObjectType(bufferDC), 0u);
    EXPECT_FALSE(Alive(bitmap));
}

TEST(GdiScopes, WindowDCsDrawIntoTheWindowAndPaintScopeCoversTheUpdate)
{
    TestHost host(100, 60);
    HWND h = host.hwnd();
    {
        gdi::ClientDC dc(h);
        ASSERT_NE(dc.get(), nullptr);
        EXPECT_EQ(WindowFromDC(dc), h);
        SetPixel(dc, 3, 3, RGB(0, 0, 255));
    }
    {
        gdi::ClientDC dc(h);
        // A second DC reads back what the first one drew, which shows that the pixel went to the
        // window itself.
        EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 255));
    }
    {
        gdi::WindowDC dc(h);
        EXPECT_EQ(WindowFromDC(dc), h);
    }
    // A null window stands for the whole screen, so the DC reports the screen's width.
    gdi::ClientDC screen(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetSystemMetrics(SM_CXSCREEN));

    // A paint through the scope: its area is what was invalidated, and it validates.
    ValidateRect(h, nullptr);
    RECT dirty{10, 10, 30, 20};
    InvalidateRect(h, &dirty, FALSE);
    // Copied out of the scope because the paint has ended by the time it is compared.
    RECT painted{};
    {
        gdi::PaintScope paint(h);
        painted = paint.area();
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(paint, &painted, green);
        DeleteObject(green);
    }
    EXPECT_TRUE(EqualRect(&painted, &dirty));
    // GetUpdateRect returns zero when nothing is left to paint. An area left invalid would keep
    // bringing WM_PAINT back.
    EXPECT_FALSE(GetUpdateRect(h, nullptr, FALSE));
    gdi::ClientDC dc(h);
    EXPECT_EQ(GetPixel(dc, 15, 15), RGB(0, 255, 0));
}
