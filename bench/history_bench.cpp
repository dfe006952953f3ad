// Recording a 10,000-row run into the keyword history: every row through the program's history
// log as "开始查询" records them (each row one INSERT that commits itself, the write-ahead log
// copied into the database every thousand pages), and the store closed at the end, which copies
// the rest of the log into it. Prints the thread's CPU time and the wall time per row and in all,
// closing included, and the file's size afterwards, a row's share of it too; the CPU time per row
// is what recording adds to each keyword of a run (compare with analysis_run_bench's CPU time per
// keyword).
//
//   build/bench/history_bench [rows] [folder]
#include "app/history_log.h"
#include "app/keyword_history.h"
#include "bench_files.h"
#include "history/history_store.h"
#include "util/text.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

using namespace dalmiro;
using bench::FileBytes;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The texts of a ranking row as the list shows them after an analysis.
HistoryRow RowOf(int n) {
    HistoryRow row;
    row.recordedAt = "2024-05-20 09:30:00";
    row.source = Gbk("开始查询");
    row.campaign = Gbk("夏季连衣裙推广计划");
    row.item = Gbk("2024夏季新款碎花雪纺连衣裙女中长款");
    row.keyword = Gbk("连衣裙 碎花 雪纺 ") + std::to_string(n);
    row.figures = {"1.20",
                   std::to_string(n % 100 + 1),
                   std::to_string(20 + n % 7),
                   "1000 | " + std::to_string(n % 50),
                   "2.00 | 0.01",
                   "50.00 | -0.50",
                   "20",
                   "5.0",
                   Gbk("很好"),
                   "10.0"};
    return row;
}

} // namespace

int main(int argc, char** argv) {
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const std::string folder = argc > 2 ? argv[2]
                                        : (std::filesystem::temp_directory_path() /
                                           ("dalmiro-history-bench-" + std::to_string(getpid())))
                                              .string();
    const std::string file = folder + "/history.sqlite3";
    std::filesystem::remove_all(folder);

    std::vector<HistoryRow> prepared;
    prepared.reserve(static_cast<std::size_t>(rows));
    for (int n = 0; n < rows; ++n)
        prepared.push_back(RowOf(n));

    auto log = std::make_unique<HistoryLog>();
    log->UseFile(file, OpenHistoryStore);
    // The file is created and its schema made by the first row, as in the program.
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (const HistoryRow& row : prepared)
        if (log->Record(HistoryList::Ranking, row)) {
            std::fputs("the history file failed\n", stderr);
            return 1;
        }
    const double cpuOpen = ThreadCpuSeconds() - cpuStart;
    std::printf("while open: database %ju bytes, WAL %ju bytes\n", FileBytes(file),
                FileBytes(file + "-wal"));
    // Closing copies the write-ahead log into the database: part of what recording costs.
    log.reset();
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("recorded %d ranking rows into %s\n", rows, file.c_str());
    std::printf("thread CPU   %8.3f s in all, %7.1f us a row (%.1f us before closing)\n", cpu,
                1e6 * cpu / rows, 1e6 * cpuOpen / rows);
    std::printf("wall time    %8.3f s in all, %7.1f us a row\n", wall, 1e6 * wall / rows);
    std::printf("closed: database %ju bytes (%.0f bytes a row), WAL %ju bytes\n", FileBytes(file),
                static_cast<double>(FileBytes(file)) / rows, FileBytes(file + "-wal"));
    if (argc <= 2)
        std::filesystem::remove_all(folder);
    return 0;
}
