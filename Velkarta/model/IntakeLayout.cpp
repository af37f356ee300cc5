/*
 * Supplies the starting values of an intake layout, the choices offered for its settings, and the
 * conversion between the layout and stored key/value rows. One field index ties everything
 * together: the same number selects a label, an initial column and title, an entry in both layout
 * arrays and the suffix of two row keys. Writing and reading spell the keys alike, so a key
 * changed on one side must change on the other, and rows already stored under the old key would no
 * longer be found.
 */
#include "IntakeLayout.h"

#include <cstdio>
#include <cstdlib>

// The order must follow TorikomiField, since the position is the field's index.
const char* const kTorikomiFieldLabels[TORIKOMI_FIELD_COUNT] = {
    "コード", "銘柄名", "市場", "業種", "日付け", "始値", "高値", "安値", "終値", "出来高",
};

namespace {

// Columns count from 1 and need not follow the field order: the closing price is row 8 but stands
// in column 6, which becomes "6列目".
struct FieldStart {
    int column;
    const char* title;
};

// The daily all-stock file's columns and titles, by field row.
constexpr FieldStart kInitialFields[TORIKOMI_FIELD_COUNT] = {
    {1, "SC"}, {2, "名称"}, {3, "市場"}, {4, "業種"}, {5, "日付"},
    {10, "始値"}, {11, "高値"}, {12, "安値"}, {6, "株価"}, {14, "出来高"},
};

std::string ColumnLabel(int n) { return std::to_string(n) + "列目"; }

// The form must hold exactly one %d; "DT_retsu_cb_%d" with 9 gives "DT_retsu_cb_9", well within
// the 32 bytes.
std::string Key(const char* form, int index)
{
    char key[32];
    std::snprintf(key, sizeof key, form, index);
    return key;
}

}  // namespace

TorikomiLayout InitialTorikomiLayout()
{
    TorikomiLayout layout;
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) {
        layout.columns[i] = ColumnLabel(kInitialFields[i].column);
        layout.titles[i] = kInitialFields[i].title;
    }
    return layout;
}

const std::vector<std::string>& TorikomiColumnItems()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v;
        for (int n = 1; n <= 25; ++n) v.push_back(ColumnLabel(n));
        return v;
    }();
    return items;
}

const std::vector<std::string>& TorikomiStartItems()
{
    static const std::vector<std::string> items = {"1行目", "2行目", "3行目"};
    return items;
}

const std::vector<std::string>& TorikomiCharsetItems()
{
    static const std::vector<std::string> items = {"UTF-16", "UTF-8", "Shift-JIS"};
    return items;
}

const std::vector<std::string>& TorikomiQuoteItems()
{
    static const std::vector<std::string> items = {kTorikomiNoQuote, "\"", "'"};
    return items;
}

int TorikomiDataStartRow(const std::string& text)
{
    const size_t mark = text.find("行目");
    if (mark == std::string::npos || mark == 0) return 1;
    // Only digits may stand before the mark: "3行目" gives 3, while " 3行目" with a leading space
    // falls back to 1.
    for (size_t i = 0; i < mark; ++i)
        if (text[i] < '0' || text[i] > '9') return 1;
    const int n = std::atoi(text.substr(0, mark).c_str());
    // Rows count from 1, so "0行目" also becomes 1.
    return n >= 1 ? n : 1;
}

std::vector<std::pair<std::string, std::string>> TorikomiLayoutRows(const TorikomiLayout& layout)
{
    std::vector<std::pair<std::string, std::string>> rows;
    rows.emplace_back("DT_kugirimoji", layout.tab ? kTorikomiTab : kTorikomiComma);
    // The mapping is stored as a short word, unlike the delimiter, which is stored as its display
    // text.
    rows.emplace_back("DT_taiouretsu", layout.byTitle ? "title" : "retsu");
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) {
        rows.emplace_back(Key("DT_retsu_cb_%d", i), layout.columns[i]);
        rows.emplace_back(Key("DT_retsu_ed_%d", i), layout.titles[i]);
    }
    rows.emplace_back("DT_data_start", layout.dataStart);
    rows.emplace_back("DT_mojicode", layout.charset);
    rows.emplace_back("DT_kakoi", layout.quote);
    rows.emplace_back("DT_zero", layout.zeroText);
    return rows;
}

void ApplyTorikomiLayoutRows(const std::map<std::string, std::string>& rows, TorikomiLayout& layout)
{
    // A row that exists but is empty still overwrites the field; only a missing key keeps the old
    // value.
    auto apply = [&rows](const std::string& key, std::string& into) {
        const auto it = rows.find(key);
        if (it != rows.end()) into = it->second;
    };
    // An unrecognised text matches neither test, so the current delimiter stays.
    if (const auto it = rows.find("DT_kugirimoji"); it != rows.end()) {
        if (it->second == kTorikomiComma) layout.tab = false;
        if (it->second == kTorikomiTab) layout.tab = true;
    }
    if (const auto it = rows.find("DT_taiouretsu"); it != rows.end()) {
        if (it->second == "retsu") layout.byTitle = false;
        if (it->second == "title") layout.byTitle = true;
    }
    for (int i = 0; i < TORIKOMI_FIELD_COUNT; ++i) {
        apply(Key("DT_retsu_cb_%d", i), layout.columns[i]);
        apply(Key("DT_retsu_ed_%d", i), layout.titles[i]);
    }
    apply("DT_data_start", layout.dataStart);
    apply("DT_mojicode", layout.charset);
    apply("DT_kakoi", layout.quote);
    apply("DT_zero", layout.zeroText);
}
