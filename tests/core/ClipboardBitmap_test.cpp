// A pasted bitmap is copied: the copy keeps its size and pixels after the clipboard has
// moved on and deleted its own handle.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/ClipboardBitmap.h"
#include "core/GdiScopes.h"

namespace {
constexpr COLORREF kLeft = RGB(200, 30, 40);
constexpr COLORREF kRight = RGB(20, 90, 210);

// 30 x 20, its left half in one colour and its right half in another.
HBITMAP TwoColours()
{
    gdi::ClientDC screen(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 30, 20);
    gdi::MemoryDC mem(screen);
    gdi::SelectScope select(mem, bmp);
    RECT left{0, 0, 15, 20}, right{15, 0, 30, 20};
    gdi::Brush a = gdi::SolidBrush(kLeft), b = gdi::SolidBrush(kRight);
    FillRect(mem, &left, a.get());
    FillRect(mem, &right, b.get());
    return bmp;
}

COLORREF PixelOf(HBITMAP bmp, int x, int y)
{
    gdi::ClientDC screen(nullptr);
    gdi::MemoryDC mem(screen);
    gdi::SelectScope select(mem, bmp);
    return GetPixel(mem, x, y);
}

bool Put(HBITMAP bmp)
{
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    bool ok = SetClipboardData(CF_BITMAP, bmp) != nullptr;
    CloseClipboard();
    return ok;
}

void Clear()
{
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}
}  // namespace

TEST(ClipboardBitmap, CopyKeepsSizeAndPixels)
{
    gdi::Bitmap original(TwoColours());
    gdi::Bitmap copy(clip::CopyBitmap(original.get()));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), original.get());
    BITMAP info{};
    ASSERT_TRUE(GetObjectA(copy.get(), sizeof info, &info));
    EXPECT_EQ(info.bmWidth, 30);
    EXPECT_EQ(info.bmHeight, 20);
    EXPECT_EQ(PixelOf(copy.get(), 2, 10), kLeft);
    EXPECT_EQ(PixelOf(copy.get(), 27, 10), kRight);
    EXPECT_EQ(clip::CopyBitmap(nullptr), nullptr);
}

TEST(ClipboardBitmap, PastedCopyOutlivesTheNextClipboardChange)
{
    HBITMAP onClipboard = TwoColours();
    ASSERT_TRUE(Put(onClipboard));  // the clipboard owns it from here
    gdi::Bitmap pasted(clip::PasteBitmapCopy(nullptr));
    ASSERT_TRUE(pasted) << "another program changed the clipboard meanwhile?";
    EXPECT_NE(pasted.get(), onClipboard);

    Clear();  // the clipboard deletes the handle it held
    BITMAP info{};
    EXPECT_FALSE(GetObjectA(onClipboard, sizeof info, &info)) << "the clipboard's handle is gone";
    ASSERT_TRUE(GetObjectA(pasted.get(), sizeof info, &info)) << "the copy is not";
    EXPECT_EQ(info.bmWidth, 30);
    EXPECT_EQ(PixelOf(pasted.get(), 2, 10), kLeft);
    EXPECT_EQ(PixelOf(pasted.get(), 27, 10), kRight);

    EXPECT_EQ(clip::PasteBitmapCopy(nullptr), nullptr) << "no bitmap on the clipboard";
}
