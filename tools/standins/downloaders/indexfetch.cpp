// Stand-in for indexfetch, the downloader of the TOPIX series ("^TPX"). It prints what
// the real one does: a byte-order mark and a progress line before the header, the
// header's columns in an order and letter case of its own, and an "ERROR" line among
// the rows. The bars are the sample TOPIX series (SampleSeries.h under "0002") unless
// the scenario (Scenario.h) gives others.
#include <cstdio>
#include <string>
#include <vector>

#include "SampleSeries.h"
#include "Scenario.h"

int main()
{
    BinaryOutput();
    const Scenario s = Scenario::Load();
    s.Record();
    if (s.Early()) return 0;
    std::vector<ScenarioBar> bars = s.indexBars;
    if (bars.empty())
        for (const sample::Bar& b : sample::Series("0002", s.Today())) bars.push_back(SampleCells(b, "%.2f"));
    const char* eol = s.Eol();
    if (!s.indexPlain) printf("\xEF\xBB\xBF" "Fetching ^TPX ...%s", eol);
    if (!s.indexNone) {
        if (s.indexPlain) printf("Date,Open,High,Low,Close,Volume%s", eol);
        else printf("date,Volume, CLOSE ,open,High,LOW%s", eol);
        for (size_t i = 0; i < bars.size(); ++i) {
            const ScenarioBar& b = bars[i];
            if (s.indexPlain)
                printf("%s,%s,%s,%s,%s,%s%s", b.date.c_str(), b.open.c_str(), b.high.c_str(), b.low.c_str(),
                       b.close.c_str(), b.volume.c_str(), eol);
            else
                printf("%s,%s,%s,%s,%s,%s%s", b.date.c_str(), b.volume.c_str(), b.close.c_str(), b.open.c_str(),
                       b.high.c_str(), b.low.c_str(), eol);
            if (!s.indexPlain && i == 0) printf("ERROR: page 2 could not be read%s", eol);
        }
    }
    s.Late();
    return 0;
}
