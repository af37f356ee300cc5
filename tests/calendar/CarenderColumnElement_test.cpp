// The weekday header cells: the bounded text setter, the reset, and drawing with the
// drawing objects the header lends.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CarenderColumnElement.h"
#include "TestCanvas.h"

// Header texts are copied within the 32-byte field, cut between whole characters: an
// overlong text used to run over the cell's colour and rectangle.
TEST(CarenderColumnElement, TheTextIsCutToItsFieldOnACharacterBoundary)
{
    CarenderColumnElement cell;
    cell.SetStr("x日曜日月曜日火曜日水曜日木曜日金曜日");  // 1 + 36 bytes
    EXPECT_EQ(std::string(cell.GetStr()), "x日曜日月曜日火曜日水曜日木曜日") << "1 + 15 characters";
    EXPECT_EQ(cell.GetDefFColor(), 0x202020u) << "the colour after the text is untouched";
    EXPECT_EQ(cell.GetLeft(), 0);
    cell.SetStr(nullptr);
    EXPECT_STREQ(cell.GetStr(), "");
}

TEST(CarenderColumnElement, InitializeRestoresTheDefaults)
{
    CarenderColumnList list;
    CarenderColumnElement* a = list.CreateElm();
    CarenderColumnElement* b = list.CreateElm();
    EXPECT_EQ(list.GetColumn(2), b);
    EXPECT_EQ(list.GetColumn(3), nullptr);
    b->SetStr("土");
    b->SetDefFColor(0xFF7F7F);
    b->SetWidth(28);
    b->initialize();
    EXPECT_STREQ(b->GetStr(), "");
    EXPECT_EQ(b->GetDefFColor(), 0x202020u);
    EXPECT_EQ(b->GetWidth(), 0);
    EXPECT_EQ(b->GetPrevElement(), nullptr);
    EXPECT_EQ(a->GetNextElement(), b) << "the list's own link is not the cell's business";
}

TEST(CarenderColumnElement, DrawsWithTheLentBrushPenAndFontInItsColour)
{
    TestCanvas canvas(40, 24, RGB(1, 2, 3));
    CarenderColumnElement cell;
    cell.SetStr("日");
    cell.SetDefFColor(RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    HFONT font = CreateFontA(-20, 0, 0, 0, 700, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "メイリオ");
    RECT box{0, 0, 40, 24};
    cell.DrawElm(canvas.dc(), &box, pen, brush, font, 99, DT_VCENTER, DT_CENTER);
    EXPECT_EQ(canvas.At(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(5, 23), RGB(0, 0, 255)) << "bottom edge";
    EXPECT_EQ(canvas.At(39, 5), RGB(0, 0, 255)) << "right edge";
    EXPECT_EQ(canvas.At(0, 10), RGB(0, 255, 0)) << "no left edge";
    int red = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            red += canvas.At(x, y) == RGB(255, 0, 0);
    EXPECT_GT(red, 5) << "the text in the cell's colour";
    DeleteObject(font);
    DeleteObject(pen);
    DeleteObject(brush);
}
