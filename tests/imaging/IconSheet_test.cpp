// Every icon of the library at every size, drawn as Windows loads it onto one sheet that a
// person can look over: icon-sheet.png in the build folder (the parent of bin). Also the
// loading pop-ups' animated picture beside the programs.
#include <gtest/gtest.h>
#include <windows.h>
#include <objidl.h>  // left out by WIN32_LEAN_AND_MEAN, needed by GDI+
#include <gdiplus.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "IconBank.h"
#include "IconChecks.h"
#include "Png.h"
#include "ZSharedObjects.h"

namespace {

const int kSheetWidth = 1500;
const COLORREF kPaper = RGB(255, 255, 255);
const COLORREF kDarkCell = RGB(0x40, 0x40, 0x40);

// One labelled cell of the sheet. icons and sizes run in parallel: Place takes sizes[i] for
// icons[i], so both need the same length.
struct Entry {
    std::string label;
    std::vector<HICON> icons;  // one per size
    std::vector<int> sizes;
    bool dark;  // light and white pictures are shown on a dark cell
};

std::vector<Entry> SharedIconEntries()
{
    struct Item {
        const char* name;
        HICON icon;
        int id;
        int size;
    };
    // Each row of ZFC_SHARED_ICONS becomes one initializer: the getter's name as text, the handle
    // it returns when called here, the group id and the size.
    std::vector<Item> items = {
#define ZFC_SHEET_ITEM(getter, id, size) {#getter, getter(), id, size},
        ZFC_SHARED_ICONS(ZFC_SHEET_ITEM)
#undef ZFC_SHEET_ITEM
    };
    HMODULE zfc = ZfcModuleHandle();
    for (int id : {224, 251, 252})
        items.push_back({"(control icon)", static_cast<HICON>(LoadImageA(zfc, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0)), id, 16});
    items.push_back({"(drag cursor)", static_cast<HICON>(LoadImageA(zfc, MAKEINTRESOURCEA(306), IMAGE_CURSOR, 24, 24, 0)), 306, 24});
    std::vector<Entry> entries;
    // One pass per size groups the sheet by size and keeps the list's order within it, which puts
    // the control icons and the cursor last. An item whose size is not listed here would be left
    // off the sheet without a failure.
    for (int size : {16, 24, 32, 48, 64})
        for (const Item& it : items)
            if (it.size == size)
                entries.push_back({std::string(it.name) + " " + std::to_string(it.id), {it.icon}, {size}, false});
    return entries;
}

std::vector<Entry> BankEntries()
{
    IconBank& bank = IconBank::Instance();
    std::vector<Entry> entries;
// Builds the four member names of a row by token pasting, so a row X needs X16Icon, X24Icon,
// X32Icon and X48Icon in the bank. The row's name also picks the ground: one containing Light or
// White gets the dark cell.
#define ZFC_SHEET_ROW(row, id)                                                                  \
    entries.push_back({#row " " #id,                                                            \
                       {bank.row##16Icon, bank.row##24Icon, bank.row##32Icon, bank.row##48Icon}, \
                       {16, 24, 32, 48},                                                         \
                       std::string(#row).find("Light") != std::string::npos ||                   \
                           std::string(#row).find("White") != std::string::npos});
    ZFC_ICONBANK_ROWS(ZFC_SHEET_ROW)
#undef ZFC_SHEET_ROW
    return entries;
}

// Lays out entries in columns; each cell as high as its tallest icon. Returns the height
// used, and the number of icons that drew nothing.
class Sheet {
public:
    Sheet(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down, so row j starts at bits_[j * width_]. Count
        // and Save both rely on this.
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        dc_ = CreateCompatibleDC(nullptr);
        bmp_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        old_ = SelectObject(dc_, bmp_);
        Fill(RECT{0, 0, width, height}, kPaper);
        SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc_, TRANSPARENT);
    }
    ~Sheet()
    {
        // A bitmap still selected into a device context cannot be deleted, so the original one
        // goes back first.
        SelectObject(dc_, old_);
        DeleteObject(bmp_);
        DeleteDC(dc_);
    }

    void Title(const char* text)
    {
        y_ += 10;
        TextOutA(dc_, 8, y_, text, lstrlenA(text));
        y_ += 24;
    }

    // Returns the entries whose icons drew nothing.
    std::vector<std::string> Place(const std::vector<Entry>& entries, int columns)
    {
        std::vector<std::string> blank;
        // With a 1500 px sheet, 5 columns are 300 px wide and 3 columns 500 px. A bank entry's
        // icons take 16+24+32+48 plus four gaps of 8, 152 px, and the label gets the rest.
        const int cellWidth = width_ / columns;
        int rowHeight = 0;
        for (size_t n = 0; n < entries.size(); ++n) {
            const Entry& e = entries[n];
            int column = static_cast<int>(n % columns);
            // A new row starts below the tallest cell of the one before. The test on n keeps the
            // first entry from counting as a row change.
            if (column == 0 && n) {
                y_ += rowHeight;
                rowHeight = 0;
            }
            int tallest = 0;
            for (int s : e.sizes) tallest = std::max(tallest, s);
            const int cellHeight = std::max(tallest + 10, 22);
            rowHeight = std::max(rowHeight, cellHeight);
            int x = column * cellWidth + 6;
            for (size_t i = 0; i < e.icons.size(); ++i) {
                const int s = e.sizes[i];
                // The cell reaches 2 px beyond the icon's square on each side, so the square Count
                // examines is wholly cell colour before drawing.
                RECT cell{x - 2, y_ + 3, x + s + 2, y_ + 7 + s};
                Fill(cell, e.dark ? kDarkCell : RGB(0xF0, 0xF0, 0xF0));
                const uint32_t before = Count(x, y_ + 5, s, e.dark ? kDarkCell : RGB(0xF0, 0xF0, 0xF0));
                DrawIconEx(dc_, x, y_ + 5, e.icons[i], s, s, 0, nullptr, DI_NORMAL);
                // An unchanged count means no pixel in the square lost the cell colour. A null
                // handle ends up here too, as does a picture painted entirely in the cell colour,
                // which is why light pictures need the dark ground.
                if (Count(x, y_ + 5, s, e.dark ? kDarkCell : RGB(0xF0, 0xF0, 0xF0)) == before)
                    blank.push_back(e.label + " @" + std::to_string(s));
                x += s + 8;
            }
            // Centres the label on the tallest icon, taking the text as 13 px high: beside a 48 px
            // icon it starts (48 - 13) / 2 = 17 px below the icon's top.
            TextOutA(dc_, x + 2, y_ + 5 + (tallest - 13) / 2, e.label.c_str(), static_cast<int>(e.label.size()));
        }
        // The loop adds a row's height only when the next row begins, so the last row is added
        // here. With no entries this adds 0.
        y_ += rowHeight;
        return blank;
    }

    int Used() const { return y_ + 10; }

    bool Save(const wchar_t* path, int height)
    {
        // Pending GDI drawing must reach bits_ before the pixels are read. Only the top `height`
        // rows are saved, which cuts off the unused part of the bitmap.
        GdiFlush();
        return SavePng(path, bits_, width_, height);
    }

private:
    void Fill(RECT r, COLORREF c)
    {
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc_, &r, b);
        DeleteObject(b);
    }
    // Pixels of the square that still show the cell colour.
    uint32_t Count(int x, int y, int s, COLORREF c)
    {
        GdiFlush();
        // A COLORREF holds red in its low byte while the bitmap's pixels hold blue there, so the
        // channels are reordered before comparing. The pixel's top byte carries no colour and is
        // masked off.
        const uint32_t want = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        uint32_t n = 0;
        for (int j = y; j < y + s; ++j)
            for (int i = x; i < x + s; ++i) n += (bits_[j * width_ + i] & 0xFFFFFF) == want;
        return n;
    }

    int width_;
    int height_;
    int y_ = 0;
    HDC dc_;
    HBITMAP bmp_;
    HGDIOBJ old_;
    uint32_t* bits_ = nullptr;
};

}  // namespace

TEST(IconSheet, EveryIconDrawsAndTheSheetIsWritten)
{
    // Declared first so that it is destroyed last, after the Gdiplus::Bitmap below.
    GdiPlusSession gdiplus;
    Sheet sheet(kSheetWidth, 5000);
    sheet.Title("ZFC single-size icons: getter, icon group (16, 24, 32, 48, 64 px; the three control icons and the drag cursor last in their size)");
    std::vector<std::string> blank = sheet.Place(SharedIconEntries(), 5);
    sheet.Title("IconBank: row and group at 16, 24, 32 and 48 px (Light and White rows on a dark ground)");
    std::vector<std::string> blankBank = sheet.Place(BankEntries(), 3);
    blank.insert(blank.end(), blankBank.begin(), blankBank.end());
    // These failures do not stop the test, so the sheet is still written and the blank cells can
    // be looked at.
    for (const std::string& b : blank) ADD_FAILURE() << "draws nothing: " << b;

    const wchar_t* path = L"..\\icon-sheet.png";
    // Removes the sheet of an earlier run, so that the read-back below cannot succeed on an old
    // file.
    DeleteFileW(path);
    // The bitmap is 5000 rows high; if more icons push the layout past that, raise both numbers
    // together.
    ASSERT_LT(sheet.Used(), 5000);
    ASSERT_TRUE(sheet.Save(path, sheet.Used()));
    Gdiplus::Bitmap back(path);
    ASSERT_EQ(back.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(back.GetWidth(), static_cast<UINT>(kSheetWidth));
    EXPECT_EQ(back.GetHeight(), static_cast<UINT>(sheet.Used()));
}

TEST(WaitPicture, IsAnAnimatedGifBesideThePrograms)
{
    GdiPlusSession gdiplus;
    Gdiplus::Bitmap wait(L"wait.gif");
    ASSERT_EQ(wait.GetLastStatus(), Gdiplus::Ok) << "wait.gif missing from the program folder";
    GUID format;
    wait.GetRawFormat(&format);
    EXPECT_EQ(format, Gdiplus::ImageFormatGIF);
    EXPECT_EQ(wait.GetWidth(), 32u);
    EXPECT_EQ(wait.GetHeight(), 32u);
    const UINT frames = wait.GetFrameCount(&Gdiplus::FrameDimensionTime);
    EXPECT_GT(frames, 1u);
    // Stepping frame by frame, as the pop-up does, shows a turning picture.
    std::vector<Gdiplus::ARGB> firstPixels;
    for (UINT f = 0; f < frames; ++f) {
        ASSERT_EQ(wait.SelectActiveFrame(&Gdiplus::FrameDimensionTime, f), Gdiplus::Ok);
        Gdiplus::Color c;
        wait.GetPixel(16, 4, &c);
        firstPixels.push_back(c.GetValue());
    }
    bool changes = false;
    // Frame 0 is the reference, so one differing frame is enough. If there are no frames the loop
    // does not run and firstPixels[0] is not touched.
    for (Gdiplus::ARGB p : firstPixels) changes |= p != firstPixels[0];
    EXPECT_TRUE(changes) << "every frame looks the same at the top dot";
}
