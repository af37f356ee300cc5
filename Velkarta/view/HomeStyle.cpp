// The settings' chart styles into the four charts' style records at start-up, and the
// daily chart's back into the settings at exit.
#include <cstring>

#include "GraphPanel.h"
#include "GraphPlotAreaPanel.h"
#include "HomePanel.h"
#include "ZSjisText.h"
#include "model/ChartApliElement.h"
#include "model/ChartSettings.h"

namespace {

// The array's length is deduced from the argument, so the copy gets the field's real size: a
// char[64] field passes 64. A plain char pointer does not compile here.
template <size_t N>
void Put(char (&field)[N], const std::string& text)
{
    sjis::Copy(field, N, text.c_str());
}

// Overwrites the chart's colours, line kinds and fonts but leaves the scale, kijyun_px and
// desktop_rect alone; ApplyStyleSettings sets those afterwards. A new field that is to be saved at
// exit also needs its line in FromStyle.
void ToStyle(const ChartStyleSettings& s, GraphStyle& g)
{
    g.grbuckcr = s.grbuckcr;
    g.hiduke_sencr = s.hiduke_sencr;
    g.nedan_sencr = s.nedan_sencr;
    // One settings colour feeds six style fields, here and on the next line. FromStyle reads none
    // of them back, so a change to one of the six does not reach the settings.
    g.title_cr = g.hiduke_fontcr = g.nedan_fontcr = s.title_cr;
    g.info_cr = g.takayasu_label_cr = g.takayasu_leader_cr = s.title_cr;
    g.yousen_buckcr = s.yousen_buckcr;
    g.yousen_sencr = s.yousen_sencr;
    g.insen_buckcr = s.insen_buckcr;
    g.insen_sencr = s.insen_sencr;
    g.dekidaka_buckcr = s.dekidaka_buckcr;
    g.dekidaka_sencr = s.dekidaka_sencr;
    // The settings hold these two line kinds as names, the style as the number from SenStyleOf.
    // StylePen reads such a number as 2 dotted, 3 dashed, anything else solid.
    g.x_sen_cb = SenStyleOf(s.x_sen_cb.c_str());
    g.y_sen_cb = SenStyleOf(s.y_sen_cb.c_str());
    g.jyuji_sencr = s.jyuji_sencr;
    g.jyuji_fontcr = s.jyuji_fontcr;
    Put(g.jyuji_sensyu, s.jyuji_sensyu);
    Put(g.jyuji_font, s.jyuji_font);
    Put(g.jyuji_fontsize, s.jyuji_fontsize);
    g.timenehaba_sencr = s.timenehaba_sencr;
    g.timenehaba_fontcr = s.timenehaba_fontcr;
    Put(g.timenehaba_sensyu, s.timenehaba_sensyu);
    Put(g.timenehaba_font, s.timenehaba_font);
    Put(g.timenehaba_fontsize, s.timenehaba_fontsize);
    g.takayasu_cr = s.takayasu_cr;
    Put(g.takayasu_font, s.takayasu_font);
    Put(g.takayasu_fontsize, s.takayasu_fontsize);
    g.rangetimesen_cr = s.rangetimesen_cr;
    g.rangetimefont_cr = s.rangetimefont_cr;
    Put(g.rangetime_font, s.rangetime_font);
    Put(g.rangetime_fontsize, s.rangetime_fontsize);
    Put(g.rangetime_sensyu, s.rangetime_sensyu);
    g.rangenedansen_cr = s.rangenedansen_cr;
    g.rangenedanfont_cr = s.rangenedanfont_cr;
    Put(g.rangenedan_font, s.rangenedan_font);
    Put(g.rangenedan_fontsize, s.rangenedan_fontsize);
    Put(g.rangenedan_sensyu, s.rangenedan_sensyu);
    g.rangenedan_yoko = s.rangenedan_yoko;
    g.linesen_cr = s.linesen_cr;
    g.linefont_cr = s.linefont_cr;
    Put(g.line_sensyu, s.line_sensyu);
    g.text_cr = s.text_cr;
    Put(g.text_font, s.text_font);
    Put(g.text_fontsize, s.text_fontsize);
    g.memo_cr = s.memo_cr;
    Put(g.memo_font, s.memo_font);
    Put(g.memo_fontsize, s.memo_fontsize);
}

// Undoes ToStyle from jyuji_sencr onwards. The fields before it, such as grbuckcr, title_cr and
// x_sen_cb, are not written, so the settings passed in must already hold their values.
void FromStyle(const GraphStyle& g, ChartStyleSettings& s)
{
    s.jyuji_sencr = g.jyuji_sencr;
    s.jyuji_fontcr = g.jyuji_fontcr;
    s.jyuji_sensyu = g.jyuji_sensyu;
    s.jyuji_font = g.jyuji_font;
    s.jyuji_fontsize = g.jyuji_fontsize;
    s.timenehaba_sencr = g.timenehaba_sencr;
    s.timenehaba_fontcr = g.timenehaba_fontcr;
    s.timenehaba_sensyu = g.timenehaba_sensyu;
    s.timenehaba_font = g.timenehaba_font;
    s.timenehaba_fontsize = g.timenehaba_fontsize;
    s.takayasu_cr = g.takayasu_cr;
    s.takayasu_font = g.takayasu_font;
    s.takayasu_fontsize = g.takayasu_fontsize;
    s.rangetimesen_cr = g.rangetimesen_cr;
    s.rangetimefont_cr = g.rangetimefont_cr;
    s.rangetime_font = g.rangetime_font;
    s.rangetime_fontsize = g.rangetime_fontsize;
    s.rangetime_sensyu = g.rangetime_sensyu;
    s.rangenedansen_cr = g.rangenedansen_cr;
    s.rangenedanfont_cr = g.rangenedanfont_cr;
    s.rangenedan_font = g.rangenedan_font;
    s.rangenedan_fontsize = g.rangenedan_fontsize;
    s.rangenedan_sensyu = g.rangenedan_sensyu;
    s.rangenedan_yoko = g.rangenedan_yoko;
    s.linesen_cr = g.linesen_cr;
    s.linefont_cr = g.linefont_cr;
    s.line_sensyu = g.line_sensyu;
    s.text_cr = g.text_cr;
    s.text_font = g.text_font;
    s.text_fontsize = g.text_fontsize;
    s.memo_cr = g.memo_cr;
    s.memo_font = g.memo_font;
    s.memo_fontsize = g.memo_fontsize;
}

}  // namespace

void HomePanel::ApplyStyleSettings(const ChartStyleSettings& settings, const RECT& desktop)
{
    for (int p = 0; p < 4; ++p) {
        GraphStyle* g = GetGraph(p)->GetGraphStyle();
        ToStyle(settings, *g);
        g->desktop_rect = desktop;
        // A stored scale below 1 counts as not set and the chart keeps the value it has: 0 changes
        // nothing, 8 is taken over.
        if (settings.scale[p].x_haba_p >= 1) g->x_haba_p = settings.scale[p].x_haba_p;
        if (settings.scale[p].y_ichimemori >= 1) g->y_ichimemori = settings.scale[p].y_ichimemori;
        // Worked out after y_ichimemori is settled, so that it fits whichever value won: 2 gives
        // 100.0.
        g->kijyun_px = 50.0 * g->y_ichimemori;
    }
}

// Takes the look from the daily chart alone, so a colour or font changed on another chart is not
// kept, while the scale is read from all four. Index p has to mean the same chart here as in
// ApplyStyleSettings.
void HomePanel::ReadStyleSettings(ChartStyleSettings& settings)
{
    FromStyle(*GetDayGraph()->GetGraphStyle(), settings);
    for (int p = 0; p < 4; ++p) {
        const GraphStyle* g = GetGraph(p)->GetGraphStyle();
        settings.scale[p].x_haba_p = g->x_haba_p;
        settings.scale[p].y_ichimemori = g->y_ichimemori;
    }
}
