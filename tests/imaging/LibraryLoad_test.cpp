// Loading and unloading the library: a second copy of ZFC.dll, under another name, is
// loaded and freed twice in this process while the linked copy stays loaded. Each
// unload must free exactly what its load made, and nothing that belongs to others.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "IconBank.h"
#include "IconChecks.h"
#include "ZSharedObjects.h"

namespace {

const char* const kFontGetters[] = {
    "GetDaimeihFont", "GetPrinthFont", "GetEditFont",   "GetMidasiFont", "GetHeaderFont",
    "GetMenuFont",    "Get17mhFont",   "Get24mhFont",   "Get42mhFont",   "Get18mhFont",
    "Get16mhFont",    "Get15mhFont",   "Get14mhFont",   "Get13mhFont",   "Get17mspgFont",
    "Get15mspgFont",  "Get14mspgFont", "Get13mspgFont", "Get12mspgFont", "Get11mspgFont",
    "Get20mhFont",    "GetDaimhFont",
};
const char* const kBrushGetters[] = {
    "GetFocusStcBrush", "GetFocusBtnBrush", "GetBuckBrush",   "GetMenuBrush",
    "GetGray4Brush",    "GetGray2Brush",    "GetGray1Brush",  "GetDaisiBrush",
    "GetWhiteBrush",    "GetBruck2Brush",   "GetBruck3Brush", "GetKeikokuOverBrush",
    "GetGray5Brush",
};
const char* const kPenGetters[] = {
    "GetBruckPen", "GetBruck2Pen", "GetDefPen",   "GetNullPen",  "GetGray1Pen", "GetBuckPen",
    "GetGray2Pen", "GetWhitePen",  "GetDaisiPen", "GetBlue1Pen", "GetGray4Pen", "GetGray5Pen",
};
#define ZFC_ICON_NAME(getter, id, size) #getter,
const char* const kIconGetters[] = {ZFC_SHARED_ICONS(ZFC_ICON_NAME)};
#undef ZFC_ICON_NAME

// The bank's exported members, reached through the copy's own symbols.
const char* const kInstanceSymbol = "_ZN8IconBank8InstanceEv";
const char* const kLoadIconSymbol = "_ZN8IconBank9Load_IconEP11HINSTANCE__PKcii";

#define ZFC_BANK_MEMBERS(row, id) \
    &IconBank::row##16Icon, &IconBank::row##24Icon, &IconBank::row##32Icon, &IconBank::row##48Icon,
HICON IconBank::* const kBankMembers[] = {ZFC_ICONBANK_ROWS(ZFC_BANK_MEMBERS)};
#undef ZFC_BANK_MEMBERS

// An export of `module` as a pointer to a function of type F.
template <class F>
F Export(HMODULE module, const char* symbol)
{
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, symbol)));
}

// What one load of the copy handed out.
struct Handed {
    std::vector<HGDIOBJ> gdi;
    std::vector<HICON> icons;
};

class LibraryCopy {
public:
    LibraryCopy()
    {
        char self[MAX_PATH];
        GetModuleFileNameA(ZfcModuleHandle(), self, MAX_PATH);
        path_ = self;
        path_ = path_.substr(0, path_.find_last_of('\\') + 1) + "ZFC_copy_" +
                std::to_string(GetCurrentProcessId()) + ".dll";
        copied_ = CopyFileA(self, path_.c_str(), FALSE) != 0;
    }
    ~LibraryCopy()
    {
        if (module_) FreeLibrary(module_);
        DeleteFileA(path_.c_str());
    }
    bool Load()
    {
        module_ = copied_ ? LoadLibraryA(path_.c_str()) : nullptr;
        return module_ != nullptr && module_ != ZfcModuleHandle();
    }
    bool Unload()
    {
        bool freed = FreeLibrary(module_) != 0;
        module_ = nullptr;
        return freed;
    }
    // Calls the copy's exported getter `name` (a C++ function taking no arguments).
    template <class T>
    T Call(const char* name)
    {
        const std::string symbol = "_Z" + std::to_string(std::strlen(name)) + name + "v";
        auto fn = Export<T (*)()>(module_, symbol.c_str());
        EXPECT_NE(fn, nullptr) << name;
        return fn ? fn() : T{};
    }
    // Everything the getters and the bank of this load return, and one icon a program
    // loaded through the bank.
    Handed Collect()
    {
        Handed h;
        for (const char* name : kFontGetters) h.gdi.push_back(Call<HFONT>(name));
        for (const char* name : kBrushGetters) h.gdi.push_back(Call<HBRUSH>(name));
        for (const char* name : kPenGetters) {
            // A null pen is the system's stock null pen, which nobody can delete.
            HPEN pen = Call<HPEN>(name);
            if (pen != GetStockObject(NULL_PEN)) h.gdi.push_back(pen);
        }
        for (const char* name : kIconGetters) h.icons.push_back(Call<HICON>(name));
        auto instance = Export<IconBank& (*)()>(module_, kInstanceSymbol);
        EXPECT_NE(instance, nullptr);
        if (!instance) return h;
        IconBank& bank = instance();
        for (HICON IconBank::*member : kBankMembers) h.icons.push_back(bank.*member);
        // A member function of the copy, called through its symbol: `this` comes first.
        auto loadIcon = Export<HICON (*)(IconBank*, HINSTANCE, LPCSTR, int, int)>(module_, kLoadIconSymbol);
        EXPECT_NE(loadIcon, nullptr);
        if (loadIcon) {
            EXPECT_EQ(loadIcon(&bank, module_, MAKEINTRESOURCEA(6999), 16, 16), nullptr);
            h.icons.push_back(loadIcon(&bank, module_, MAKEINTRESOURCEA(7061), 24, 24));
        }
        return h;
    }

private:
    std::string path_;
    bool copied_ = false;
    HMODULE module_ = nullptr;
};

int LiveGdi(const Handed& h)
{
    int live = 0;
    for (HGDIOBJ o : h.gdi) live += GetObjectType(o) != 0;
    return live;
}

int LiveIcons(const Handed& h)
{
    int live = 0;
    for (HICON i : h.icons) live += IconSize(i) != 0;
    return live;
}

}  // namespace

TEST(LibraryLoad, EachUnloadFreesExactlyWhatItsLoadMade)
{
    // Objects of others that an unload must leave alone.
    HFONT mine = CreateFontA(20, 0, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "メイリオ");
    HICON myIcon = CopyIcon(GetHomeIcon());
    HFONT linkedFont = GetEditFont();
    HICON linkedIcon = GetHozonIcon();
    HICON linkedBankIcon = IconBank::Instance().SearchGray24Icon;

    LibraryCopy copy;
    const size_t gdiCount = std::size(kFontGetters) + std::size(kBrushGetters) + std::size(kPenGetters) - 1;
    const size_t iconCount = std::size(kIconGetters) + 376 + 1;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(copy.Load());
        Handed h = copy.Collect();
        ASSERT_EQ(h.gdi.size(), gdiCount);
        ASSERT_EQ(h.icons.size(), iconCount);
        EXPECT_EQ(LiveGdi(h), static_cast<int>(gdiCount));
        EXPECT_EQ(LiveIcons(h), static_cast<int>(iconCount));
        EXPECT_EQ(copy.Call<HFONT>("GetSystemhFont"), GetStockObject(DEFAULT_GUI_FONT));
        EXPECT_NE(h.gdi[2], linkedFont) << "the copy made its own objects";

        ASSERT_TRUE(copy.Unload());
        EXPECT_EQ(LiveGdi(h), 0) << "fonts, brushes and pens left behind";
        EXPECT_EQ(LiveIcons(h), 0) << "icons left behind";

        EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
        EXPECT_EQ(GetObjectType(mine), static_cast<DWORD>(OBJ_FONT));
        EXPECT_EQ(IconSize(myIcon), 16);
        EXPECT_EQ(GetObjectType(linkedFont), static_cast<DWORD>(OBJ_FONT));
        EXPECT_EQ(IconSize(linkedIcon), 16);
        EXPECT_EQ(IconSize(linkedBankIcon), 24);
    }
    DeleteObject(mine);
    DestroyIcon(myIcon);
}
