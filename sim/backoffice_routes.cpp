/*
 * Answers the back-office paths of the substitute services with JSON built by hand.
 * RouteBackOffice looks the path up in a fixed table and returns nothing for a path not in it.
 * Otherwise it requires a session found from the request's cookies, and for routes marked post
 * also the POST method and the session's token, before passing the request, the shared SimData and
 * the session to the route's handler. Handlers read SimData, and UpdatePrice also stores bids in
 * it, then wrap their text with Success or Failure. Fields inside list objects go through Quoted
 * as JSON strings, numbers included, while top-level counts and page numbers are bare numbers.
 */
#include "backoffice_routes.h"

#include "vocabulary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>

namespace dalmiro::sim {
namespace {

using Handler = std::function<SimReply(const SimRequest&, SimData&, const Session&)>;

// post marks a route that RouteBackOffice refuses unless the request is a POST whose body carries
// the session's token; handler runs only after those checks pass.
struct Route {
    bool post;
    Handler handler;
};

// Only the value goes through JsonEscape; the name is pasted as it stands, so it must be a plain
// JSON-safe literal, as each caller here passes.
std::string Quoted(std::string_view name, std::string_view value) {
    return "\"" + std::string(name) + "\":\"" + JsonEscape(value) + "\"";
}

// result is inserted unescaped, so it must already be JSON text, the object or array a handler
// built.
std::string Success(const std::string& result) {
    return R"({"success":true,"code":"200","msg":"操作成功","result":)" + result + "}";
}

// The back office's failure answer; `result`, when given, is JSON that says more.
std::string Failure(std::string_view code, std::string_view message, std::string_view result = {}) {
    // Failure("605", "出价无效") gives {"success":false,"code":"605","msg":"出价无效"}; a non-empty result
    // adds ,"result": and that JSON before the closing brace.
    std::string reply = R"({"success":false,"code":")" + std::string(code) + R"(","msg":")" +
                        JsonEscape(message) + "\"";
    if (!result.empty()) {
        reply += ",\"result\":" + std::string(result);
    }
    return reply + "}";
}

// ---- dates of the market report ----

std::optional<std::chrono::sys_days> ParseDate(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char tail = 0;
    // sscanf must fill exactly three fields: "2013-2-28" gives 3, while "2013-2-28x" or "2013-2-28
    // " also fill tail and give 4, and "2013-2" gives 2; all but the first are refused.
    if (std::sscanf(text.c_str(), "%d-%u-%u%c", &y, &m, &d, &tail) != 3) {
        return std::nullopt;
    }
    std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m},
                                     std::chrono::day{d}};
    // "2013-2-30" scans into three fields but is no real day, so the calendar check refuses it.
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{date};
}

std::string FormatDate(std::chrono::sys_days day) {
    std::chrono::year_month_day date{day};
    char buf[32];
    // Zero-padded, so the day parsed from "2013-2-8" comes back as "2013-02-08".
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buf;
}

std::string Yesterday() {
    // Days are counted on system_clock, so this is yesterday in UTC, not in local time.
    auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return FormatDate(today - std::chrono::days{1});
}

// ---- handlers ----

SimReply LoginInfo(const SimRequest&, SimData&, const Session& session) {
    // The token is directly followed by operName, which the client relies on.
    return JsonReply(Success(
        "{" + Quoted("token", session.token) + "," + Quoted("operName", session.loginId) + "," +
        Quoted("nickName", session.loginId) + "," +
        Quoted("memberId", Digits(Derived(session.loginId, "member", 1'000'000, 9'999'999))) +
        "}"));
}

// Lists each campaign SimData holds in SimData's order; with none the reply is still a success
// with "campaigns":[].
SimReply CampaignList(const SimRequest&, SimData& data, const Session&) {
    std::string list;
    for (const SimCampaign& c : data.Campaigns()) {
        if (!list.empty()) {
            list += ",";
        }
        // campaignId directly followed by title, the title followed by a further field.
        list += "{" + Quoted("campaignId", c.campaignId) + "," + Quoted("title", c.title) + "," +
                Quoted("type", "0") + "," + Quoted("onlineStatus", "1") + "," +
                Quoted("itemCount", Digits(static_cast<long long>(c.items.size()))) + "}";
    }
    return JsonReply(Success("{\"campaigns\":[" + list + "]}"));
}

// Accepts only 1 to 9 ASCII digits, so std::stoll cannot overflow or throw; a sign, space, empty
// or longer text gives fallback, while "0" is accepted and gives 0.
long long NumberOr(const std::string& text, long long fallback) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return fallback;
    }
    return std::stoll(text);
}

SimReply AdGroupList(const SimRequest& request, SimData& data, const Session&) {
    std::string queryVO = FieldValue(request.query, "queryVO");
    std::string campaignId = JsonMember(queryVO, "campaignId");
    // A missing or malformed pageNumber means 1 and 0 is raised to 1; pageSize falls back to 200
    // and is held within 1..200.
    long long page = std::max(1LL, NumberOr(JsonMember(queryVO, "pageNumber"), 1));
    long long size = std::clamp(NumberOr(JsonMember(queryVO, "pageSize"), 200), 1LL, 200LL);
    std::vector<SimItem> items;
    // An unknown campaignId is not an error: the reply succeeds with count 0 and no items.
    if (auto campaign = data.FindCampaign(campaignId)) {
        items = campaign->items;
    }
    std::string list;
    // Page 3 of size 200 covers indexes 400..599; nine digits times 200 stays well inside long
    // long. A page past the end gives an empty items list while count still reports the campaign's
    // total.
    long long first = (page - 1) * size;
    for (long long i = first; i < first + size && i < static_cast<long long>(items.size()); ++i) {
        const SimItem& item = items[static_cast<std::size_t>(i)];
        if (!list.empty()) {
            list += ",";
        }
        list += "{" + Quoted("adGroupId", item.adGroupId) + "," + Quoted("campaignId", campaignId) +
                "," + Quoted("outsideItemNumId", item.itemId) + "," + Quoted("title", item.title) +
                "," + Quoted("imgUrl", item.imgUrl) + "," +
                Quoted("keywordCount", Digits(static_cast<long long>(item.keywords.size()))) + "," +
                Quoted("onlineStatus", "1") + "}";
    }
    return JsonReply(Success("{\"pageNumber\":" + Digits(page) + ",\"pageSize\":" + Digits(size) +
                             ",\"count\":" + Digits(static_cast<long long>(items.size())) +
                             ",\"items\":[" + list + "]}"));
}

// An empty queryWord keeps every keyword; otherwise only words holding it as a byte substring are
// kept, and count is of those kept, not of all.
SimReply KeywordList(const SimRequest& request, SimData& data, const Session&) {
    std::string queryWord = FieldValue(request.query, "queryWord");
    std::vector<SimKeyword> keywords = data.Keywords(FieldValue(request.query, "campaignId"),
                                                     FieldValue(request.query, "adGroupId"));
    std::string list;
    long long count = 0;
    for (const SimKeyword& k : keywords) {
        if (!queryWord.empty() && k.word.find(queryWord) == std::string::npos) {
            continue;
        }
        if (!list.empty()) {
            list += ",";
        }
        ++count;
        // word … maxPrice … keywordId, the id followed by a further field.
        list += "{" + Quoted("word", k.word) + "," + Quoted("matchScope", "4") + "," +
                Quoted("maxPrice", Digits(k.maxPriceFen)) + "," +
                Quoted("qscore", Digits(Derived(k.keywordId, "qscore", 3, 10))) + "," +
                Quoted("keywordId", k.keywordId) + "," + Quoted("isDefaultPrice", "0") + "}";
    }
    return JsonReply(Success("{\"count\":" + Digits(count) + ",\"keywords\":[" + list + "]}"));
}

// A bid update carries one or more keywords. It is taken whole or not at all: a keyword id the
// back office does not know (or an empty one) refuses the request with the failure answer 604,
// whose result names each keyword refused; an invalid bid refuses it with 605. A refused request
// stores none of its keywords, not even the known ones, so that no reply ever claims a bid that
// was not stored. The success answer lists each keyword with the bid now stored.
SimReply UpdatePrice(const SimRequest& request, SimData& data, const Session&) {
    // keywords is a form field holding a JSON array of objects; no field or no objects gives 603
    // before any lookup.
    Fields form = ParseFields(request.body);
    std::vector<std::string> objects = JsonArrayObjects(FieldValue(form, "keywords"));
    if (objects.empty()) {
        return JsonReply(Failure("603", "参数错误"));
    }
    std::vector<std::pair<std::string, long long>> changes;
    std::string unknown;
    bool invalidBid = false;
    for (const std::string& object : objects) {
        std::string id = JsonMember(object, "keywordId");
        if (id.empty() || !data.FindKeyword(id)) {
            if (!unknown.empty()) {
                unknown += ",";
            }
            unknown += "{" + Quoted("keywordId", id) + "," + Quoted("code", "604") + "}";
            continue;
        }
        // A missing, non-numeric or over-nine-digit maxPrice falls back to 0, so it counts as an
        // invalid bid just as "0" does.
        long long fen = NumberOr(JsonMember(object, "maxPrice"), 0);
        invalidBid = invalidBid || fen <= 0;
        changes.emplace_back(id, fen);
    }
    // Unknown ids are judged first: a request with both an unknown id and a zero bid gets 604, not
    // 605.
    if (!unknown.empty()) {
        return JsonReply(Failure("604", "关键词不存在", "[" + unknown + "]"));
    }
    if (invalidBid) {
        return JsonReply(Failure("605", "出价无效"));
    }
    std::string list;
    // Bids are stored only here, after both refusals are ruled out; an id given twice is stored
    // twice in the order given and listed twice.
    for (const auto& [id, fen] : changes) {
        data.SetBid(id, fen);
        if (!list.empty()) {
            list += ",";
        }
        list += "{" + Quoted("keywordId", id) + "," + Quoted("maxPrice", Digits(fen)) + "}";
    }
    return JsonReply(Success("[" + list + "]"));
}

SimReply RankingLookup(const SimRequest& request, SimData& data, const Session&) {
    std::string keyword = FieldValue(request.query, "bidword");
    auto shops = ShopWords();
    auto attrs = AttributeWords();
    std::string list;
    int rank = 0;
    // The keyword is not echoed: its text could hold "id=" and add an ad that is not there.
    for (const std::string& id : data.LookUpRankedAdIds(keyword)) {
        // Ranks count from 1 in the order SimData returns the ad ids.
        ++rank;
        // The shop name is an attribute word followed by a shop word, picked by StableHash of the
        // id and of "shop" plus the id, each taken modulo its list's size.
        std::string shop = std::string(attrs[StableHash(id) % attrs.size()]) +
                           std::string(shops[StableHash("shop" + id) % shops.size()]);
        if (!list.empty()) {
            list += ",";
        }
        // The link points at this server's item page through request.baseUrl, with the ad id as
        // its id parameter.
        list += "{" + Quoted("rank", Digits(rank)) + "," + Quoted("shopName", shop) + "," +
                Quoted("link", request.baseUrl + "/item.htm?id=" + id) + "}";
    }
    return JsonReply(Success("{\"ads\":[" + list + "]}"));
}

SimReply MarketAnalysis(const SimRequest& request, SimData& data, const Session&) {
    // bidwordstr holds a JSON array, and only its first string is taken as the keyword.
    std::string keyword = FirstJsonString(FieldValue(request.query, "bidwordstr"));
    auto end = ParseDate(FieldValue(request.query, "endDate"));
    auto start = ParseDate(FieldValue(request.query, "startDate"));
    // endDate, when it parses, is the newest day; otherwise a valid startDate plus kMarketDayCount
    // - 1 days stands in; with neither, every date is empty.
    std::optional<std::chrono::sys_days> newest = end;
    if (!newest && start) {
        newest = *start + std::chrono::days{kMarketDayCount - 1};
    }
    std::string list;
    int index = 0;
    for (const SimMarketDay& d : data.MarketDays(keyword)) {
        // Newest first: with endDate 2013-2-28 the entries read 2013-02-28, 2013-02-27 and so on,
        // one day back per entry.
        std::string date = newest ? FormatDate(*newest - std::chrono::days{index}) : "";
        ++index;
        if (!list.empty()) {
            list += ",";
        }
        list += "{" + Quoted("date", date) + "," + Quoted("impression", Digits(d.impression)) +
                "," + Quoted("click", Digits(d.click)) + "," + Quoted("price", Digits(d.price)) +
                "," + Quoted("ctr", Digits(d.ctr)) + "," +
                Quoted("competition", Digits(d.competition)) + "," + Quoted("cvr", Digits(d.cvr)) +
                "," + Quoted("avgPrice", Digits(d.avgPrice)) + "}";
    }
    return JsonReply(Success("[" + list + "]"));
}

SimReply RelatedWords(const SimRequest& request, SimData& data, const Session&) {
    std::string keyword = FieldValue(request.query, "bidwordstr");
    std::string list;
    // The search index and competition figures come from Derived on the word with their own tags,
    // not from SimData.
    for (const std::string& w : data.RelatedWords(keyword)) {
        if (!list.empty()) {
            list += ",";
        }
        // Each word directly followed by a comma and a further field.
        list += "{" + Quoted("word", w) + "," +
                Quoted("searchIndex", Digits(Derived(w, "searchIndex", 100, 50'000))) + "," +
                Quoted("competition", Digits(Derived(w, "competition", 10, 2'000))) + "}";
    }
    return JsonReply(Success("[" + list + "]"));
}

SimReply RelatedWordsWithFigures(const SimRequest& request, SimData& data, const Session&) {
    std::string keyword = FieldValue(request.query, "bidword");
    // One date, yesterday by the server clock, is stamped on every entry whatever the request
    // asked.
    std::string date = Yesterday();
    std::string list;
    for (const SimRelatedWord& w : data.RelatedWordFigures(keyword)) {
        if (!list.empty()) {
            list += ",";
        }
        // The object starts with its word; the figures follow in an inner object in this order.
        list += "{" + Quoted("word", w.word) + "," +
                Quoted("wordId", Digits(Derived(w.word, "wordId", 100'000, 999'999))) +
                ",\"data\":[{" + Quoted("pv", w.pv) + "," + Quoted("click", w.click) + "," +
                Quoted("avgPrice", w.avgPrice) + "," + Quoted("competition", w.competition) + "," +
                Quoted("ctr", w.ctr) + "," + Quoted("cvr", w.cvr) + "," +
                Quoted("avgPriceYuan", w.avgPriceYuan) + "," + Quoted("date", date) + "}]}";
    }
    return JsonReply(Success("[" + list + "]"));
}

const std::map<std::string, Route, std::less<>>& Routes() {
    // Built once, on first call, and shared by every later request; paths must match exactly,
    // letter case included.
    static const std::map<std::string, Route, std::less<>> routes = {
        {"/bpenv/getLoginUserInfo.htm", {false, LoginInfo}},
        {"/campaign/getCampaignDetailInfo.htm", {false, CampaignList}},
        {"/adgroup/adGroupList.htm", {false, AdGroupList}},
        {"/bidword/list.htm", {false, KeywordList}},
        {"/bidword/updatePrice.htm", {true, UpdatePrice}},
        {"/insight/doWhois.htm", {false, RankingLookup}},
        {"/report/getMarketAnalysis.htm", {true, MarketAnalysis}},
        {"/report/getRelatedBidwordList.htm", {true, RelatedWords}},
        {"/insight/loadRelWord4Bidword.htm", {true, RelatedWordsWithFigures}},
    };
    return routes;
}

} // namespace

std::optional<SimReply> RouteBackOffice(const SimRequest& request, SimData& data,
                                        const SessionStore& sessions) {
    auto it = Routes().find(request.path);
    // Unknown paths return before the session check, so they never get the not-signed-in reply and
    // are left to the caller.
    if (it == Routes().end()) {
        return std::nullopt;
    }
    std::optional<Session> session = sessions.Find(SessionIdFromCookieHeader(request.cookies));
    // The session comes first: a signed-out GET to a POST route gets the not-signed-in reply, not
    // 405.
    if (!session) {
        return JsonReply(std::string(kNotSignedInReply));
    }
    const Route& route = it->second;
    // Routes not marked post reach their handler with no method or token check.
    if (route.post) {
        if (request.method != "POST") {
            return JsonReply(std::string(kWrongMethodReply), 405);
        }
        // The client appends the token as it stands; a decoded match counts as well.
        if (RawFieldValue(request.body, "token") != session->token &&
            FieldValue(ParseFields(request.body), "token") != session->token) {
            return JsonReply(std::string(kBadTokenReply));
        }
    }
    return route.handler(request, data, *session);
}

} // namespace dalmiro::sim
