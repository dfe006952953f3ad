/*
 * Checks that service addresses are the test hosts joined with fixed paths and the given ids,
 * unchanged, and that the token is cut out of a login reply by its surrounding markers.
 */
#include "client/login_info.h"
#include "client/service_urls.h"

#include <gtest/gtest.h>

namespace dalmiro {
namespace {

// Only these three hosts are set; each expected address starts with one of them.
Hosts TestHosts() {
    Hosts hosts;
    hosts.backOffice = "http://bo.test";
    hosts.images = "http://img.test";
    hosts.items = "http://item.test";
    return hosts;
}

TEST(ServiceUrls, AreBuiltFromTheHostsAndIdsAsTheyStand) {
    const Hosts hosts = TestHosts();
    EXPECT_EQ(LoginInfoUrl(hosts), "http://bo.test/bpenv/getLoginUserInfo.htm");
    EXPECT_EQ(CampaignListUrl(hosts), "http://bo.test/campaign/getCampaignDetailInfo.htm?type=0");
    // The query holds a percent-encoded JSON object: page 1, page size 200, empty title and state,
    // and the campaign id as a quoted string.
    EXPECT_EQ(PromotedItemListUrl(hosts, "3000000001"),
              "http://bo.test/adgroup/adGroupList.htm?queryVO=%7B%22pageNumber%22%3A1%2C"
              "%22pageSize%22%3A200%2C%22queryTitle%22%3A%22%22%2C%22queryState%22%3A%22%22%2C"
              "%22campaignId%22%3A%223000000001%22%7D");
    EXPECT_EQ(KeywordListUrl(hosts, "45", "678"),
              "http://bo.test/bidword/list.htm?campaignId=45&adGroupId=678&queryWord=");
    EXPECT_EQ(BidUpdateUrl(hosts), "http://bo.test/bidword/updatePrice.htm");
    EXPECT_EQ(ItemPageUrl(hosts, "5201314"), "http://item.test/item.htm?id=5201314");
    // The image path follows the folder directly, whatever it starts with.
    EXPECT_EQ(ItemPictureUrl(hosts, "/i1/a.jpg"), "http://img.test/bao/uploaded/i1/a.jpg");
    // No separator is added, so a path without a leading slash runs straight into the folder name.
    EXPECT_EQ(ItemPictureUrl(hosts, "i1/a.jpg"), "http://img.test/bao/uploadedi1/a.jpg");
}

TEST(TokenFromLoginInfo, CutsTheValueBeforeOperName) {
    const struct {
        const char* reply;
        const char* token;
    } cases[] = {
        {R"({"nick":"x","token":"abc123","operName":"shop"})", "abc123"},
        {R"({"token":"a+b/c=_-.","operName":"shop"})", "a+b/c=_-."},
        {R"({"TOKEN":"up","operName":"shop"})", "up"}, // markers are found ignoring case
        {R"({"token":"tail","nick":"shop"})", R"(tail","nick":"shop"})"},
        {R"({"error":"not signed in"})", ""},
        {"", ""},
    };
    // Without an operName marker the token runs to the end of the reply; without a token marker it
    // is empty.
    for (const auto& c : cases)
        EXPECT_EQ(TokenFromLoginInfo(c.reply), c.token) << c.reply;
}

} // namespace
} // namespace dalmiro
