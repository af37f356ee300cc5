// The application object built without windows: defaults, paths, date texts from a
// fixed clock, the class-wide theme colours, and what it leaves behind when it dies.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "FixedClock.h"
#include "ZApliElement.h"
#include "ZFileListX.h"

TEST(ZApliElement, PaletteAndWindowDefaults)
{
    ZApliElement app;
    // A COLORREF is laid out as 0x00BBGGRR, so the values read backwards from web notation:
    // 0x00A5FF is red FF, green A5, blue 00, an orange.
    struct {
        const char* name;
        COLORREF got, want;
    } colours[] = {
        {"DlgCr", app.GetDlgCr(), 0x8B8B00},
        {"DlgCloseOverCr", app.GetDlgCloseOverCr(), 0x5C5CCD},
        {"SizeBarCr", app.GetSizeBarCr(), 0x8B8B00},
        {"TabFontOverCr", app.GetTabFontOverCr(), 0x8B8B00},
        {"BTabSelectCr", app.GetBTabSelectCr(), 0xEEEEEE},
        {"BTabPenSelectCr", app.GetBTabPenSelectCr(), 0xAACD66},
        {"PanelCr", app.GetPanelCr(), 0xEEEEEE},
        {"Panel2Cr", app.GetPanel2Cr(), 0xF8F8F8},
        {"Gray2Cr", app.GetGray2Cr(), 0xE0E0E0},
        {"Gray5Cr", app.GetGray5Cr(), 0xF4F4F4},
        {"UpdCr", app.GetUpdCr(), 0x00A5FF},
        {"DelBuckCr", app.GetDelBuckCr(), 0xCBC0FF},
        {"MenuCr", app.GetMenuCr(), 0xEEEEEE},
        {"MenuSelCr", app.GetMenuSelCr(), 0xC0C0C0},
        {"SizeFuchiBarCr", app.GetSizeFuchiBarCr(), 0x858585},
        {"ExtCr2", app.ExtCr2, 0xFAF8F6},
        {"ExtCr5", app.ExtCr5, 0xDED7D0},
        {"ExtCr6", app.ExtCr6, 0xF48542},
    };
    for (auto c : colours) EXPECT_EQ(c.got, c.want) << c.name;

    // The getter returns the address of the object's own rectangle, so the write to right below
    // shows up in the next call without any setter.
    RECT* wrc = app.GetApliWRC();
    EXPECT_EQ(wrc->left, 100);
    EXPECT_EQ(wrc->top, 100);
    EXPECT_EQ(wrc->right, 1000);
    EXPECT_EQ(wrc->bottom, 800);
    EXPECT_EQ(app.GetCenterWRC()->bottom, 800);
    wrc->right = 1200;
    EXPECT_EQ(app.GetApliWRC()->right, 1200) << "the caller writes through the address";

    EXPECT_EQ(app.GetColorPopWidth(), 170);
    EXPECT_EQ(app.GetColorPopHeight(), 140);
    EXPECT_EQ(app.GetApliHWND(), nullptr);
    EXPECT_NE(app.GetMyCreateTmpFileList(), nullptr);
    EXPECT_EQ(app.GetMyCreateTmpFileList()->GetCount(), 0);
    EXPECT_NE(app.UpdateCheckFileList, nullptr);
    EXPECT_EQ(app.UpdateThreadHandle, nullptr);
    EXPECT_STREQ(app.NeedUpdateFileStr, "");
    EXPECT_EQ(ZApliElement::zfc_dll_hInstance, GetModuleHandleA("ZFC.dll"));
}

TEST(ZApliElement, ThemeColoursAreClassWideAndResetByEachConstruction)
{
    // This object stays alive throughout, to show that the colours belong to the class and not to
    // the instance that was there when they were set.
    ZApliElement first;
    ZApliElement::SetApliThema1Cr(0x123456);
    ZApliElement::SetApliThema8Cr(0x654321);
    EXPECT_EQ(ZApliElement::aplithema1_cr, 0x123456u);
    EXPECT_EQ(ZApliElement::GetApliThema8Cr(), 0x654321u);
    // The constructor puts all eight colours back to their defaults, even with another object in
    // use. A program that sets its own theme must therefore do so after the last construction.
    ZApliElement second;
    EXPECT_EQ(ZApliElement::GetApliThema1Cr(), 0xAACD66u);
    EXPECT_EQ(ZApliElement::GetApliThema2Cr(), 0xF0FFF0u);
    for (COLORREF c : {ZApliElement::GetApliThema3Cr(), ZApliElement::GetApliThema4Cr(),
                       ZApliElement::GetApliThema5Cr(), ZApliElement::GetApliThema6Cr(),
                       ZApliElement::GetApliThema7Cr(), ZApliElement::GetApliThema8Cr()})
        EXPECT_EQ(c, 0x8B8B00u);
}

TEST(ZApliElement, DateTextsComeFromTheClockAtConstruction)
{
    // The cases cover zero padding (month 3 gives "03"), the last second of a year, and a leap day
    // at midnight.
    struct {
        int y, mo, d, h, mi, s;
        const char *year, *month, *day, *today;
    } cases[] = {
        {2025, 3, 5, 12, 0, 0, "2025", "03", "05", "2025-03-05"},
        {1999, 12, 31, 23, 59, 59, "1999", "12", "31", "1999-12-31"},
        {2024, 2, 29, 0, 0, 0, "2024", "02", "29", "2024-02-29"},
    };
    for (auto c : cases) {
        // The clock has to be fixed before the object is built, because the date texts are taken
        // in the constructor. Leaving the scope destroys app first and then the clock, so each
        // case starts afresh.
        FixedClock clock(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ZApliElement app;
        EXPECT_STREQ(app.GetNowSeirekiStr(), c.year);
        EXPECT_STREQ(app.GetNowTsukiStr(), c.month);
        EXPECT_STREQ(app.GetNowNichiStr(), c.day);
        EXPECT_STREQ(app.GetTodayStr(), c.today);
    }
}

TEST(ZApliElement, PathsOfTheProgramAndTheUser)
{
    ZApliElement app;
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe);
    // Cutting at the last backslash drops both it and the program's name: C:\work\test.exe becomes
    // C:\work.
    folder = folder.substr(0, folder.find_last_of('\\'));
    EXPECT_EQ(std::string(app.GetApliDir()), folder) << "no trailing backslash";
    char profile[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile)));
    EXPECT_STREQ(app.GetCpUserNameEx(), profile) << "the whole profile path, in a Japanese user's name too";
    char user[260] = {};
    // GetUserNameA reads the buffer size from n and writes the length back into it, so n must be
    // set before the call.
    DWORD n = sizeof user;
    GetUserNameA(user, &n);
    EXPECT_STREQ(app.GetCpUserName(), user);
    EXPECT_NE(app.GetCpUserName()[0], '\0');

    app.SetLogFile("C:\\データ\\log\\log.zfc");
    EXPECT_STREQ(app.GetLogFile(), "C:\\データ\\log\\log.zfc");
    // Of the 400 characters, 259 are kept, which with the terminator makes a 260-byte buffer.
    std::string longPath(400, 'p');
    app.SetTempFolder(longPath.c_str());
    EXPECT_EQ(std::string(app.GetTempFolder()), longPath.substr(0, 259)) << "cut to the buffer";
    // This path has no setter in use here: the caller writes straight into the returned buffer and
    // must keep the text within its size.
    std::strcpy(app.GetMasterFolderPath(), "C:\\master");
    EXPECT_STREQ(app.GetMasterFolderPath(), "C:\\master");
}

TEST(ZApliElement, TextSettersCutOnACharacter)
{
    // 258 bytes and 表 (95 5C) are one byte more than the 259 a text keeps.
    using Setter = void (ZApliElement::*)(const char*);
    using Getter = char* (ZApliElement::*)();
    // Member pointers let one loop drive every setter with its matching getter, and the field name
    // tells which pair failed.
    struct Case {
        const char* field;
        Setter set;
        Getter get;
    } cases[] = {
        {"TempFolder", &ZApliElement::SetTempFolder, &ZApliElement::GetTempFolder},
        {"LogFileTxt", &ZApliElement::SetLogFileTxt, &ZApliElement::GetLogFileTxt},
        {"ApliTitle", &ZApliElement::SetApliTitle, &ZApliElement::GetApliTitle},
        {"Version", &ZApliElement::SetVersion, &ZApliElement::GetVersion},
    };
    ZApliElement app;
    // With the two-byte character the text is 260 bytes, and a plain cut at 259 would leave the
    // lone lead byte 95 at the end. The setter drops the whole character, so 258 bytes remain. The
    // half-width one takes a single byte and makes exactly 259.
    std::string head(258, 'p');
    for (const Case& c : cases) {
        (app.*c.set)((head + "表").c_str());
        EXPECT_EQ(std::string((app.*c.get)()), head) << c.field;
        (app.*c.set)((head + "ｱ").c_str());
        EXPECT_EQ(std::string((app.*c.get)()), head + "ｱ") << c.field << ": half-width fits";
    }
}

TEST(ZApliElement, PasswordIsClearedWhenTheObjectDies)
{
    // The object is built in a plain byte array so that its memory can still be read after the
    // destructor has run; alignas gives the array the alignment placement new requires.
    alignas(ZApliElement) unsigned char storage[sizeof(ZApliElement)];
    auto* app = new (storage) ZApliElement;
    std::strcpy(app->FtpPassword, "Pw7dTm2L");
    std::strcpy(app->FtpUserName, "user");
    // The offset is worked out while the object is alive, so that afterwards the bytes are reached
    // through storage alone and no member of a dead object is named.
    size_t offset = reinterpret_cast<unsigned char*>(app->FtpPassword) - storage;
    // Called by hand because placement new has no matching delete here; the array itself is only
    // bytes, so no second destructor call follows at the end of the scope.
    app->~ZApliElement();
    // All 260 bytes are checked, not just the eight the password filled: clearing only the first
    // byte would make the text empty yet leave the rest readable.
    for (size_t i = 0; i < 260; ++i) ASSERT_EQ(storage[offset + i], 0) << i;
}
