/*
 * Loads the library's icons from its own module in four sizes and owns the handles. Instance
 * builds the one shared bank on first use; its constructor sends the icon rows through Load_Icon.
 * Load_Icon and Load_Cursor record what they load, and the destructor destroys the recorded
 * handles.
 */
#include "IconBank.h"

#include <cstdio>
#include <initializer_list>

#include "core/ZLibraryState.h"

IconBank& IconBank::Instance()
{
    // Built once even when several threads ask first; destroyed when the library unloads.
    static IconBank bank;
    return bank;
}

IconBank::IconBank()
{
    const int sizes[] = {16, 24, 32, 48};
    // The members must come in the order of sizes (16, 24, 32, 48), four at most, because the two
    // pointers advance together.
    auto loadRow = [&](int id, std::initializer_list<HICON*> members) {
        const int* size = sizes;
        for (HICON* member : members) {
            *member = Load_Icon(ZfcModule(), MAKEINTRESOURCEA(id), *size, *size);
            ++size;
        }
    };
#define ZFC_ICONBANK_LOAD(row, id) \
    loadRow(id, {&row##16Icon, &row##24Icon, &row##32Icon, &row##48Icon});
    ZFC_ICONBANK_ROWS(ZFC_ICONBANK_LOAD)
#undef ZFC_ICONBANK_LOAD
}

IconBank::~IconBank()
{
    for (HICON icon : LoadedIcons) DestroyIcon(icon);
    for (HICON cursor : LoadedCursors) DestroyCursor(cursor);
}

// Loaded without LR_SHARED, so each call makes a new handle; it stays the bank's, and a caller
// must not destroy it.
HICON IconBank::Load_Icon(HINSTANCE module, LPCSTR name, int cx, int cy)
{
    HICON icon = static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
    // A failed load comes back as null and is not recorded.
    if (icon) LoadedIcons.push_back(icon);
    return icon;
}

HICON IconBank::Load_Cursor(HINSTANCE module, LPCSTR name, int cx, int cy)
{
    HICON cursor =
        static_cast<HICON>(LoadImageA(module, name, IMAGE_CURSOR, cx, cy, LR_DEFAULTCOLOR));
    if (cursor) LoadedCursors.push_back(cursor);
    return cursor;
}

std::string IconBank::MakeIconKey(LPCSTR name)
{
    // A resource number is not a pointer to text and must not be read as one: number 101 becomes
    // "#101".
    if (IS_INTRESOURCE(name)) {
        char key[16];
        std::snprintf(key, sizeof key, "#%u",
                      static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(name)));
        return key;
    }
    return name;
}
