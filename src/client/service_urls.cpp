/*
 * Builds each service address by joining a host from Hosts, a fixed path and the caller's values,
 * which go in unencoded and unchecked. Any percent-encoding or checking of ids is left to the
 * caller. Back-office calls use hosts.backOffice, while item pages, pictures, suggestions and
 * search each use their own host.
 */
#include "client/service_urls.h"

namespace dalmiro {

namespace {

// The ad-group list query: page 1 of up to 200 items of one campaign, as a percent-encoded JSON
// object whose campaignId is a JSON string.
constexpr std::string_view kItemQueryHead =
    "%7B%22pageNumber%22%3A1%2C%22pageSize%22%3A200%2C%22queryTitle%22%3A%22%22%2C"
    "%22queryState%22%3A%22%22%2C%22campaignId%22%3A%22";
// Closes the campaignId JSON string and the object, so the id sits between two encoded quotes; an
// id holding a quote would change the query, which is why ids must be plain digits
// (client/request_values.h).
constexpr std::string_view kItemQueryTail = "%22%7D";

// Concatenates the parts in list order, e.g. {"h", "/x?id=", "7"} gives "h/x?id=7".
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts)
        out += part;
    return out;
}

} // namespace

std::string LoginInfoUrl(const Hosts& hosts) {
    return hosts.backOffice + "/bpenv/getLoginUserInfo.htm";
}

std::string CampaignListUrl(const Hosts& hosts) {
    return hosts.backOffice + "/campaign/getCampaignDetailInfo.htm?type=0";
}

std::string PromotedItemListUrl(const Hosts& hosts, std::string_view campaignId) {
    // For campaign id 42, the address ends in kItemQueryHead, then 42, then kItemQueryTail.
    return Join({hosts.backOffice, "/adgroup/adGroupList.htm?queryVO=", kItemQueryHead, campaignId,
                 kItemQueryTail});
}

std::string KeywordListUrl(const Hosts& hosts, std::string_view campaignId,
                           std::string_view adGroupId) {
    return Join({hosts.backOffice, "/bidword/list.htm?campaignId=", campaignId,
                 "&adGroupId=", adGroupId, "&queryWord="});
}

std::string BidUpdateUrl(const Hosts& hosts) {
    return hosts.backOffice + "/bidword/updatePrice.htm";
}

std::string ItemPageUrl(const Hosts& hosts, std::string_view itemId) {
    return Join({hosts.items, "/item.htm?id=", itemId});
}

std::string ItemPictureUrl(const Hosts& hosts, std::string_view imagePath) {
    // No slash is added between the two, so a path "/a/b.jpg" yields the images host followed by
    // "/bao/uploaded/a/b.jpg".
    return Join({hosts.images, "/bao/uploaded", imagePath});
}

std::string RankingLookupUrl(const Hosts& hosts, std::string_view encodedKeyword) {
    return Join(
        {hosts.backOffice, "/insight/doWhois.htm?bidword=", encodedKeyword, "&queryAdType=0"});
}

std::string MarketAnalysisUrl(const Hosts& hosts, std::string_view encodedKeywordList,
                              std::string_view startDate, std::string_view endDate) {
    // The dates go in as given, neither checked nor encoded.
    return Join({hosts.backOffice, "/report/getMarketAnalysis.htm?bidwordstr=", encodedKeywordList,
                 "&startDate=", startDate, "&endDate=", endDate});
}

std::string RelatedWordsUrl(const Hosts& hosts, std::string_view encodedKeyword,
                            std::string_view date) {
    return Join({hosts.backOffice, "/report/getRelatedBidwordList.htm?bidwordstr=", encodedKeyword,
                 "&theDate=", date});
}

std::string RelatedWordFiguresUrl(const Hosts& hosts, std::string_view encodedKeyword) {
    return Join({hosts.backOffice, "/insight/loadRelWord4Bidword.htm?bidword=", encodedKeyword});
}

std::string SuggestUrl(const Hosts& hosts, std::string_view encodedKeyword) {
    // Everything after the keyword is a fixed tail the service expects.
    return Join({hosts.suggest, "/sug?code=utf-8&q=", encodedKeyword,
                 "&_ksTS=1391415790937_12555&callback=jsonp12556&k=1&area=c2c&bucketid=19"});
}

// Takes the keyword percent-encoded from its GBK bytes, as the parameter's name says, while
// SuggestUrl's address declares code=utf-8.
std::string SearchPageUrl(const Hosts& hosts, std::string_view encodedGbkKeyword) {
    return Join(
        {hosts.search, "/search?initiative_id=staobaoz_20131208&js=1&q=", encodedGbkKeyword});
}

} // namespace dalmiro
