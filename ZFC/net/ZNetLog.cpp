#include "ZNetLog.h"

#include <mutex>

namespace {
std::mutex g_lock;  // the update-check thread writes while the UI thread may install
ZNetLogWriter g_writer = nullptr;
void* g_context = nullptr;
}  // namespace

void ZSetNetLogWriter(ZNetLogWriter writer, void* context)
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_writer = writer;
    g_context = context;
}

void ZNetLog(const char* line)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_writer && line) g_writer(g_context, line);
}
