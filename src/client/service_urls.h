#pragma once
// The addresses of the back-office calls and of the item's public page and picture, built from
// the hosts in use. Ids and paths are inserted as they stand.
#include "net/hosts.h"

#include <string>
#include <string_view>

namespace dalmiro {

std::string LoginInfoUrl(const Hosts& hosts);
std::string CampaignListUrl(const Hosts& hosts);
std::string PromotedItemListUrl(const Hosts& hosts, std::string_view campaignId);
std::string KeywordListUrl(const Hosts& hosts, std::string_view campaignId,
                           std::string_view adGroupId);
std::string BidUpdateUrl(const Hosts& hosts);
std::string ItemPageUrl(const Hosts& hosts, std::string_view itemId);
std::string ItemPictureUrl(const Hosts& hosts, std::string_view imagePath);

// The keyword tools. Each takes the keyword already percent-encoded the way its address wants it
// (the market analysis: the encoded one-keyword list); dates and ids go in as they stand.
std::string RankingLookupUrl(const Hosts& hosts, std::string_view encodedKeyword);
std::string MarketAnalysisUrl(const Hosts& hosts, std::string_view encodedKeywordList,
                              std::string_view startDate, std::string_view endDate);
std::string RelatedWordsUrl(const Hosts& hosts, std::string_view encodedKeyword,
                            std::string_view date);
std::string RelatedWordFiguresUrl(const Hosts& hosts, std::string_view encodedKeyword);
std::string SuggestUrl(const Hosts& hosts, std::string_view encodedKeyword);
std::string SearchPageUrl(const Hosts& hosts, std::string_view encodedGbkKeyword);

} // namespace dalmiro
