/*
 * Maps each drawing tool's number to its fields in a chart style record, and uses that one table
 * both to read the values a page shows and to write them back. Reading and resetting only build a
 * value set; nothing reaches a record until ApplyCtrlProp runs. Tool 9 has no fields of its own:
 * its values go to the selected drawn objects instead.
 */
#include "CtrlPropRules.h"

#include <cstdlib>

#include "GraphDraw.h"
#include "GraphStyle.h"
#include "ZSjisText.h"

namespace {

// The fields of one tool in a style record; null where the tool has none.
struct ToolFields {
    char* font;
    char* size;
    COLORREF* text;  // the colour the page shows
    COLORREF* line;  // the tool's second colour (its line), written with the same value
    char* sensyu;
};

ToolFields FieldsOf(GraphStyle& s, int tool)
{
    // The pointers lead into the record itself, so writing through them changes the style. An
    // unknown tool gives all nulls, and callers test text before they use it.
    switch (tool) {
    case 1: return {s.jyuji_font, s.jyuji_fontsize, &s.jyuji_fontcr, &s.jyuji_sencr, s.jyuji_sensyu};
    case 2: return {s.timenehaba_font, s.timenehaba_fontsize, &s.timenehaba_fontcr, &s.timenehaba_sencr, s.timenehaba_sensyu};
    case 3: return {s.takayasu_font, s.takayasu_fontsize, &s.takayasu_cr, nullptr, nullptr};
    case 4: return {s.rangetime_font, s.rangetime_fontsize, &s.rangetimefont_cr, &s.rangetimesen_cr, s.rangetime_sensyu};
    case 5: return {s.rangenedan_font, s.rangenedan_fontsize, &s.rangenedansen_cr, &s.rangenedanfont_cr, s.rangenedan_sensyu};
    case 6: return {nullptr, nullptr, &s.linesen_cr, nullptr, s.line_sensyu};
    case 7: return {s.text_font, s.text_fontsize, &s.text_cr, nullptr, nullptr};
    case 8: return {s.memo_font, s.memo_fontsize, &s.memo_cr, nullptr, nullptr};
    default: return {nullptr, nullptr, nullptr, nullptr, nullptr};
    }
}

void ApplyToSelected(GraphDrawList* list, const CtrlPropValues& v, int* changed)
{
    if (!list) return;
    for (GraphDrawElement* e = list->First(); e; e = GraphDrawList::Next(e)) {
        // An empty text means no choice was made, so the object keeps its own font, size or pen
        // style.
        if (!e->select_bl) continue;
        if (!v.font.empty()) sjis::Copy(e->fontmenu, sizeof e->fontmenu, v.font.c_str());
        if (!v.size.empty()) e->font_size = std::atoi(v.size.c_str());
        if (!v.sensyu.empty()) e->SetPenStyle(SenStyleOf(v.sensyu.c_str()));
        if (v.colourChanged) e->font_cr = e->pen_cr = v.colour;
        ++*changed;
    }
}

}  // namespace

CtrlPropValues CtrlPropOfTool(const GraphStyle& style, int tool)
{
    CtrlPropValues v;
    if (tool <= 0 || tool > 9) {
        // Without a usable tool every control stays off.
        v.yoko = 1;
        return v;
    }
    v.fontOn = v.sizeOn = v.colourOn = v.sensyuOn = v.resetOn = true;
    if (tool == 9) {
        v.resetOn = false;
        return v;
    }
    // FieldsOf wants a writable record for the sake of ApplyCtrlProp; here the fields are only
    // read.
    ToolFields f = FieldsOf(const_cast<GraphStyle&>(style), tool);
    v.fontOn = f.font != nullptr;
    v.sizeOn = f.size != nullptr;
    v.sensyuOn = f.sensyu != nullptr;
    if (f.font) v.font = f.font;
    if (f.size) v.size = f.size;
    if (f.sensyu) v.sensyu = f.sensyu;
    v.colour = *f.text;
    if (tool == 5) {
        v.radiosOn = true;
        v.yoko = style.rangenedan_yoko;
    }
    return v;
}

CtrlPropValues CtrlPropReset(const CtrlPropValues& shown, int tool)
{
    CtrlPropValues v = shown;
    v.yoko = 0;
    if (tool <= 0) return shown;
    if (tool == 9) {
        v.font.clear();
        v.size.clear();
        v.sensyu.clear();
        v.colour = 0;
        return v;
    }
    static const std::string kFace = "メイリオ", kSize = "9", kSolid = kSenSolidName;
    // Tool 6 has no font or size field, so both texts are emptied.
    v.font = tool == 6 ? std::string() : kFace;
    v.size = tool == 6 ? std::string() : kSize;
    v.sensyu = kSolid;
    switch (tool) {
    case 1:
    // A COLORREF holds blue, green, red from the high byte down: 0xB76800 is blue 0xB7, green
    // 0x68, red 0.
    case 2: v.colour = 0xB76800; break;
    case 3: v.colour = 0x383838; break;
    case 8: v.colour = 0x8A8A8A; break;
    default: v.colour = 0xB2B2B2; break;  // 4, 5, 6, 7
    }
    if (tool == 5) v.yoko = 1;
    return v;
}

int ApplyCtrlProp(GraphStyle* const styles[4], int tool, const CtrlPropValues& v)
{
    int changed = 0;
    for (int i = 0; i < 4; ++i) {
        GraphStyle* s = styles[i];
        if (!s) continue;
        if (tool == 9) {
            ApplyToSelected(s->draw_list, v, &changed);
            continue;
        }
        ToolFields f = FieldsOf(*s, tool);
        // A null text marks a tool without fields; its records stay untouched and the answer stays
        // 0.
        if (!f.text) continue;
        *f.text = v.colour;
        if (f.line) *f.line = v.colour;
        // The bare pointers carry no array size, so 256 here and 64 below must not exceed the
        // arrays in GraphStyle.
        if (f.font && tool != 6) sjis::Copy(f.font, 256, v.font.c_str());
        if (f.size && tool != 6) sjis::Copy(f.size, 256, v.size.c_str());
        if (f.sensyu) sjis::Copy(f.sensyu, 64, v.sensyu.c_str());
    }
    return changed;
}
