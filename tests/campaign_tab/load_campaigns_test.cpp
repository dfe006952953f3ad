// Loading campaigns and promoted items into the two combo boxes and the id tables.
#include "support/canned_back_office_fixture.h"

#include "app/notice_texts.h"

namespace dalmiro::test {
namespace {

namespace texts = notice_texts;

// Both JSON styles must give the same titles. The campaign list has four entries with the quoted
// title third (index 2), and picking that campaign gives exactly one item whose title keeps its
// quotes, compared after conversion to GBK.
TEST_F(BackOfficeTest, TitlesWithQuotesAreShownWhole) {
    SignIn();
    SwitchTab(kCampaignTab);
    // The replies spell the titles 碎花长裙\"清仓\",夏季专场 and 雪纺衫\"爆款\"小清新, the second
    // time with every other character as \uXXXX too.
    for (const sim::JsonStyle style : {sim::JsonStyle::Plain, sim::JsonStyle::AsciiOnly}) {
        server.Data().SetStyle(style);
        Click(kGetCampaignsButton);
        ASSERT_EQ(ComboItems(kCampaignCombo).size(), 4u);
        EXPECT_EQ(ComboItems(kCampaignCombo)[2], Gbk(R"(碎花长裙"清仓",夏季专场)"));

        PickCampaign(2);
        Click(kGetItemsButton);
        ASSERT_EQ(ComboItems(kItemCombo).size(), 1u);
        EXPECT_EQ(ComboItems(kItemCombo)[0], Gbk(R"(雪纺衫"爆款"小清新)"));
    }
}

// The combo is refilled whole, but the id table, numbered from 1, gets only as many entries as the
// reload brought. Traced: campaigns 101 to 105 fill entries 1 to 5, then 201 to 203 overwrite
// entries 1 to 3 and leave 104 and 105 in entries 4 and 5.
TEST_F(BackOfficeTest, AShorterReloadKeepsTheEntriesAboveIt) {
    SignIn();
    server.Data().SetCampaigns(NumberedCampaigns(5, 101));
    Click(kGetCampaignsButton);
    server.Data().SetCampaigns(NumberedCampaigns(3, 201));
    Click(kGetCampaignsButton);

    EXPECT_EQ(ComboItems(kCampaignCombo),
              (std::vector<Text>{Gbk("计划201"), Gbk("计划202"), Gbk("计划203")}));
    const long long expected[] = {201, 202, 203, 104, 105};
    // Entry numbers start at 1, so entry n is checked against expected[n - 1].
    for (int entry = 1; entry <= 5; ++entry)
        EXPECT_EQ(state.platform.campaignIds.At(entry), expected[entry - 1]) << entry;
}

// Table entry n holds the id at list position n - 1, so entry 12 matches campaign index 11 and
// item entry 120 matches item index 119. Campaign ids are kept as numbers, hence to_string;
// ad-group ids are kept as text.
TEST_F(BackOfficeTest, TablesGrowPastTheOldCapacities) {
    SignIn();
    server.Data().SetCampaigns(sim::GeneratedCampaigns(12, 120, 1));
    Click(kGetCampaignsButton);
    ASSERT_EQ(ComboItems(kCampaignCombo).size(), 12u);
    EXPECT_EQ(std::to_string(state.platform.campaignIds.At(12)),
              server.Data().Campaigns()[11].campaignId);

    PickCampaign(11);
    Click(kGetItemsButton);
    ASSERT_EQ(ComboItems(kItemCombo).size(), 120u);
    EXPECT_EQ(state.platform.adGroupIds.At(120),
              server.Data().Campaigns()[11].items[119].adGroupId);
}

// The fourteen-digit id is beyond 32 bits, so the table must keep it as a long long, and the item
// load still finds the campaign's only item.
TEST_F(BackOfficeTest, ALongCampaignIdIsKeptWholeAndSentAsItStands) {
    SignIn();
    sim::SimCampaign campaign{"98765432101234", "长编号计划", {}};
    campaign.items.push_back(sim::MakeItem(campaign.campaignId, 0, "宝贝", {"词"}));
    server.Data().SetCampaigns({campaign});

    Click(kGetCampaignsButton);
    EXPECT_EQ(state.platform.campaignIds.At(1), 98765432101234LL);
    PickCampaign(0);
    Click(kGetItemsButton);
    EXPECT_EQ(ComboItems(kItemCombo), std::vector<Text>{Gbk("宝贝")});
}

// Loading items for a campaign that has none clears the items of the earlier campaign, and since
// an empty list is data, no message is shown.
TEST_F(BackOfficeTest, ACampaignWithoutItemsEmptiesTheItemList) {
    SignIn();
    Click(kGetCampaignsButton);
    PickCampaign(0);
    Click(kGetItemsButton);
    ASSERT_FALSE(ComboItems(kItemCombo).empty());

    PickCampaign(3); // 新品测款计划 has no promoted items
    Click(kGetItemsButton);
    EXPECT_TRUE(ComboItems(kItemCombo).empty());
    EXPECT_TRUE(ui.Messages().empty());
}

// A campaign reload leaves the item combo as it was and leaves no campaign selected (-1) until one
// is picked again.
TEST_F(BackOfficeTest, LoadingCampaignsLeavesTheItemsOfTheEarlierChoice) {
    SignIn();
    Click(kGetCampaignsButton);
    PickCampaign(0);
    Click(kGetItemsButton);
    const auto items = ComboItems(kItemCombo);
    Click(kGetCampaignsButton);
    EXPECT_EQ(ComboItems(kItemCombo), items);
    EXPECT_EQ(ui.ComboSelectedIndex(kCampaignCombo), -1);
}

// Without a session the campaign combo stays empty, and exactly one message asks to sign in, under
// the caption 信息：.
TEST_F(BackOfficeTest, NotSignedInIsSaidOnceInsteadOfAnEmptyList) {
    Click(kGetCampaignsButton);
    EXPECT_TRUE(ComboItems(kCampaignCombo).empty());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(texts::kSignIn)});
    EXPECT_EQ(ui.Messages()[0].caption, Gbk("信息："));

    // Campaigns loaded in an earlier session: the item load is refused the same way.
    SignIn();
    Click(kGetCampaignsButton);
    PickCampaign(0);
    // Ending every session on the server makes the next item load add a second sign-in message and
    // leave the item combo empty.
    server.SignOutEveryone();
    Click(kGetItemsButton);
    EXPECT_TRUE(ComboItems(kItemCombo).empty());
    EXPECT_EQ(MessageTexts().size(), 2u);
    EXPECT_EQ(MessageTexts().back(), texts::kSignIn);
}

// With the server stopped, the unreachable notice is the only message and nothing is listed.
TEST_F(BackOfficeTest, AnUnreachableBackOfficeIsSaid) {
    server.Stop();
    Click(kGetCampaignsButton);
    EXPECT_TRUE(ComboItems(kCampaignCombo).empty());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(texts::kBackOfficeUnreachable)});
}

// The canned answers spell the same fields in upper, lower and mixed case and add an unknown field
// x, which is ignored. Entry 2 then holds 12, and the item's ad group, item id and image path land
// in entry 1 of their tables as text.
TEST_F(CannedBackOfficeTest, FieldNamesAreMatchedInAnyLetterCase) {
    canned.Answer("/campaign/getCampaignDetailInfo.htm",
                  {R"({"CAMPAIGNID":"11","Title":"大写计划","x":1},)"
                   R"({"campaignid":"12","TITLE":"小写计划","x":1})"});
    canned.Answer(
        "/adgroup/adGroupList.htm",
        {R"({"ADGROUPID":"5","OutsideItemNumId":"6","TITLE":"宝贝甲","IMGURL":"/a.jpg"})"});
    Click(kGetCampaignsButton);
    EXPECT_EQ(ComboItems(kCampaignCombo), (std::vector<Text>{Gbk("大写计划"), Gbk("小写计划")}));
    EXPECT_EQ(state.platform.campaignIds.At(2), 12);

    PickCampaign(1);
    Click(kGetItemsButton);
    EXPECT_EQ(ComboItems(kItemCombo), std::vector<Text>{Gbk("宝贝甲")});
    EXPECT_EQ(state.platform.adGroupIds.At(1), "5");
    EXPECT_EQ(state.platform.promotedItemIds.At(1), "6");
    EXPECT_EQ(state.platform.promotedItemImagePaths.At(1), "/a.jpg");
    // The item list asks for page 1 of up to 200 items of the chosen campaign.
    EXPECT_EQ(canned.Requests().back().target,
              "/adgroup/adGroupList.htm?queryVO=%7B%22pageNumber%22%3A1%2C%22pageSize%22%3A200"
              "%2C%22queryTitle%22%3A%22%22%2C%22queryState%22%3A%22%22%2C%22campaignId%22%3A"
              "%2212%22%7D");
}

// With no campaign picked, the item load sends no request and asks for a campaign. The item put
// straight into the combo beforehand stays, so the combo is not cleared.
TEST_F(CannedBackOfficeTest, NoCampaignChosenSendsNothingAndSaysWhatToPick) {
    ui.ComboInsertItem(kItemCombo, 0, Gbk("旧宝贝"));
    Click(kGetItemsButton);
    EXPECT_TRUE(canned.Requests().empty());
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(texts::kPickCampaign)});
    EXPECT_EQ(ComboItems(kItemCombo), std::vector<Text>{Gbk("旧宝贝")});
}

} // namespace
} // namespace dalmiro::test
