#include "DataLog.h"

#include <mutex>

namespace {
std::mutex g_lock;  // the load thread writes while the UI thread may install
DataLogWriter g_writer = nullptr;
void* g_context = nullptr;
}  // namespace

void SetDataLogWriter(DataLogWriter writer, void* context)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_writer = writer;
    g_context = context;
}

void DataLog(const char* line)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_writer && line) g_writer(g_context, line);
}
