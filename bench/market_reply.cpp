/*
 * Builds a synthetic market-analysis reply in UTF-8 and reads it back with the market pattern.
 * MakeMarketReply writes the header and then appends day records until the text reaches the
 * requested size; AppendDay and AppendField write each record. Every value comes from a fixed-seed
 * generator, so the same size always gives the same text. MarketReplyGbk converts the default-size
 * reply to GBK. ReadMarketDays counts the pattern's matches in a reply and sums the byte length of
 * every group of every match.
 */
#include "market_reply.h"

#include "client/reply_patterns.h"
#include "util/regex_matcher.h"

#include <cstdint>

namespace dalmiro::bench {
namespace {

const char* const kWords[] = {"连衣裙",      "夏季连衣裙 新款", "雪纺连衣裙女",
                              "碎花裙 长款", "Dress 2026",      "真丝连衣裙 高端"};
const char* const kTrends[] = {"上升", "持平", "下降"};

// A small deterministic generator: the reply must be the same on every run.
struct Lcg {
    std::uint64_t state = 20261211;
    unsigned Next(unsigned bound) {
        // Only the bits from 33 up are used, because the low bits of a power-of-two-modulus linear
        // generator repeat with short periods.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((state >> 33) % bound);
    }
};

void AppendField(std::string& out, const char* name, const std::string& value) {
    out += '"';
    out += name;
    out += "\":\"";
    out += value;
    // The trailing comma is always followed by another field, because the note written last in
    // AppendDay closes the record.
    out += "\",";
}

// Appends one day record: the fields the market pattern reads are in its
// order, with other fields and Chinese text between them.
void AppendDay(std::string& out, Lcg& random, std::size_t day) {
    out += '{';
    AppendField(out, "date",
                "2026-" + std::to_string(1 + day % 12) + "-" + std::to_string(1 + day % 28));
    AppendField(out, "word", kWords[random.Next(std::size(kWords))]);
    AppendField(out, "impression", std::to_string(random.Next(200000)));
    AppendField(out, "click", std::to_string(random.Next(5000)));
    AppendField(out, "price", std::to_string(random.Next(900) + 10));
    AppendField(out, "ctr", std::to_string(random.Next(1000)));
    AppendField(out, "competition", std::to_string(random.Next(3000)));
    AppendField(out, "trend", kTrends[random.Next(std::size(kTrends))]);
    AppendField(out, "cvr", std::to_string(random.Next(800)));
    AppendField(out, "avgPrice", std::to_string(random.Next(900) + 10));
    out += R"("note":"数据来自直通车市场分析，仅供参考"})";
}

} // namespace

MarketReply MakeMarketReply(std::size_t bytes) {
    MarketReply reply;
    std::string& out = reply.utf8;
    // The loop stops only after the record that crosses bytes, so the text ends past bytes by up
    // to one record plus the closing brackets.
    out.reserve(bytes + 512);
    out = R"({"code":"200","msg":"成功","result":{"list":[)";
    Lcg random;
    // days is both the record count and the index of the next record's date.
    for (; out.size() < bytes; ++reply.days) {
        if (reply.days > 0) {
            out += ',';
        }
        AppendDay(out, random, reply.days);
    }
    out += "]}}";
    return reply;
}

Text MarketReplyGbk() {
    return Utf8ToGbk(MakeMarketReply(kMarketReplyBytes).utf8);
}

MarketPass ReadMarketDays(const Text& reply) {
    RegexMatcher m;
    m.Create(patterns::kMarketDays, reply);
    MarketPass pass;
    pass.matches = m.MatchCount();
    const int groups = m.SubMatchCount();
    // Match and group indices both start at 1, and group 0 is never read.
    for (int i = 1; i <= pass.matches; ++i) {
        for (int g = 1; g <= groups; ++g) {
            pass.groupBytes += m.SubMatchText(i, g).size();
        }
    }
    return pass;
}

} // namespace dalmiro::bench
