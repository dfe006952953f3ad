#pragma once
// What the keyword history keeps, and the storage the program records it through. The storage
// itself (an SQLite file) lives above this layer and is handed in by whoever starts the program
// (main.cpp, a test), so the commands record rows without knowing how they are kept. Nothing
// here throws or shows a message: every operation answers a fault.
#include "util/text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dalmiro {

// The two lists whose rows are recorded, each kept apart.
enum class HistoryList { Ranking, Metrics };

struct HistoryRow {
    std::string recordedAt; // local time, "2024-05-20 09:30:00"
    Text source;   // GBK: the command that wrote the row ("开始查询", "重查排名", ...)
    Text campaign; // GBK; empty where the list has none
    Text item;     // GBK; empty where the list has none
    Text keyword;  // GBK
    // GBK, in the order of the list's recorded columns, as the list showed them; missing ones
    // are empty.
    std::vector<Text> figures;

    friend bool operator==(const HistoryRow&, const HistoryRow&) = default;
};

// One change of a keyword's maximum bid that the program made at the back office.
struct BidChange {
    std::string recordedAt; // local time, "2024-05-20 09:30:00"
    Text source; // GBK: the command that made it ("更新出价", "批量出价", "撤销批量出价")
    // Shared by the changes of one batch or undo, numbered upwards; 0 for a single update.
    std::int64_t batch = 0;
    Text campaign; // GBK, the campaign's name as shown (may be empty)
    std::string campaignId;
    Text adGroupId;
    Text keywordId;
    Text keyword;                       // GBK
    std::optional<long long> oldBidFen; // none when the row showed no bid
    long long newBidFen = 0;

    friend bool operator==(const BidChange&, const BidChange&) = default;
};

enum class HistoryFault {
    None,
    Unusable, // the file or its folder cannot be opened, created or written
    Damaged,  // the file is not a database or is corrupt
    Locked,   // another program holds the file
    Newer,    // a newer version of the program made the file
};

class HistoryStorage {
  public:
    virtual ~HistoryStorage() = default;

    // The fault met when opening; a storage with a fault records and reads nothing.
    virtual HistoryFault Fault() const = 0;
    // The storage's own words for the last fault, for the log.
    virtual const std::string& FaultDetail() const = 0;

    // Adds one row; it is kept once this returns without a fault.
    virtual HistoryFault Record(HistoryList list, const HistoryRow& row) = 0;
    // Every row of the keyword, oldest first (rows of the same second in the order recorded).
    virtual std::vector<HistoryRow> RowsOf(HistoryList list, const Text& keyword,
                                           HistoryFault* fault = nullptr) = 0;
    // The keyword's last row recorded for the item (the latest time; of rows of the same second
    // the one recorded last); nothing when there is none.
    virtual std::optional<HistoryRow> LastRowOf(HistoryList list, const Text& keyword,
                                                const Text& item,
                                                HistoryFault* fault = nullptr) = 0;

    // Adds one bid change; it is kept once this returns without a fault.
    virtual HistoryFault RecordBidChange(const BidChange& change) = 0;
    // A new batch number, larger than every one recorded and every one handed out before, so
    // that numbers keep growing across restarts.
    virtual std::int64_t NextBidBatch(HistoryFault* fault = nullptr) = 0;
    // The changes of the most recently recorded batch (batch != 0), whatever command made it, in
    // the order recorded; empty when none was.
    virtual std::vector<BidChange> LatestBidBatch(HistoryFault* fault = nullptr) = 0;
    // Every bid change of the keyword, oldest first (changes of the same second in the order
    // recorded).
    virtual std::vector<BidChange> BidChangesOf(const Text& keyword,
                                                HistoryFault* fault = nullptr) = 0;
};

// Opens the storage kept in the file at `path` (never null; a storage that could not be opened
// says so through Fault()).
using HistoryOpener = std::function<std::unique_ptr<HistoryStorage>(const std::string& path)>;

} // namespace dalmiro
