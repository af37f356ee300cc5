// Picture files for the image tests, written byte by byte: a small uncompressed RGB
// TIFF whose first directory may carry an EXIF user comment (tag 37510), which GDI+
// reports as property 37510.
#pragma once

#include <string>

// The comment's bytes as its writers store them: UTF-16 little-endian with a NUL.
std::string Utf16Comment(const std::wstring& text);
// A width x height TIFF of one colour; `comment` (raw bytes) left out when empty.
std::string TiffPicture(int width, int height, unsigned char r, unsigned char g, unsigned char b,
                        const std::string& comment = std::string());
