// The intake layout: how a CSV file of daily prices whose columns stand in any order is
// read (delimiter, character set, quote character, first data row, where each field
// stands, by column number or by a title of the file's first row, and the text that
// stands for zero), as a record of its own. The data-intake page shows it and edits it;
// the parser and the registration worker read a copy of it, never the page.
//
// Stored form: rows of koumokutb (settei.db) under the "DT_" keys, values as the page's
// elements show them. A key without a row leaves the value as it was.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The ten field rows of the layout, by index. Name, market and sector are kept and
// stored like the others, but nothing reads them.
enum TorikomiField {
    TORIKOMI_CODE = 0,
    TORIKOMI_NAME = 1,
    TORIKOMI_MARKET = 2,
    TORIKOMI_SECTOR = 3,
    TORIKOMI_DATE = 4,
    TORIKOMI_OPEN = 5,
    TORIKOMI_HIGH = 6,
    TORIKOMI_LOW = 7,
    TORIKOMI_CLOSE = 8,
    TORIKOMI_VOLUME = 9,
    TORIKOMI_FIELD_COUNT = 10,
};

// The labels of the field rows on the page ("コード", "銘柄名", ... "出来高").
extern const char* const kTorikomiFieldLabels[TORIKOMI_FIELD_COUNT];

// The texts of the layout's choices, as the page's radios and combos show them.
constexpr const char* kTorikomiComma = "カンマ";
constexpr const char* kTorikomiTab = "タブ";
constexpr const char* kTorikomiByColumn = "列で固定";
constexpr const char* kTorikomiByTitle = "タイトルで選択";
constexpr const char* kTorikomiNoQuote = "なし";

struct TorikomiLayout {
    bool tab = false;      // the delimiter: false a comma, true a tab
    bool byTitle = false;  // the mapping: false column numbers, true titles of the first row
    std::array<std::string, TORIKOMI_FIELD_COUNT> columns;  // "1列目" to "25列目"
    std::array<std::string, TORIKOMI_FIELD_COUNT> titles;
    std::string dataStart = "2行目";  // "1行目", "2行目", "3行目"
    std::string charset = "Shift-JIS";  // "UTF-16", "UTF-8", "Shift-JIS"
    std::string quote = "\"";           // "なし", the double quote, the apostrophe
    std::string zeroText = "-";         // a cell that holds exactly this reads as 0; empty: none
};

// The layout of a first start: the columns and titles of the daily all-stock files
// (code 1 "SC", date 5 "日付", open 10 "始値", high 11 "高値", low 12 "安値", close 6 "株価",
// volume 14 "出来高").
TorikomiLayout InitialTorikomiLayout();

// The combos' items: "1列目" to "25列目"; "1行目" to "3行目"; "UTF-16", "UTF-8",
// "Shift-JIS"; "なし", the double quote, the apostrophe.
const std::vector<std::string>& TorikomiColumnItems();
const std::vector<std::string>& TorikomiStartItems();
const std::vector<std::string>& TorikomiCharsetItems();
const std::vector<std::string>& TorikomiQuoteItems();

// The first data row a combo text names: the number before "行目" (1 when there is none).
int TorikomiDataStartRow(const std::string& text);

// The layout as koumokutb rows, in the stored order: "DT_kugirimoji", "DT_taiouretsu",
// then per field row "DT_retsu_cb_%d" and "DT_retsu_ed_%d", "DT_data_start",
// "DT_mojicode", "DT_kakoi", "DT_zero".
std::vector<std::pair<std::string, std::string>> TorikomiLayoutRows(const TorikomiLayout& layout);
// Applies the stored rows (key to value) over the layout: "DT_kugirimoji" only when it
// is "カンマ" or "タブ", "DT_taiouretsu" only when it is "retsu" or "title"; every other
// key's value as it stands.
void ApplyTorikomiLayoutRows(const std::map<std::string, std::string>& rows, TorikomiLayout& layout);
