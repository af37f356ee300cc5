/*
 * Completes a new style record with what its member initialisers leave open, namely theme colours,
 * text buffers and the date, and turns line style names into codes.
 */
#include "GraphStyle.h"

#include <cstring>

#include "ZApliElement.h"
#include "ZDateText.h"
#include "ZSjisText.h"

namespace {


}  // namespace

GraphStyle::GraphStyle()
    : takayasu_label_cr(ZApliElement::GetApliThema1Cr()), takayasu_leader_cr(ZApliElement::GetApliThema1Cr())
{
    // The pointers carry no array size, so 64 has to match the declared length of these buffers.
    for (char* style : {jyuji_sensyu, timenehaba_sensyu, rangetime_sensyu, rangenedan_sensyu, line_sensyu})
        sjis::Copy(style, 64, kSenSolidName);
    for (char* face : {jyuji_font, timenehaba_font, takayasu_font, rangetime_font, rangenedan_font, text_font,
                       memo_font})
        sjis::Copy(face, 256, "メイリオ");
    for (char* size : {jyuji_fontsize, timenehaba_fontsize, takayasu_fontsize, rangetime_fontsize,
                       rangenedan_fontsize, text_fontsize, memo_fontsize})
        sjis::Copy(size, 256, "9");
    // Taken once, so a record kept past midnight still holds the earlier date.
    formatDate(ZGetNow(), "%Y-%m-%d", today, sizeof today);
}

// Names match byte for byte; null gives 0 too.
int SenStyleOf(const char* name)
{
    if (!name) return 0;
    if (strcmp(name, kSenSolidName) == 0) return 1;
    if (strcmp(name, kSenDottedName) == 0) return 2;
    if (strcmp(name, kSenDashedName) == 0) return 3;
    return 0;
}
