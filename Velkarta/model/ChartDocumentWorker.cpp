/*
 * Takes each open or save through one path: the start call joins the last thread and moves the job
 * into a new one, and Run does the file work, queues the Result under the lock and posts the
 * message that tells the window to call TakeResult.
 */
#include "ChartDocumentWorker.h"

#include <utility>

ChartDocumentWorker::~ChartDocumentWorker() { Wait(); }

void ChartDocumentWorker::Wait()
{
    if (thread.joinable()) thread.join();
}

bool ChartDocumentWorker::Busy() { return running.load(); }

void ChartDocumentWorker::StartSave(const std::string& path, std::vector<std::string> favourites,
                                    ChartSnapshot snapshot)
{
    // Assigning to a std::thread that is still joinable terminates the program, so even a finished
    // one is joined first.
    Wait();
    Result job;
    job.path = path;
    running = true;
    thread = std::thread(&ChartDocumentWorker::Run, this, std::move(job), std::move(favourites), std::move(snapshot));
}

void ChartDocumentWorker::StartOpen(const std::string& path)
{
    Wait();
    Result job;
    job.open = true;
    job.path = path;
    running = true;
    thread = std::thread(&ChartDocumentWorker::Run, this, std::move(job), std::vector<std::string>{},
                         ChartSnapshot{});
}

void ChartDocumentWorker::Run(Result job, std::vector<std::string> favourites, ChartSnapshot snapshot)
{
    if (job.open) job.ok = ReadChartDocument(job.path.c_str(), &job.content, &job.reason);
    else job.ok = WriteChartDocument(job.path.c_str(), favourites, std::move(snapshot), &job.reason);
    {
        std::lock_guard<std::mutex> guard(lock);
        done.push_back(std::move(job));
    }
    // Cleared after the push, so a caller that sees Busy turn false finds the result queued.
    running = false;
    if (notify) PostMessageA(notify, message, 0, 0);
}

bool ChartDocumentWorker::TakeResult(Result* out)
{
    std::lock_guard<std::mutex> guard(lock);
    if (done.empty()) return false;
    *out = std::move(done.front());
    done.pop_front();
    return true;
}
