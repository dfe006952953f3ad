/*
 * Answers the public pages from SimData and the keyword-derived figures: search suggestions as
 * JSON or JSONP, a GBK search results page, item pages and item pictures. RoutePublic picks a
 * handler by exact path, or by the picture prefix, and returns nullopt for any other path so that
 * later routers get their turn. The search page is assembled in UTF-8 and converted to GBK only at
 * the end, matching its declared charset.
 */
#include "public_routes.h"

#include "images.h"
#include "keyword_facts.h"
#include "util/text.h"
#include "vocabulary.h"

namespace dalmiro::sim {
namespace {

// A JSONP callback is a plain script name; anything else falls back to the usual one.
std::string SafeCallback(const std::string& name) {
    // Both the length and the character set are checked: "cb(1)" or a 65-character name both
    // become "jsonp".
    if (name.empty() || name.size() > 64 ||
        name.find_first_not_of(
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_$.") !=
            std::string::npos) {
        return "jsonp";
    }
    return name;
}

SimReply Suggest(const SimRequest& request, const SimData& data) {
    std::string keyword = FieldValue(request.query, "q");
    std::string list;
    for (const SimSuggestion& s : data.Suggestions(keyword)) {
        if (!list.empty()) {
            list += ",";
        }
        // The highlighted rest in its markup, spelled as it stands.
        list += "[\"" + JsonEscape(s.typed) + s.open + JsonEscape(s.highlighted) + s.close +
                "\",\"" + Digits(s.count) + "\"]";
    }
    // No suggestions still gives a valid object: {"result":[]}.
    std::string json = "{\"result\":[" + list + "]}";
    SimReply reply;
    reply.contentType = kScriptType;
    // The presence of the key, not its value, chooses JSONP; an empty callback value still wraps
    // the reply as "jsonp(...)".
    if (HasField(request.query, "callback")) {
        reply.body = SafeCallback(FieldValue(request.query, "callback")) + "(" + json + ")";
    } else {
        reply.body = json;
    }
    return reply;
}

SimReply SearchPage(const SimRequest& request, const SimData& data) {
    // The query holds the keyword as percent-encoded GBK.
    std::string keyword = GbkToUtf8(FieldValue(request.query, "q"));
    std::string shown = HtmlEscape(keyword);
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"gbk\"><title>" + shown +
                       " - 淘宝搜索</title></head><body>\n<form action=\"/search\">"
                       "<input name=\"q\" value=\"" +
                       shown + "\"> <button type=\"submit\">搜索</button></form>\n";
    const long long count = data.ItemCount(keyword);
    // kNoItemCount shows the not-found message instead of a count. Any other count is shown,
    // including the 0 of an empty keyword.
    if (count == kNoItemCount) {
        html += "<div class=\"empty\">没有找到与“" + shown + "”相关的宝贝</div>\n";
    } else {
        html += "<div class=\"total\">共 <span class=\"num\">" + ItemCountText(count) +
                "</span> 件宝贝</div>\n";
    }
    html += "<ul class=\"items\">\n";
    // Lists at most the first four of the other ads. Each ad's title takes an attribute word
    // chosen by the id's hash, and the ad at place 0 gets 10000 or more deals, so it prints in the
    // 万 form.
    if (!keyword.empty() && count != kNoItemCount) {
        auto attrs = AttributeWords();
        std::vector<std::string> ids = DerivedOtherAds(keyword);
        for (std::size_t i = 0; i < 4 && i < ids.size(); ++i) {
            html += "<li><a href=\"/item.htm?id=" + ids[i] + "\">" + shown + " " +
                    std::string(attrs[StableHash(ids[i]) % attrs.size()]) +
                    "</a> <span class=\"deal\">" + ItemCountText(DerivedDeals(ids[i], i)) +
                    "</span>人付款</li>\n";
        }
    }
    html += "</ul>\n</body></html>\n";
    SimReply reply;
    reply.contentType = kGbkHtmlType;
    reply.body = Utf8ToGbk(html);
    return reply;
}

SimReply Picture(const SimRequest& request) {
    SimReply reply;
    reply.contentType = "image/png";
    reply.body = ItemPicture(request.path);
    return reply;
}

SimReply ItemPage(const SimRequest& request, const SimData& data) {
    std::string id = FieldValue(request.query, "id");
    // Only 1 to 20 ASCII digits count as an id; anything else gets the 404 page.
    if (id.empty() || id.size() > 20 || id.find_first_not_of("0123456789") != std::string::npos) {
        return HtmlReply("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>宝贝不存在"
                         "</title></head><body><h1>很抱歉，您查看的宝贝不存在</h1></body></html>",
                         404);
    }
    std::string title;
    std::string picture;
    if (auto item = data.FindItem(id)) {
        title = item->title;
        picture = std::string(kPicturePrefix.substr(0, kPicturePrefix.size() - 1)) + item->imgUrl;
    } else {
        // An unknown id still gets a page: a product word chosen by the id's hash, and a picture
        // path under kPicturePrefix, which RoutePublic serves because it is longer than the
        // prefix.
        auto products = ProductWords();
        title = std::string(products[StableHash(id) % products.size()]) + " " + id;
        picture = std::string(kPicturePrefix) + "i1/T1" + id + ".png";
    }
    // The price is in hundredths and printed through TwoDecimals, so 3900 shows as 39.00.
    long long price = Derived(id, "price", 3'900, 39'900);
    return HtmlReply("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                     HtmlEscape(title) + "-淘宝网</title></head><body>\n<h1>" + HtmlEscape(title) +
                     "</h1>\n<img src=\"" + HtmlEscape(picture) +
                     "\" width=\"240\" height=\"240\""
                     " alt=\"\">\n<p>价格：¥" +
                     TwoDecimals(price) + "</p>\n<p>宝贝编号：" + id + "</p>\n</body></html>\n");
}

} // namespace

// From 10000 on, the count is cut, not rounded, to tenths of 万: 123456 gives tenths 123, so
// "12.3万"; 19999 gives "1.9万"; 10000 gives "1.0万".
std::string ItemCountText(long long count) {
    if (count < 10'000) {
        return Digits(count);
    }
    long long tenths = count / 1'000;
    return Digits(tenths / 10) + "." + Digits(tenths % 10) + "万";
}

std::optional<SimReply> RoutePublic(const SimRequest& request, const SimData& data) {
    if (request.path == "/sug") {
        return Suggest(request, data);
    }
    if (request.path == "/search") {
        return SearchPage(request, data);
    }
    if (request.path == "/item.htm") {
        return ItemPage(request, data);
    }
    // The path must be strictly longer than the prefix, so the bare prefix is never treated as a
    // picture.
    if (request.path.size() > kPicturePrefix.size() && request.path.starts_with(kPicturePrefix)) {
        return Picture(request);
    }
    return std::nullopt;
}

} // namespace dalmiro::sim
