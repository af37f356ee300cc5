// The small drawing helpers: a see-through colour laid over a rectangle, and rounded
// window corners from the desktop window manager.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "TestCanvas.h"
#include "ZGradient.h"
#include "ZSharedObjects.h"

namespace {

// The pictures drawn on: 20 by 20, filled with one colour first.
constexpr int kSize = 20;

// Allows each channel to be off by 2, which leaves room for rounding in the blend. The channel
// values are promoted to int before the subtraction, so a negative difference is handled by abs.
bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= 2 && std::abs(GetGValue(a) - GetGValue(b)) <= 2 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 2;
}

}  // namespace

TEST(AlphaFillRect, LaysTheColourOverTheRectangleAtItsOpacity)
{
    const COLORREF ground = RGB(0, 0, 200);
    const COLORREF red = RGB(255, 0, 0);
    struct Case {
        const char* what;
        RECT rect;
        BYTE alpha;
        // The colour expected at (10, 10). For "half", red is 255 * 128 / 255 = 128 and blue is
        // 200 * 127 / 255, about 100. The "empty" rectangle has equal left and right edges, so
        // nothing may be painted even at full opacity.
        COLORREF inside;
    } cases[] = {
        {"opaque", {5, 5, 15, 15}, 255, red},
        {"transparent", {5, 5, 15, 15}, 0, ground},
        {"half", {5, 5, 15, 15}, 128, RGB(128, 0, 100)},
        {"empty", {5, 5, 5, 15}, 255, ground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new canvas for each case, so no blend builds on the one before.
        TestCanvas pic(kSize, kSize, ground);
        AlphaFillRect(pic.dc(), c.rect, red, c.alpha);
        EXPECT_TRUE(Near(pic.At(10, 10), c.inside)) << std::hex << pic.At(10, 10);
        // The pixels outside are compared exactly, without Near: they must not be touched at all,
        // not even by a rounding step.
        EXPECT_EQ(pic.At(2, 2), ground) << "outside the rectangle";
        EXPECT_EQ(pic.At(16, 10), ground) << "right of the rectangle";
    }
}

TEST(TwoColorsGradient, RunsFromTheFirstColourToTheSecondAlongItsDirection)
{
    const COLORREF from = RGB(0, 0, 0), to = RGB(200, 100, 0);
    struct Case {
        int horizontal;
        // `first`, `last` and `middle` lie along the direction of the gradient; `across` shares
        // the position of `first` in that direction but lies at the far side of the picture.
        POINT first, last, middle, across;
    } cases[] = {
        {0, {10, 0}, {10, 19}, {10, 10}, {0, 0}},   // top to bottom; a row is one colour
        {1, {0, 10}, {19, 10}, {10, 10}, {0, 19}},  // left to right; a column is one colour
    };
    // Pixel n of 20 along the direction has moved n/20 of the way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal);
        // The ground is blue while neither end colour has any blue, so a pixel left unpainted
        // fails the checks.
        TestCanvas pic(kSize, kSize, RGB(0, 0, 255));
        RECT all{0, 0, 20, 20};
        EXPECT_TRUE(TwoColorsGradient(pic.dc(), &all, from, to, c.horizontal));
        EXPECT_TRUE(Near(pic.At(c.first.x, c.first.y), from)) << std::hex << pic.At(c.first.x, c.first.y);
        // The last pixel stops short of the second colour: 19/20 of (200, 100, 0) is (190, 95, 0).
        // The middle one, pixel 10, has gone 10/20 of the way, to (100, 50, 0).
        EXPECT_TRUE(Near(pic.At(c.last.x, c.last.y), RGB(190, 95, 0))) << std::hex << pic.At(c.last.x, c.last.y);
        EXPECT_TRUE(Near(pic.At(c.middle.x, c.middle.y), RGB(100, 50, 0))) << std::hex << pic.At(c.middle.x, c.middle.y);
        EXPECT_EQ(pic.At(c.across.x, c.across.y), pic.At(c.first.x, c.first.y));
    }
}

TEST(AlphaFillRect, ChartOverlayWhiteAt150)
{
    // On black, white at 150 gives 255 * 150 / 255 = 150 in each channel. The pixel checked is the
    // last one before the rectangle's exclusive right and bottom edges.
    TestCanvas pic(kSize, kSize, RGB(0, 0, 0));
    AlphaFillRect(pic.dc(), RECT{0, 0, 20, 20}, RGB(255, 255, 255), 150);
    EXPECT_TRUE(Near(pic.At(19, 19), RGB(150, 150, 150))) << std::hex << pic.At(19, 19);
}

namespace {

// Puts `replacement` in place of one function that `module` imports from `dll`, for the
// life of the object, so a test can see the calls the module makes.
class ImportPatch {
public:
    // Walks the import table of the loaded image and overwrites the one address slot through which
    // the module calls the function. Calls from other modules are unaffected. When nothing
    // matches, slot_ stays null and ok() tells so.
    ImportPatch(HMODULE module, const char* dll, const char* name, void* replacement)
    {
        // A module handle is the address at which the image is loaded, and the offsets in its
        // headers are relative to it.
        auto* base = reinterpret_cast<BYTE*>(module);
        auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
        auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
        // The table ends with a descriptor whose Name is 0. The directory address is tested first
        // because an image without imports has no descriptor to read.
        for (; dir.VirtualAddress && desc->Name; ++desc) {
            if (lstrcmpiA(reinterpret_cast<char*>(base + desc->Name), dll) != 0) continue;
            // Two parallel arrays: this one still holds the names after loading, while the loader
            // has filled the other with the functions' addresses. They must advance together so
            // that a name's index finds its slot.
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
            for (; names->u1.AddressOfData; ++names, ++slots) {
                // An import by ordinal has no name, and its value must not be taken as an offset
                // to one.
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
                auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (lstrcmpA(reinterpret_cast<char*>(byName->Name), name) != 0) continue;
                slot_ = reinterpret_cast<void**>(&slots->u1.Function);
                original_ = Swap(replacement);
                return;
            }
        }
    }
    ~ImportPatch()
    {
        // Puts the old address back, but only if the constructor found a slot.
        if (slot_) Swap(original_);
    }
    bool ok() const { return slot_ != nullptr; }

private:
    // Exchanges the slot's content and returns what was there, which serves both patching and
    // restoring. The page may be read-only, so it is made writable for the write and then given
    // its former protection. slot_ must not be null.
    void* Swap(void* value)
    {
        DWORD old = 0;
        VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
        void* previous = *slot_;
        *slot_ = value;
        VirtualProtect(slot_, sizeof(void*), old, &old);
        return previous;
    }
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

struct AttributeCall {
    HWND hwnd;
    DWORD attribute;
    DWORD value;
    DWORD size;
};
// Global because the replacement is a plain function pointer and has no object to carry its state.
std::vector<AttributeCall> g_attributeCalls;

// Called through the patched slot in place of DwmSetWindowAttribute, so the parameters and the
// WINAPI calling convention must match that function.
HRESULT WINAPI RecordAttribute(HWND hwnd, DWORD attribute, LPCVOID value, DWORD size)
{
    DWORD v = 0;
    // Copies four bytes only if the caller passed at least that many; otherwise 0 is recorded, and
    // the recorded size shows why.
    if (value && size >= sizeof v) std::memcpy(&v, value, sizeof v);
    g_attributeCalls.push_back({hwnd, attribute, v, size});
    return E_NOTIMPL;  // as on a system without the attribute: nothing may depend on it
}

}  // namespace

TEST(RoundedCorners, AskTheWindowManagerForRoundCornersAndNoBorder)
{
    // The patch goes into ZFC.dll's own import table, since the helpers under test make their
    // calls from there.
    ImportPatch patch(GetModuleHandleA("ZFC.dll"), "dwmapi.dll", "DwmSetWindowAttribute",
                      reinterpret_cast<void*>(&RecordAttribute));
    ASSERT_TRUE(patch.ok());
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const DWORD cornerPreference = 33, borderColour = 34, round = 2, colourNone = 0xFFFFFFFE;
    struct Case {
        const char* name;
        void (*apply)(HWND);
        std::vector<std::pair<DWORD, DWORD>> attributes;  // attribute, 4-byte value, in order
    } cases[] = {
        {"ApplyRoundedCorners", ApplyRoundedCorners, {{cornerPreference, round}}},
        {"ApplyRoundedCornersNonBorder", ApplyRoundedCornersNonBorder,
         {{cornerPreference, round}, {borderColour, colourNone}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so each starts with an empty one.
        g_attributeCalls.clear();
        c.apply(window);
        // Fatal on purpose: the loop below indexes the log by the expected count.
        ASSERT_EQ(g_attributeCalls.size(), c.attributes.size());
        for (size_t i = 0; i < c.attributes.size(); ++i) {
            EXPECT_EQ(g_attributeCalls[i].hwnd, window);
            EXPECT_EQ(g_attributeCalls[i].attribute, c.attributes[i].first);
            EXPECT_EQ(g_attributeCalls[i].value, c.attributes[i].second);
            EXPECT_EQ(g_attributeCalls[i].size, 4u);
        }
    }
    DestroyWindow(window);
}
