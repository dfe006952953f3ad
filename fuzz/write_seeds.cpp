// dalmiro-fuzz-seeds FOLDER: writes seed inputs for every fuzz target into FOLDER/<target>/,
// made of what the substitute services really send: it starts them on loopback, signs in through
// the program's own HTTP layer, asks every back-office and public path the client asks for a few
// keywords, and writes each reply (cut to 4 KiB, so that libFuzzer keeps its usual input length)
// in the form the target reads, with the target's choice bytes in front where it has them.
//
//   build/fuzz/dalmiro-fuzz-seeds fuzz/corpus
#include "client/campaign_list.h"
#include "client/login_info.h"
#include "client/promoted_item_list.h"
#include "client/reply_patterns.h"
#include "client/service_reply.h"
#include "client/service_urls.h"
#include "lists/keyword_file.h"
#include "net/hosts.h"
#include "net/http.h"
#include "sim/sim_server.h"
#include "util/regex_matcher.h"
#include "util/text.h"
#include "util/url_encode.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dalmiro {
namespace {

// Every seed passes through SeedWriter::Write, which keeps only the first kSeedLimit bytes;
// shorter replies are written whole.
constexpr std::size_t kSeedLimit = 4096;
// The keywords asked for (UTF-8): Chinese, with a space, with ASCII letters.
constexpr std::string_view kKeywords[] = {"连衣裙", "手机壳 女", "T恤"};
// Choice bytes of the text-search target: letter case ignored, value from after the left marker,
// start at position 1; then the marker sets of the login token and the two item-count forms.
constexpr char kSearchChoices = (5 << 2) | 3;
constexpr char kTokenMarkers = 0;
// WriteSeeds puts one of these after kSearchChoices: kTokenMarkers for the login info, and for a
// search page kTenThousandMarkers when it holds the GBK text "万<", else kUnitMarkers.
constexpr char kUnitMarkers = 2;
constexpr char kTenThousandMarkers = 4;

// Writes each seed to FOLDER/<target>/seed_<name>, creating the target folder on first use and
// counting each call; a second write under the same target and name truncates the earlier file.
class SeedWriter {
  public:
    explicit SeedWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void Write(std::string_view target, std::string_view name, std::string_view bytes) {
        const std::filesystem::path dir = folder_ / target;
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / ("seed_" + std::string(name)), std::ios::binary);
        const std::string_view cut = bytes.substr(0, kSeedLimit);
        out.write(cut.data(), static_cast<std::streamsize>(cut.size()));
        ++written_;
    }
    int Written() const { return written_; }

  private:
    std::filesystem::path folder_;
    int written_ = 0;
};

// The texts of one group of every match.
std::vector<Text> GroupTexts(std::string_view pattern, const Text& replyGbk, int group) {
    RegexMatcher matcher;
    matcher.Create(pattern, replyGbk);
    std::vector<Text> texts;
    // Match numbers run from 1 through MatchCount inclusive, so each match adds one text, the
    // chosen group, in match order.
    for (int m = 1; m <= matcher.MatchCount(); ++m) {
        texts.push_back(matcher.SubMatchText(m, group));
    }
    return texts;
}

// The separator goes only where joined is already non-empty: with {"", "a"} and "\n" the result is
// "a", since an empty first text leaves joined empty.
std::string Joined(const std::vector<Text>& texts, std::string_view separator) {
    std::string joined;
    for (const Text& text : texts) {
        if (!joined.empty()) {
            joined += separator;
        }
        joined += text;
    }
    return joined;
}

// UTF-8 text as UTF-16LE code units, without a terminating one.
std::string Utf16Le(const std::string& utf8) {
    std::string wide = WideFromText(utf8, kCodePageUtf8);
    // Drops the final two bytes, the UTF-16 unit that ends WideFromText's result; WriteSeeds adds
    // the FF FE byte order mark itself.
    wide.resize(wide.size() - 2);
    return wide;
}

// Renders the list through WriteKeywordFile into memory, so the seed holds exactly the bytes it
// writes for these keywords.
std::string KeywordFile(const std::vector<Text>& keywords) {
    std::ostringstream out;
    WriteKeywordFile(out, keywords);
    return out.str();
}

// The raw header block of a reply, asked for through the full request routine.
std::string HeaderBlock(const std::string& url, HttpMethod method, Bytes body) {
    std::string headers;
    HttpRequestOptions options;
    options.body = std::move(body);
    // HttpRequest fills the local string through this pointer; the reply body is dropped and only
    // the raw header block is returned.
    options.responseHeaders = &headers;
    HttpRequest(url, method, options);
    return headers;
}

int WriteSeeds(const std::filesystem::path& folder) {
    // A failed start returns 1 before any seed is written, and main passes that on as the exit
    // code.
    sim::SimServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "dalmiro-fuzz-seeds: the substitute services did not start\n");
        return 1;
    }
    const Hosts hosts = HostsAt(server.BaseUrl());
    SeedWriter seeds(folder);

    // Before signing in: the back office's refusal.
    seeds.Write("reply_judging", "not_signed_in", ServiceGet(LoginInfoUrl(hosts)).body);

    // Signing in falls after the refusal seed above and before every other back-office fetch, so
    // the same login-info URL fetched again below answers with the login info.
    const sim::SimAccount account = server.Data().Account();
    const std::string signIn =
        HeaderBlock(server.BaseUrl() + "/login.htm", HttpMethod::Post,
                    "loginId=" + account.loginId + "&password=" + account.password);
    // The leading byte is the reply_cookies target's choice: 0 for the sign-in reply's headers, 1
    // for the campaign list's.
    seeds.Write("reply_cookies", "sign_in", std::string(1, '\0') + signIn);
    seeds.Write("reply_cookies", "campaigns",
                std::string(1, '\1') + HeaderBlock(CampaignListUrl(hosts), HttpMethod::Get, {}));

    const Bytes loginInfo = ServiceGet(LoginInfoUrl(hosts)).body;
    // This token goes into every POST body below as token=..., which the back office compares with
    // the session's token before any POST route runs.
    const Text token = TokenFromLoginInfo(Utf8ToGbk(loginInfo));
    seeds.Write("reply_patterns", "login_info", loginInfo);
    seeds.Write("reply_judging", "login_info", loginInfo);
    seeds.Write("text_search", "login_info",
                std::string{kSearchChoices, kTokenMarkers} + Utf8ToGbk(loginInfo));

    const Bytes campaignReply = ServiceGet(CampaignListUrl(hosts)).body;
    seeds.Write("reply_patterns", "campaigns", campaignReply);
    seeds.Write("reply_judging", "campaigns", campaignReply);
    const auto campaigns = FetchCampaigns(hosts);
    // Promoted-item and keyword seeds come only from the first campaign and its first item, and
    // are skipped when either fetch fails or returns an empty list.
    if (campaigns.Ok() && !campaigns.Value().empty()) {
        const std::string campaignId = std::to_string(campaigns.Value().front().id);
        seeds.Write("reply_patterns", "promoted_items",
                    ServiceGet(PromotedItemListUrl(hosts, campaignId)).body);
        const auto items = FetchPromotedItems(hosts, campaignId);
        if (items.Ok() && !items.Value().empty()) {
            seeds.Write(
                "reply_patterns", "keywords",
                ServiceGet(KeywordListUrl(hosts, campaignId, items.Value().front().adGroupId))
                    .body);
        }
    }

    const std::string tokenField = "token=" + token;
    std::vector<Text> figures;
    std::vector<Text> relatedWords;
    // Keyword k gives seeds suffixed k+1, so names run _1 to _3 in kKeywords order.
    for (std::size_t k = 0; k < std::size(kKeywords); ++k) {
        const Text keyword = Gbk(kKeywords[k]);
        const std::string encoded = UrlEncode(keyword);
        // %5B%22 and %22%5D are the escapes of [" and "], so the market query carries a
        // one-element JSON array whose first string the market handler reads as the keyword.
        const std::string list = "%5B%22" + encoded + "%22%5D";
        const std::string n = std::to_string(k + 1);

        const Bytes ranking = ServiceGet(RankingLookupUrl(hosts, encoded)).body;
        const Bytes market =
            ServicePost(MarketAnalysisUrl(hosts, list, "2013-2-22", "2013-2-28"), tokenField).body;
        const Bytes related =
            ServicePost(RelatedWordsUrl(hosts, encoded, "2013-2-28"), tokenField).body;
        const Bytes withFigures =
            ServicePost(RelatedWordFiguresUrl(hosts, encoded), tokenField).body;
        const Bytes suggest = ServiceGet(SuggestUrl(hosts, encoded)).body;
        // The search page alone takes the GBK escapes of PercentEncodeGbk; the other paths take
        // UrlEncode's form of the same keyword.
        const Bytes page = ServiceGet(SearchPageUrl(hosts, PercentEncodeGbk(keyword))).body;
        // Pointers to the locals above, alive for the whole pass; each reply is written under
        // reply_patterns as its prefix plus the keyword's number.
        const std::pair<std::string_view, const Bytes*> replies[] = {{"ranking_", &ranking},
                                                                     {"market_", &market},
                                                                     {"related_", &related},
                                                                     {"figures_", &withFigures},
                                                                     {"suggest_", &suggest}};
        for (const auto& [name, reply] : replies) {
            seeds.Write("reply_patterns", std::string(name) + n, *reply);
        }
        seeds.Write("reply_judging", "market_" + n, market);
        seeds.Write("code_pages", "suggest_" + n, suggest);
        seeds.Write("code_pages", "search_page_" + n, page);
        seeds.Write("item_count", "search_page_" + n, page);
        const bool tenThousands = page.find(Gbk("万<")) != std::string::npos;
        seeds.Write("text_search", "search_page_" + n,
                    std::string{kSearchChoices, tenThousands ? kTenThousandMarkers : kUnitMarkers} +
                        page);
        // The leading byte's lowest bit is the url_encode target's keep-safe switch: 0 for the
        // plain form, 1 for the keep-safe form.
        seeds.Write("url_encode", "keyword_" + n, std::string(1, '\0') + keyword);
        seeds.Write("url_encode", "keyword_safe_" + n, std::string(1, '\1') + keyword);

        const Text marketGbk = Utf8ToGbk(market);
        const Text figuresGbk = Utf8ToGbk(withFigures);
        // Group 1 of each market-day match and group 4 of each figures match; the sort_order seeds
        // tell them apart by a leading 0 or 1.
        const std::vector<Text> impressions = GroupTexts(patterns::kMarketDays, marketGbk, 1);
        const std::vector<Text> prices =
            GroupTexts(patterns::kRelatedWordsWithFigures, figuresGbk, 4);
        seeds.Write("sort_order", "impressions_" + n,
                    std::string(1, '\0') + Joined(impressions, "\n"));
        seeds.Write("sort_order", "prices_" + n, std::string(1, '\1') + Joined(prices, "\n"));
        figures.insert(figures.end(), impressions.begin(), impressions.end());
        figures.insert(figures.end(), prices.begin(), prices.end());

        const std::vector<Text> completions =
            GroupTexts(patterns::kCompletions, Utf8ToGbk(suggest), 1);
        const std::vector<Text> words = GroupTexts(patterns::kRelatedWords, Utf8ToGbk(related), 1);
        seeds.Write("keyword_file", "completions_" + n, KeywordFile(completions));
        seeds.Write("keyword_file", "related_" + n, KeywordFile(words));
        // The same keywords as other editors save them.
        const std::string utf8 = GbkToUtf8(KeywordFile(words));
        // The GBK keyword file converted to UTF-8, and below that UTF-8 text again as UTF-16LE
        // behind an FF FE byte order mark.
        seeds.Write("keyword_file", "related_utf8_" + n, utf8);
        seeds.Write("keyword_file", "related_utf16le_" + n, "\xFF\xFE" + Utf16Le(utf8));
        if (!completions.empty()) {
            seeds.Write("url_encode", "completion_" + n,
                        std::string(1, '\0') + completions.front());
        }
        relatedWords.insert(relatedWords.end(), words.begin(), words.end());
    }
    // At most 12 numbers seeds, from the first figures gathered over all keywords; the leading
    // byte is the index, 0 through 11.
    for (std::size_t i = 0; i < figures.size() && i < 12; ++i) {
        seeds.Write("numbers", "figure_" + std::to_string(i + 1),
                    std::string(1, static_cast<char>(i)) + figures[i]);
    }
    // Pasted region text: the related words as lines, many of them holding one another.
    seeds.Write("city_rows", "related_words", std::string(1, '\0') + Joined(relatedWords, "\r\n"));

    for (const std::string_view version : {"1.5", "1.6"}) {
        // The version is set on the server before each fetch, so the two seeds hold the notice as
        // served for 1.5 and for 1.6.
        server.SetAnnouncedVersion(std::string(version));
        seeds.Write("announcement", "notice_" + std::string(version),
                    HttpGet(hosts.AnnouncementUrl()));
    }

    server.Stop();
    std::printf("%d seeds written under %s\n", seeds.Written(), folder.c_str());
    return 0;
}

} // namespace
} // namespace dalmiro

// Takes exactly one argument, the corpus folder; any other count prints the usage and exits with
// 2, apart from the 1 of a failed start.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dalmiro-fuzz-seeds FOLDER\n");
        return 2;
    }
    return dalmiro::WriteSeeds(argv[1]);
}
