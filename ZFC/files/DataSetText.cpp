/*
 * Writes and reads a text of named sections holding columns, row counts and cells. ColumnLine and
 * CellLine each build one line, with the free text last and escaped by AppendEscaped.
 * ParseSectioned goes the other way: it undoes the escapes byte by byte and hands each finished
 * line to TakeLine, which files it by section name. CountHolds then compares the announced row
 * count with the amount of data. Scramble and Unscramble are a separate step on the whole text,
 * for the caller to apply.
 */
#include "files/DataSetText.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "ZSjisText.h"

namespace datasettext {

namespace {

// Bytes of the character at i within len: 2 for a lead byte with a byte after it.
size_t CharAt(const char* text, size_t i, size_t len)
{
    // A lead byte at the very end counts as 1, so stepping by the result cannot pass len.
    return sjis::IsLead(static_cast<unsigned char>(text[i])) && i + 1 < len ? 2 : 1;
}

// atoi's reading of a field, held within int.
int Number(const std::string& s)
{
    long long v = 0;
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    // Capping at 2^32 on every digit keeps a long row of digits from overflowing, yet stays above
    // INT_MAX, so "99999999999" ends as 2147483647. Reading stops at the first other character:
    // "12x" gives 12, and no digits give 0.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min(v * 10 + (s[i] - '0'), 1LL << 32);
    return static_cast<int>(std::clamp(negative ? -v : v, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

// Splits off the text before each of `n` commas; false when a comma is missing.
bool SplitFields(const std::string& line, int n, std::vector<std::string>& fields,
                 std::string& rest)
{
    size_t at = 0;
    for (int k = 0; k < n; ++k) {
        size_t comma = line.find(',', at);
        if (comma == std::string::npos) return false;
        fields.push_back(line.substr(at, comma - at));
        at = comma + 1;
    }
    // Later commas stay in rest: "3,1,a,b" with n 2 gives "3", "1" and "a,b". That is why the free
    // text stands last and its commas need no escape.
    rest = line.substr(at);
    return true;
}

void TakeLine(Sectioned& out, const std::string& section, const std::string& line)
{
    if (line.empty()) return;
    std::vector<std::string> f;
    std::string rest;
    if (section == "ZColumnList") {
        // A line with too few commas is dropped, as is every line of a section with another name.
        if (SplitFields(line, 3, f, rest))
            out.columns.push_back({Number(f[0]), Number(f[1]), Number(f[2]), rest});
    } else if (section == "RowCount") {
        const int n = Number(line);
        if (n < 0)
            out.negativeCount = true;
        else
            out.rowCount += n;
    } else if (section == "ZRowList") {
        if (SplitFields(line, 2, f, rest)) out.cells.push_back({Number(f[0]), Number(f[1]), rest});
    }
}

void Shift(std::string& bytes, int delta)
{
    // The first and last byte stay as they are; of four bytes only the middle two move. Writing
    // the test as i + 1 keeps an empty text from wrapping around. Sums wrap at 256, so shifting by
    // -k restores each byte.
    for (size_t i = 1; i + 1 < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) + delta);
}

}  // namespace

void Scramble(std::string& bytes, unsigned char k) { Shift(bytes, k); }
void Unscramble(std::string& bytes, unsigned char k) { Shift(bytes, -static_cast<int>(k)); }

void AppendEscaped(std::string& out, const char* text)
{
    for (const char* p = text; *p; p = sjis::Next(p)) {
        // Two-byte characters are copied whole, because the second byte of a Shift-JIS character
        // can have the value of '}'.
        if (sjis::CharLen(p) == 2) {
            out.append(p, 2);
        } else if (*p == '}') {
            out += "}}";
        } else if (*p == '\r') {
            out += "}r";
        } else if (*p == '\n') {
            out += "}n";
        } else {
            out += *p;
        }
    }
}

std::string ColumnLine(int id, int left, int width, const char* name)
{
    // Three numbers of at most 11 characters, three commas and the terminator need 37 bytes.
    char head[48];
    std::snprintf(head, sizeof head, "%d,%d,%d,", id, left, width);
    std::string line = head;
    AppendEscaped(line, name ? name : "");
    return line + "\r\n";
}

std::string CellLine(int row, int cell, const char* text)
{
    char head[32];
    std::snprintf(head, sizeof head, "%d,%d,", row, cell);
    std::string line = head;
    AppendEscaped(line, text ? text : "");
    return line + "\r\n";
}

Sectioned ParseSectioned(const char* text, size_t len)
{
    Sectioned out;
    std::string section;  // empty outside a section
    bool inSection = false;
    std::string name;
    std::string line;
    auto skipLineEnd = [&](size_t& i) {
        if (i < len && text[i] == '\r') ++i;
        if (i < len && text[i] == '\n') ++i;
    };
    size_t i = 0;
    while (i < len) {
        const size_t n = CharAt(text, i, len);
        const char c = text[i];
        if (!inSection) {
            i += n;
            // The test for one byte matters: '{' can also be the second half of a character. Line
            // ends outside a section do not enter the name.
            if (n == 1 && c == '{') {
                section = name;
                name.clear();
                inSection = true;
                skipLineEnd(i);
            } else if (n == 2 || (c != '\r' && c != '\n')) {
                name.append(text + i - n, n);
            }
            continue;
        }
        if (n == 2) {
            line.append(text + i, 2);
            i += 2;
        } else if (c == '\r' || c == '\n') {
            ++i;
            // CR LF counts as one line end, and so does either alone.
            if (c == '\r' && i < len && text[i] == '\n') ++i;
            TakeLine(out, section, line);
            line.clear();
        } else if (c == '}') {
            ++i;
            // Only a line that is exactly "end" before the '}' closes the section; in "1,2,end}}"
            // the pair is an escaped '}'.
            if (line == "end") {
                inSection = false;
                line.clear();
                skipLineEnd(i);
            } else if (i < len && (text[i] == '}' || text[i] == 'r' || text[i] == 'n')) {
                line += text[i] == '}' ? '}' : (text[i] == 'r' ? '\r' : '\n');
                ++i;
            }  // any other '}' is dropped, as the first readers did
        } else {
            line += c;
            ++i;
        }
    }
    // If the text stops before the closing mark, the last line is still taken.
    if (inSection) TakeLine(out, section, line);
    return out;
}

bool CountHolds(const Sectioned& content, size_t bytes)
{
    // Three cells in 100 bytes allow at most 103 rows; a count of 104, or any negative one, is
    // refused.
    const unsigned long long most = content.cells.size() + static_cast<unsigned long long>(bytes);
    return !content.negativeCount && static_cast<unsigned long long>(content.rowCount) <= most;
}

}  // namespace datasettext
