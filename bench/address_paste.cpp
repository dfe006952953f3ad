/*
 * Builds a synthetic order export: each line takes a province and one of its cities, skewed toward
 * the front of each table. In address form it usually adds a district, street and house number,
 * and sometimes a building and room. Each line ends in CR LF, and the whole UTF-8 text is
 * converted to GBK once. A fixed seed makes the bytes depend only on the line count and form.
 */
#include "address_paste.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro::bench {
namespace {

struct Province {
    std::string_view name;
    std::vector<std::string_view> cities;
};

const std::vector<Province> kProvinces = {
    {"浙江省", {"杭州市", "宁波市", "温州市", "金华市"}},
    {"广东省", {"广州市", "深圳市", "东莞市", "佛山市"}},
    {"江苏省", {"南京市", "苏州市", "无锡市"}},
    {"北京", {"北京市"}},
    {"上海", {"上海市"}},
    {"山东省", {"济南市", "青岛市", "烟台市"}},
    {"四川省", {"成都市", "绵阳市"}},
    {"湖北省", {"武汉市", "宜昌市"}},
    {"河南省", {"郑州市", "洛阳市"}},
    {"福建省", {"福州市", "厦门市", "泉州市"}},
    {"湖南省", {"长沙市", "株洲市"}},
    {"安徽省", {"合肥市", "芜湖市"}},
    {"河北省", {"石家庄市", "保定市"}},
    {"辽宁省", {"沈阳市", "大连市"}},
    {"陕西省", {"西安市"}},
    {"重庆", {"重庆市"}},
    {"黑龙江省", {"哈尔滨市"}},
    {"新疆维吾尔自治区", {"乌鲁木齐市"}},
};

const std::vector<std::string_view> kDistricts = {
    "西湖区", "朝阳区", "海淀区", "鼓楼区", "天河区", "武侯区",         "高新区",
    "开发区", "城关镇", "江北区", "南山区", "新城区", "经济技术开发区", "中原区"};

const std::vector<std::string_view> kStreets = {
    "人民路",   "解放路", "中山路",   "建设路",   "文三路",   "和平街",  "新华路",
    "学院路",   "长江路", "黄河路",   "胜利街",   "光明路",   "幸福里",  "东风路",
    "西湖大道", "科技园", "滨江花园", "阳光小区", "工业园区", "万达广场"};

// Index in [0, n), the first ones far more often than the last ones.
std::size_t Skewed(std::mt19937& random, std::size_t n) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double u = unit(random);
    // u lies in [0, 1), so the cube keeps the result below n. For n = 18, u = 0.5 gives 18 × 0.125
    // = 2.25, truncated to 2, and index 0 comes whenever u is below about 0.38.
    return static_cast<std::size_t>(static_cast<double>(n) * u * u * u);
}

} // namespace

Text AddressPaste(int lines, PasteForm form) {
    // All draws share this one generator in a fixed order, so adding or reordering a draw changes
    // every later line's bytes.
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> house(1, 999);
    std::uniform_int_distribution<int> room(101, 2808);
    std::string utf8;
    for (int k = 0; k < lines; ++k) {
        const Province& province = kProvinces[Skewed(random, kProvinces.size())];
        utf8 += province.name;
        utf8 += province.cities[Skewed(random, province.cities.size())];
        // percent is drawn only in address form, so regions lines use no draw here.
        if (form == PasteForm::Addresses && percent(random) >= 15) { // the rest: province, city
            utf8 += kDistricts[Skewed(random, kDistricts.size())];
            utf8 += kStreets[Skewed(random, kStreets.size())];
            utf8 += std::to_string(house(random)) + "号";
            if (percent(random) < 40) {
                utf8 += std::to_string(house(random) % 30 + 1) + "幢" +
                        std::to_string(room(random)) + "室";
            } else if (percent(random) < 10) {
                utf8 += "B座" + std::to_string(room(random));
            }
        }
        utf8 += "\r\n";
    }
    return Utf8ToGbk(utf8);
}

std::optional<PasteForm> PasteFormNamed(std::string_view name) {
    if (name == "addresses")
        return PasteForm::Addresses;
    if (name == "regions")
        return PasteForm::Regions;
    return std::nullopt;
}

} // namespace dalmiro::bench
