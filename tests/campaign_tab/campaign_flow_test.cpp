// The merchant's path through the tab "直通车分析" against the substitute back office: sign in,
// switch tabs, load campaigns and items, open the ranking window with the ad group's keywords.
#include "support/back_office_fixture.h"

#include "ranking_window/bid_amount.h"

namespace dalmiro::test {
namespace {

// The fixed token lets the test check that signing in stores exactly the token the back office
// issued.
TEST_F(BackOfficeTest, SignedInMerchantGetsFromCampaignsToTheRankingWindow) {
    server.Data().SetFixedToken("tok-42");
    SignIn();
    SwitchTab(kCampaignTab);
    EXPECT_EQ(state.platform.loginToken, "tok-42");

    // Loading campaigns fills the combo in the server's order. campaignIds is read with At(i + 1),
    // one above the combo's zero-based index, and its numbers are compared as text with the
    // server's ids. No campaign is selected yet, hence -1.
    Click(kGetCampaignsButton);
    const auto campaigns = server.Data().Campaigns();
    const std::vector<Text> campaignItems = ComboItems(kCampaignCombo);
    ASSERT_EQ(campaignItems.size(), campaigns.size());
    EXPECT_EQ(campaignItems[0], Gbk(campaigns[0].title));
    for (std::size_t i = 0; i < campaigns.size(); ++i)
        EXPECT_EQ(std::to_string(state.platform.campaignIds.At(static_cast<int>(i) + 1)),
                  campaigns[i].campaignId);
    EXPECT_EQ(ui.ComboSelectedIndex(kCampaignCombo), -1);

    // Picks by zero-based combo index. The stored item lists are read with At(entry), where entry
    // = i + 1, so the combo's item i sits at entry i + 1.
    PickCampaign(0);
    Click(kGetItemsButton);
    const auto& items = campaigns[0].items;
    ASSERT_EQ(ComboItems(kItemCombo).size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int entry = static_cast<int>(i) + 1;
        EXPECT_EQ(ComboItems(kItemCombo)[i], Gbk(items[i].title));
        EXPECT_EQ(state.platform.adGroupIds.At(entry), items[i].adGroupId);
        EXPECT_EQ(state.platform.promotedItemIds.At(entry), items[i].itemId);
        EXPECT_EQ(state.platform.promotedItemImagePaths.At(entry), items[i].imgUrl);
    }

    // Picks the second item, so the log, the item address and the ranking rows must all come from
    // items[1].
    PickItem(1);
    Click(kGetKeywordsButton);

    // The run log opens with its header, then the campaign, the item, the number of items in the
    // campaign and the item's address, built from the server's base address and the item id.
    EXPECT_EQ(ui.GetText(kRunLog),
              Gbk("◆◆◆◆◆◆◆◆◆◆运行日志◆◆◆◆◆◆◆◆◆◆\r\n当前推广计划：" + campaigns[0].title +
                  "\r\n当前推广宝贝：" + items[1].title + "\r\n当前计划有" +
                  std::to_string(items.size()) + "个推广宝贝\r\n当前宝贝地址：" + server.BaseUrl() +
                  "/item.htm?id=" + items[1].itemId));
    EXPECT_TRUE(ui.IsPictureScaled(kItemPicture));
    EXPECT_FALSE(ui.Picture(kItemPicture).empty());

    ASSERT_TRUE(ui.IsWindowOpen(WindowId::Analysis));
    const auto& keywords = items[1].keywords;
    const auto rows = RankRows();
    ASSERT_EQ(rows.size(), keywords.size());
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        EXPECT_EQ(rows[i][rank_columns::kNumber], std::to_string(i + 1));
        EXPECT_EQ(rows[i][rank_columns::kKeyword], Gbk(keywords[i].word));
        // Compares against BidYuanText applied to the keyword's maxPriceFen, so this test does not
        // depend on how that text is formatted.
        EXPECT_EQ(rows[i][rank_columns::kBid],
                  BidYuanText(static_cast<double>(keywords[i].maxPriceFen)));
        EXPECT_EQ(rows[i][rank_columns::kKeywordId], keywords[i].keywordId);
    }
    // The progress bar's maximum and position both equal the keyword count, so loading ran to its
    // end. No messages means no error box was raised on the way.
    EXPECT_EQ(ui.ProgressMaximum(kKeywordLoadProgress), static_cast<int>(keywords.size()));
    EXPECT_EQ(ui.ProgressPosition(kKeywordLoadProgress), static_cast<int>(keywords.size()));
    EXPECT_TRUE(ui.Messages().empty());
}

} // namespace
} // namespace dalmiro::test
