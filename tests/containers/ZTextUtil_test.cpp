/*
 * Checks the free text helpers: splitting into rows, cutting and rewriting Shift-JIS text by
 * bytes, URL decoding, check flags set from names, font listing, label heights and the update
 * settings. Most tests run a table of inputs through a function and name the failing input in the
 * message. 表 and ソ recur because their second byte equals a backslash, which a scan byte by byte
 * would take for a character of its own. The font and label tests use the fonts installed on the
 * machine.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ZPanelControlElement.h"
#include "ZStringList.h"
#include "ZStringListX.h"
#include "ZTextUtil.h"

namespace {
// Puts a bar between pieces by position, so empty pieces stay visible: an empty one before "a"
// reads [|a]. A row without pieces and a row with one empty piece both read [].
std::string Pieces(ZStringListX& row)
{
    std::string s;
    for (int i = 1; i <= row.GetCount(); ++i) {
        if (i > 1) s += '|';
        s += row.GetIndexElement(i)->GetStr();
    }
    return "[" + s + "]";
}
}  // namespace

TEST(TextUtil, Splitting)
{
    struct Case {
        void (*split)(const char*, ZStringListX*);
        const char* text;
        const char* want;
    } cases[] = {
        {SeparateKanmaStringList, "a,,b,", "[a||b]"},
        {SeparateKanmaStringList, ",a", "[|a]"},
        {SeparateKanmaStringList, "", "[]"},
        {SeparateUnderBarStringList, "2024_01_表", "[2024|01|表]"},
        {SeparateSpaceStringList, "a  b", "[a||b]"},
        {SeparateRNStringList, "line1\r\n\r\nline3", "[line1||line3]"},
        {SeparateRNStringList, "ends\\\r\nnext\r\n", "[ends|next]"},
        // 表 and ソ end in the byte of '\': they keep it.
        {SeparateRNStringList, "表\r\nソ", "[表|ソ]"},
        {SeparateRNStringList, "a\rb\nc", "[a\rb\nc]"},
    };
    for (const Case& c : cases) {
        ZStringListX row;
        c.split(c.text, &row);
        EXPECT_EQ(Pieces(row), c.want) << c.text;
    }
    ZStringListX slash;
    // The number is the byte offset where splitting starts: 3 skips "../". An offset past the end,
    // as with 50 below, adds no pieces.
    SeparateSlashStringList(3, "../a/ソ/b", &slash);
    EXPECT_EQ(Pieces(slash), "[a|ソ|b]");
    ZStringListX beyond;
    SeparateSlashStringList(50, "a/b", &beyond);
    EXPECT_EQ(beyond.GetCount(), 0);
}

TEST(TextUtil, CharactersAndSubstrings)
{
    char out[64];
    EXPECT_EQ(SubString(out, "abcdef", 2, 3), 0);
    EXPECT_STREQ(out, "cde");
    // A length of 7 exceeds the 6 bytes of the whole text and is refused. Below, 3 bytes from
    // position 5 merely run past the end, so the one byte left is returned.
    EXPECT_EQ(SubString(out, "abcdef", 2, 7), -1);
    EXPECT_EQ(SubString(out, "abcdef", 5, 3), 0);
    EXPECT_STREQ(out, "f");
    EXPECT_EQ(SubString(out, "abcdef", 9, 3), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(SubString(out, "abcdef", -1, 3), -1);

    // Positions and lengths count bytes; the piece holds the whole characters inside
    // them, never one byte of 表 (95 5C) or ソ (83 5C).
    struct Piece {
        const char* text;
        int pos, len;
        const char* want;
    } pieces[] = {
        {"表ソ", 0, 3, "表"},
        {"表ソ", 1, 3, "ソ"},
        {"表ソ", 2, 2, "ソ"},
        {"表ソ", 1, 2, ""},
        {"ab表", 1, 2, "b"},
        {"ab表", 2, 2, "表"},
        {"ｱｲｳ", 1, 1, "ｲ"},
        {"2024年01月", 4, 2, "年"},
    };
    // For example, 3 bytes from position 1 of 表ソ are 5C 83 5C. The first is the second half of 表
    // and is dropped, which leaves ソ.
    for (const Piece& p : pieces) {
        EXPECT_EQ(SubString(out, p.text, p.pos, p.len), 0) << p.text << " " << p.pos << " " << p.len;
        EXPECT_STREQ(out, p.want) << p.text << " " << p.pos << " " << p.len;
    }

    struct Case {
        const char* in;
        const char* want;
    } zeros[] = {{"000120", "120"}, {"000", ""}, {"0", ""}, {"102", "102"}};
    // Only leading zeros go, even if nothing is left: "000" becomes empty, while the zero inside
    // "102" stays.
    for (const Case& c : zeros) {
        ConvertTCHARDeleteZero(c.in, out);
        EXPECT_STREQ(out, c.want) << c.in;
    }
    ConvertTCHARDeleteCaractor("2024-01-05", out, '-');
    EXPECT_STREQ(out, "20240105");
    // The two separate backslashes go, but the equal bytes that end 表 and ソ must stay, or the
    // characters would break.
    ConvertTCHARDeleteCaractor("表\\ソ\\", out, '\\');
    EXPECT_STREQ(out, "表ソ");
    ConvertTCHARReplaceCaractor("a,b,c", out, ',', '/');
    EXPECT_STREQ(out, "a/b/c");
    ConvertTCHARReplaceCaractor("C:\\表\\x", out, '\\', '/');
    EXPECT_STREQ(out, "C:/表/x");
    ConvYENtoSlash("C:\\データ\\表.csv", out);
    EXPECT_STREQ(out, "C:/データ/表.csv");
    ConvSlashtoYEN("a/ソ/b", out);
    EXPECT_STREQ(out, "a\\ソ\\b");
}

TEST(TextUtil, UrlDecoding)
{
    struct Case {
        const wchar_t* in;
        const wchar_t* want;
        // Counts wide characters with the ending null, so "a b" gives 4. The emoji is a surrogate
        // pair and counts as two.
        int count;
    } cases[] = {
        {L"a%20b", L"a b", 4}, {L"%E3%81%82", L"あ", 2}, {L"100%", L"100%", 5},
        {L"", L"", 1},          {L"%E3%81%82x", L"あx", 3},
        // An escape that is not two hex digits is kept as written, and what follows it
        // is read as it stands; every other character stands for itself.
        {L"%4", L"%4", 3},      {L"x%4g", L"x%4g", 5},    {L"%4z%41", L"%4zA", 5},
        {L"%zz", L"%zz", 4},    {L"%%41", L"%A", 3},      {L"あ%41", L"あA", 3},
        {L"\xD83D\xDE00!", L"\xD83D\xDE00!", 4},
    };
    for (const Case& c : cases) {
        // With no output buffer the call only returns the count, so a caller can size the buffer
        // first.
        EXPECT_EQ(UrlDecode(c.in, nullptr), c.count) << c.in;
        wchar_t out[16];
        // The filler makes an extra write visible: the element just after the ending null must
        // still be '#'.
        std::wmemset(out, L'#', 16);
        EXPECT_EQ(UrlDecode(c.in, out), c.count);
        EXPECT_STREQ(out, c.want);
        EXPECT_EQ(out[c.count], L'#') << "wrote past the count";
    }
}

TEST(TextUtil, CheckFlagsFromNames)
{
    ZStringList list;
    ZStringCheckElement* a = list.CreateCheckElm("a", 0);
    ZStringCheckElement* b = list.CreateCheckElm("b", 1);
    ZStringCheckElement* c = list.CreateCheckElm("c", 0);
    ZStringCheckElement* hyou = list.CreateCheckElm("表", 0);
    // The names replace the earlier flags: b was checked and is cleared because it is not named,
    // and "none" matches no element and is ignored.
    RecyncCheckStringList(&list, "a,c,none");
    EXPECT_EQ(a->GetChecked(), 1);
    EXPECT_EQ(b->GetChecked(), 0);
    EXPECT_EQ(c->GetChecked(), 1);
    RecyncCheckStringList(&list, "表");
    EXPECT_EQ(hyou->GetChecked(), 1);
    EXPECT_EQ(a->GetChecked(), 0);
}

TEST(TextUtil, InstalledJapaneseFonts)
{
    ZStringList fonts;
    GetFontIchiran(&fonts);
    ASSERT_GT(fonts.GetElmCount(), 0);
    bool ipa = false;
    for (ZStringElement* e = fonts.GetFirstStringElm(); e; e = e->GetNextStringElm()) {
        // On Windows a leading '@' marks the variant of a font for vertical text; such names must
        // not be listed.
        EXPECT_EQ(std::strchr(e->GetStr(), '@'), nullptr);
        auto* f = dynamic_cast<ZStringFontElement*>(e);
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(f->GetFontable()->GetFontMenu(), e->GetStr());
        EXPECT_EQ(f->GetFontable()->GetfdwCharSet(), static_cast<DWORD>(SHIFTJIS_CHARSET));
        if (std::strstr(e->GetStr(), "IPA")) ipa = true;
    }
    // Holds only where a font with "IPA" in its name is installed.
    EXPECT_TRUE(ipa);
}

TEST(TextUtil, LabelHeightFitsTheText)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ZPanelControlElement label;
    label.GetFontable()->SetFontMenu("IPAPGothic");
    label.GetFontable()->SetFontSize(9);
    label.SetWidth(1000);
    PrepareZLabelHeight(dc, &label, "short");
    EXPECT_EQ(label.GetHeight(), 25);  // one small line is below the floor
    label.GetFontable()->SetFontSize(30);
    PrepareZLabelHeight(dc, &label, "short");
    int oneLine = label.GetHeight();
    EXPECT_GT(oneLine, 25);
    label.SetWidth(20);  // the text spreads over several widths: one point size each
    PrepareZLabelHeight(dc, &label, "a much longer text than the label is wide");
    EXPECT_GT(label.GetHeight(), oneLine + 30);
    // A width of 0 offers nothing to spread the text over, so the height must come out as for one
    // line.
    label.SetWidth(0);
    PrepareZLabelHeight(dc, &label, "x");
    EXPECT_EQ(label.GetHeight(), oneLine);
    DeleteDC(dc);
}

TEST(TextUtil, UpdateSettingsStore)
{
    // Expects the starting values, so nothing in the process may set them before this test. The
    // last two calls put them back, so a repeated run passes too.
    EXPECT_STREQ(GetUpdCmdLine(), "");
    EXPECT_EQ(GetUpdDoUpdate(), 0);
    SetUpdCmdLine("runas");
    SetUpdUpSoft("Velkarta.exe");
    SetUpdDoUpdate(1);
    EXPECT_STREQ(GetUpdCmdLine(), "runas");
    EXPECT_STREQ(GetUpdUpSoft(), "Velkarta.exe");
    EXPECT_EQ(GetUpdDoUpdate(), 1);
    std::string huge(5000, 'x');
    SetUpdCmdLine(huge.c_str());
    // Of the 5000 bytes the first 4095 are kept.
    EXPECT_EQ(std::strlen(GetUpdCmdLine()), 4095u);
    SetUpdCmdLine("");
    SetUpdDoUpdate(0);
}
