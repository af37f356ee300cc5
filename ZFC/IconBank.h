// The process-wide icon bank: the framework's themed icon set (94 icon groups of ZFC's
// resources, each at 16, 24, 32 and 48 pixels) in public members, and the owner of every
// icon a program loads through it. Built on the first Instance() call, destroyed when the
// library is unloaded; nobody destroys an icon the bank handed out.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ZfcExport.h"

// X(base name, icon group id), in declaration order. Row R declares the members
// R16Icon, R24Icon, R32Icon and R48Icon (HomeDark gives HomeDark16Icon ... HomeDark48Icon).
// Tones: Dark 0x44,0x47,0x46; Gray 0xB3,0xB4,0xB5; Blue 0x00,0x63,0x9B; Light 0xD4 grey;
// White. Bold is the picture with heavier strokes, Fill the picture filled.
#define ZFC_ICONBANK_ROWS(X) \
    X(HomeDark, 7001) \
    X(HomeDarkBold, 7003) \
    X(HomeGray, 7002) \
    X(HomeBlue, 7004) \
    X(HensyuDark, 7011) \
    X(HensyuDarkBold, 7013) \
    X(HensyuGray, 7012) \
    X(InfoDark, 7021) \
    X(InfoDarkBold, 7023) \
    X(InfoGray, 7022) \
    X(ChartDark, 7031) \
    X(ChartDarkBold, 7033) \
    X(ChartGray, 7032) \
    X(SetteiDark, 7041) \
    X(SetteiDarkBold, 7043) \
    X(SetteiGray, 7042) \
    X(CheckBlue, 7053) \
    X(CheckDark, 7050) \
    X(CheckGray, 7051) \
    X(CheckLight, 7052) \
    X(CheckWhite, 7054) \
    X(SearchDark, 7061) \
    X(SearchDarkBold, 7064) \
    X(SearchBlue, 7063) \
    X(SearchGray, 7062) \
    X(SearchLight, 7065) \
    X(SearchWhite, 7066) \
    X(MotonimodosuDark, 7071) \
    X(MotonimodosuDarkBold, 7074) \
    X(MotonimodosuBlue, 7073) \
    X(MotonimodosuGray, 7072) \
    X(YarinaosiDark, 7081) \
    X(YarinaosiDarkBold, 7084) \
    X(YarinaosiBlue, 7083) \
    X(YarinaosiGray, 7082) \
    X(SideViewMigiDark, 7091) \
    X(SideViewMigiGray, 7092) \
    X(SideViewHidariDark, 7101) \
    X(SideViewHidariGray, 7102) \
    X(YajirusiHidariDark, 7111) \
    X(YajirusiHidariDarkBold, 7113) \
    X(YajirusiHidariGray, 7112) \
    X(YajirusiMigiDark, 7121) \
    X(YajirusiMigiDarkBold, 7123) \
    X(YajirusiMigiGray, 7122) \
    X(TemaeWhite, 7131) \
    X(TemaeWhiteBold, 7132) \
    X(TsugiheWhite, 7141) \
    X(TsugiheWhiteBold, 7142) \
    X(SaisyoheWhite, 7151) \
    X(SaisyoheWhiteBold, 7152) \
    X(SaigomadeWhite, 7161) \
    X(SaigomadeWhiteBold, 7162) \
    X(KousinWhite, 7171) \
    X(KousinWhiteBold, 7172) \
    X(OkiniSakujyoWhite, 7181) \
    X(OkiniSakujyoWhiteBold, 7182) \
    X(OkiniSakujyoWhiteFill, 7183) \
    X(OkiniTsuikaWhite, 7191) \
    X(OkiniTsuikaWhiteBold, 7192) \
    X(OkiniListWhite, 7201) \
    X(OkiniListWhiteBold, 7202) \
    X(OkiniListWhiteFill, 7203) \
    X(HistoryDark, 7301) \
    X(HistoryDarkBold, 7302) \
    X(HistoryWhite, 7306) \
    X(HistoryGray, 7303) \
    X(HistoryLight, 7305) \
    X(HistoryBlue, 7304) \
    X(MenuDark, 7401) \
    X(MenuDarkBold, 7402) \
    X(MenuWhite, 7409) \
    X(MenuWhiteBold, 7410) \
    X(MenuGray, 7403) \
    X(MenuGrayBold, 7404) \
    X(MenuLight, 7407) \
    X(MenuLightBold, 7408) \
    X(MenuBlue, 7405) \
    X(MenuBlueBold, 7406) \
    X(PrintDark, 7501) \
    X(PrintWhite, 7505) \
    X(PrintGray, 7502) \
    X(PrintLight, 7504) \
    X(PrintBlue, 7503) \
    X(CheckBoxDark, 7601) \
    X(CheckBoxWhite, 7605) \
    X(CheckBoxGray, 7602) \
    X(CheckBoxLight, 7604) \
    X(CheckBoxBlue, 7603) \
    X(CheckBoxCheckDark, 7701) \
    X(CheckBoxCheckWhite, 7705) \
    X(CheckBoxCheckGray, 7702) \
    X(CheckBoxCheckLight, 7704) \
    X(CheckBoxCheckBlue, 7703)

class ZFC_API IconBank {
public:
    static IconBank& Instance();

    // Loads icon resource `name` (a name or an integer id) of `module` at cx by cy pixels;
    // the bank keeps the handle and destroys it at unload. Null (nothing kept) on failure.
    HICON Load_Icon(HINSTANCE module, LPCSTR name, int cx, int cy);
    // The same for a cursor resource.
    HICON Load_Cursor(HINSTANCE module, LPCSTR name, int cx, int cy);
    // "#<id>" for an integer resource name (null included), else a copy of the name.
    static std::string MakeIconKey(LPCSTR name);

    IconBank(const IconBank&) = delete;
    IconBank& operator=(const IconBank&) = delete;

private:
    IconBank();
    ~IconBank();

    std::vector<HICON> LoadedIcons;
    std::vector<HICON> LoadedCursors;

public:
#define ZFC_ICONBANK_MEMBERS(row, id) HICON row##16Icon, row##24Icon, row##32Icon, row##48Icon;
    ZFC_ICONBANK_ROWS(ZFC_ICONBANK_MEMBERS)
#undef ZFC_ICONBANK_MEMBERS
};
