// The scenario of a downloader stand-in run: a text file named by the environment
// variable ZSUITE_DOWNLOADER_SCENARIO, one instruction per line (blank lines and lines
// starting with # are skipped). Without it the stand-ins print the sample series.
//
//   record <path>          append this run's command line to the file
//   omit <symbol>          leave the symbol out of the output
//   bars <symbol> <date> <open> <high> <low> <close> <volume>
//                          a bar of the symbol (a symbol given bars prints only those;
//                          the cells are printed as written, so "nan" or "" also go)
//   only-listed            symbols without bars lines are not delivered at all
//   exception <text>       after the CSV, "Exception: <text>"
//   badnumber <symbol>     the symbol's first Open cell is "abc"
//   stderr <text>          a standard-error line after the first data line
//   crlf                   lines end with CR LF
//   hang                   print nothing and never end
//   hang-on <symbol>       quotefetch: never end when the symbol is asked for
//   hang-after             print the CSV, then never end
//   close-and-stay         print the CSV, close standard output and error, never end
//   extra <symbol>         quotefetch: print the symbol too, asked for or not
//   empty                  print nothing
//   huge <MiB>             print that many MiB of filler lines
//   today <date>           the date of the TODAY bar (default: the local date)
//   index-bars <date> <open> <high> <low> <close> <volume>
//                          indexfetch's bars (else the sample TOPIX series)
//   index-plain            indexfetch prints no byte-order mark, junk or ERROR line
//   index-none             indexfetch prints no header
#pragma once

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SampleSeries.h"

// Standard output and error write their bytes as printed: lines end with LF unless the
// scenario asks for CR LF.
inline void BinaryOutput()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

struct ScenarioBar {
    std::string date, open, high, low, close, volume;
};

// A sample bar as printed cells, the prices in `priceFormat`.
inline ScenarioBar SampleCells(const sample::Bar& b, const char* priceFormat)
{
    char o[32], h[32], l[32], c[32], v[32];
    snprintf(o, sizeof o, priceFormat, b.open);
    snprintf(h, sizeof h, priceFormat, b.high);
    snprintf(l, sizeof l, priceFormat, b.low);
    snprintf(c, sizeof c, priceFormat, b.close);
    snprintf(v, sizeof v, "%lld", b.volume);
    return ScenarioBar{b.date, o, h, l, c, v};
}

struct Scenario {
    std::string record;
    std::set<std::string> omit, badNumber, hangOn, extra;
    std::map<std::string, std::vector<ScenarioBar>> bars;
    std::vector<ScenarioBar> indexBars;
    bool onlyListed = false, crlf = false, hang = false, hangAfter = false, closeAndStay = false, empty = false;
    bool indexPlain = false, indexNone = false;
    std::string exception, stderrLine, today;
    int hugeMiB = 0;

    static Scenario Load()
    {
        Scenario s;
        const char* path = getenv("ZSUITE_DOWNLOADER_SCENARIO");
        FILE* f = path && *path ? fopen(path, "rb") : nullptr;
        if (!f) return s;
        char line[4096];
        while (fgets(line, sizeof line, f)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (text.empty() || text[0] == '#') continue;
            const size_t blank = text.find(' ');
            const std::string key = text.substr(0, blank);
            const std::string rest = blank == std::string::npos ? "" : text.substr(blank + 1);
            std::istringstream words(rest);
            ScenarioBar b;
            std::string symbol;
            if (key == "record") s.record = rest;
            else if (key == "omit") s.omit.insert(rest);
            else if (key == "badnumber") s.badNumber.insert(rest);
            else if (key == "hang-on") s.hangOn.insert(rest);
            else if (key == "extra") s.extra.insert(rest);
            else if (key == "bars" && (words >> symbol >> b.date >> b.open >> b.high >> b.low >> b.close >> b.volume))
                s.bars[symbol].push_back(b);
            else if (key == "index-bars" && (words >> b.date >> b.open >> b.high >> b.low >> b.close >> b.volume))
                s.indexBars.push_back(b);
            else if (key == "only-listed") s.onlyListed = true;
            else if (key == "exception") s.exception = rest;
            else if (key == "stderr") s.stderrLine = rest;
            else if (key == "crlf") s.crlf = true;
            else if (key == "hang") s.hang = true;
            else if (key == "hang-after") s.hangAfter = true;
            else if (key == "close-and-stay") s.closeAndStay = true;
            else if (key == "empty") s.empty = true;
            else if (key == "huge") s.hugeMiB = atoi(rest.c_str());
            else if (key == "today") s.today = rest;
            else if (key == "index-plain") s.indexPlain = true;
            else if (key == "index-none") s.indexNone = true;
        }
        fclose(f);
        return s;
    }

    // Appends this run's command line to the record file.
    void Record() const
    {
        if (record.empty()) return;
        if (FILE* f = fopen(record.c_str(), "ab")) {
            fprintf(f, "%s\n", GetCommandLineA());
            fclose(f);
        }
    }

    const char* Eol() const { return crlf ? "\r\n" : "\n"; }

    // The faults that replace or end the output; true when the run is over.
    bool Early() const
    {
        if (hang) Sleep(INFINITE);
        if (empty) return true;
        if (hugeMiB > 0) {
            std::string filler(1023, 'x');
            filler += '\n';
            for (int i = 0; i < hugeMiB * 1024; ++i) fwrite(filler.data(), 1, filler.size(), stdout);
            return true;
        }
        return false;
    }

    // What follows the CSV.
    void Late() const
    {
        if (!exception.empty()) printf("Exception: %s%s", exception.c_str(), Eol());
        fflush(stdout);
        if (hangAfter) Sleep(INFINITE);
        if (closeAndStay) {
            // Every handle on the output pipe goes (the runtime keeps copies of the
            // standard handles of its own), so the reader sees its end.
            fflush(stderr);
            for (ULONG_PTR value = 4; value < 0x4000; value += 4) {
                HANDLE h = reinterpret_cast<HANDLE>(value);
                if (GetFileType(h) == FILE_TYPE_PIPE) CloseHandle(h);
            }
            Sleep(INFINITE);
        }
    }

    std::string Today() const
    {
        if (!today.empty()) return today;
        SYSTEMTIME t;
        GetLocalTime(&t);
        char text[16];
        snprintf(text, sizeof text, "%04d-%02d-%02d", t.wYear, t.wMonth, t.wDay);
        return text;
    }
};
