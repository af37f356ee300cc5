/*
 * Byte-level text helpers with no locale and no quoting rules. Both list functions split with
 * SplitCsvLine, but IsSafeSymbolList tests each item as it stands while SplitSymbols trims it
 * first, so a blank after a comma fails the check yet vanishes from the split list. SplitLogText
 * leans on sjis::FitLen for character borders and then prefers a line end.
 */
#include "StoreTexts.h"

#include <algorithm>

#include "ZSjisText.h"

void TrimBlanks(std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    text.erase(text.find_last_not_of(" \t") + 1);
    text.erase(0, first);
}

std::string TrimLine(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

std::string StripUtf8Bom(const std::string& text)
{
    if (text.size() > 2 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) return text.substr(3);
    return text;
}

std::vector<std::string> SplitCsvLine(const std::string& line)
{
    std::vector<std::string> fields;
    if (line.empty()) return fields;
    size_t start = 0;
    // "a,,b," gives "a", "", "b" and "": after the last comma `start` equals the length, where
    // substr still returns an empty text.
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

namespace {

bool SymbolChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '^' ||
           c == '=' || c == '_' || c == '-';
}

}  // namespace

bool IsSafeSymbol(const std::string& symbol)
{
    // A leading "-" would make the symbol an option of the downloader.
    return !symbol.empty() && symbol[0] != '-' && std::all_of(symbol.begin(), symbol.end(), SymbolChar);
}

bool IsSafeSymbolList(const std::string& text)
{
    if (text.empty()) return true;
    for (const std::string& item : SplitCsvLine(text))
        if (!item.empty() && !IsSafeSymbol(item)) return false;
    return true;
}

std::vector<std::string> SplitSymbols(const std::string& list)
{
    std::vector<std::string> items;
    for (const std::string& field : SplitCsvLine(list)) {
        std::string item = TrimLine(field);
        // The linear search keeps the order of first appearance, which a set would lose.
        if (!item.empty() && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    return items;
}

std::vector<std::string> SplitLogText(const std::string& text, size_t limit)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (text.size() - start > limit) {
        size_t cut = sjis::FitLen(text.c_str() + start, text.size() - start, limit);
        // Looks backwards from the piece's last byte; a hit before `start` belongs to an earlier
        // piece. With limit 10, "abc\ndefghijk" is cut after the line feed into 4 and 8 bytes.
        const size_t lineEnd = text.rfind('\n', start + cut - 1);
        if (lineEnd != std::string::npos && lineEnd >= start) cut = lineEnd + 1 - start;
        pieces.push_back(text.substr(start, cut));
        start += cut;
    }
    // An empty text still gives one empty piece.
    if (start < text.size() || pieces.empty()) pieces.push_back(text.substr(start));
    return pieces;
}
