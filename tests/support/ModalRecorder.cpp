#include "ModalRecorder.h"

#include <mutex>

namespace {
std::mutex g_lock;
std::vector<RecordedModal> g_calls;
INT_PTR g_answer = IDOK;
std::function<INT_PTR(ZModalCall*)> g_handler;

INT_PTR Hook(ZModalCall* call)
{
    std::function<INT_PTR(ZModalCall*)> handler;
    INT_PTR answer;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        g_calls.push_back({call->kind, call->owner, call->text ? call->text : "",
                           call->caption ? call->caption : "", call->type});
        handler = g_handler;
        answer = g_answer;
    }
    return handler ? handler(call) : answer;
}
}  // namespace

void ModalRecorder::Install() { ZSetModalHook(Hook); }

void ModalRecorder::Clear()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_calls.clear();
    g_answer = IDOK;
    g_handler = nullptr;
}

std::vector<RecordedModal> ModalRecorder::Calls()
{
    std::lock_guard<std::mutex> guard(g_lock);
    return g_calls;
}

void ModalRecorder::Answer(INT_PTR result)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_answer = result;
}

void ModalRecorder::Handler(std::function<INT_PTR(ZModalCall*)> handler)
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_handler = std::move(handler);
}
