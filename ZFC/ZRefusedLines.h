// The lines a reader of an outside file or listing refused, gathered for one log line.
// A file of many bad lines costs one log row, never a row per line: the reader adds each
// refused line here and logs Summary() once when the file is done. The first few lines are
// kept (each cut on a character boundary), the rest only counted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ZfcExport.h"

class ZFC_API ZRefusedLines {
public:
    // Lines kept for the log line; the others are counted only.
    static constexpr size_t kSamples = 3;
    // Bytes kept of each sample line.
    static constexpr size_t kSampleBytes = 80;

    void Add(const char* line);
    void Add(const std::string& line) { Add(line.c_str()); }
    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // "<what> N 件: a / b / c" and, past the kept lines, " ほか M 件"; empty when nothing
    // was refused.
    std::string Summary(const std::string& what) const;

private:
    std::vector<std::string> samples_;
    size_t count_ = 0;
};
