// Helpers of the network and database tests: the framework's network log collected
// while a test runs; the file helpers every test group shares come with it.
#pragma once

#include <string>
#include <vector>

#include "TestFiles.h"

// Collects the framework's network log lines while it lives.
class NetLogCapture {
public:
    NetLogCapture();
    ~NetLogCapture();
    std::vector<std::string> lines;
    NetLogCapture(const NetLogCapture&) = delete;
    NetLogCapture& operator=(const NetLogCapture&) = delete;
};
