// The blocks that a string table's rows and cells are carved from, and what the CSV
// reader uses of the table beyond its interface. A cell costs one carve of its element
// (and its text) instead of one heap block of its own: on a large file the
// allocations, and the fresh memory they touch, were the better part of the reading
// time.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "ZStringListX.h"

class ZStringCellPool {
public:
    // `bytes` of fresh storage, aligned for cells and rows; valid while the pool lives.
    void* Carve(size_t bytes);
    // Keeps a whole buffer (a file's text) for the pool's lifetime; returns it.
    char* Keep(std::unique_ptr<char[]> buffer);

private:
    std::vector<std::unique_ptr<char[]>> blocks;
    char* next = nullptr;
    size_t left = 0;
    size_t blockSize = 4096;  // grows with the table, up to kLargestBlock
};

struct ZStringTableAccess {
    // Hands the text to the table, whose cells may then point into it.
    static char* KeepText(ZStringListXList* table, std::unique_ptr<char[]> text);
    // Appends a cell whose text is the len bytes at text, which the table keeps and
    // which hold a terminator at text[len]. The row is one of the table's.
    static ZStringXElement* AddKeptCell(ZStringListX* row, char* text, size_t len);
};
