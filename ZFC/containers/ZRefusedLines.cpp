// The refused lines of one file, gathered for one log line.
#include "ZRefusedLines.h"

#include <cstring>

#include "ZSjisText.h"

// Counts every line added but stores only the first kSamples, shortened through FitLen, so a flood
// of refusals cannot grow the list; Summary reports both.
void ZRefusedLines::Add(const char* line)
{
    ++count_;
    if (samples_.size() >= kSamples) return;
    const char* text = line ? line : "";
    samples_.emplace_back(text, sjis::FitLen(text, strlen(text), kSampleBytes));
}

std::string ZRefusedLines::Summary(const std::string& what) const
{
    if (count_ == 0) return std::string();
    std::string out = what + " " + std::to_string(count_) + " 件:";
    for (size_t i = 0; i < samples_.size(); ++i) out += (i ? " / " : " ") + samples_[i];
    // If 3 of 10 added lines were kept, the text ends in "ほか 7 件".
    if (count_ > samples_.size()) out += " ほか " + std::to_string(count_ - samples_.size()) + " 件";
    return out;
}
