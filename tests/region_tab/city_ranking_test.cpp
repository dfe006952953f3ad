#include "region_tab/city_ranking.h"

#include "region_tab/random_gbk.h"
#include "util/text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace dalmiro {

void PrintTo(const RegionRow& row, std::ostream* out) {
    *out << "(" << row.number << ", " << testing::Hex(row.name) << ", " << row.count << ")";
}

namespace {

struct CityCase {
    const char* what;
    std::string pasted;
    std::vector<RegionRow> rows;
};

const std::vector<CityCase> kCityCases = {
    {"repeated line skipped; numbers keep their gaps",
     Gbk("杭州\r\n杭州\r\n上海"),
     {{1, Gbk("杭州"), 2}, {3, Gbk("上海"), 1}}},
    {"digits removed before the lines are compared",
     Gbk("杭州12\r\n杭州34"),
     {{1, Gbk("杭州"), 2}}},
    {"a line of digits only is left out", "-12", {}},
    {"a line made empty by the digits keeps its number",
     Gbk("2024\r\n杭州"),
     {{2, Gbk("杭州"), 1}}},
    {"empty lines are left out", Gbk("\r\n\r\n杭州\r\n"), {{3, Gbk("杭州"), 1}}},
    {"empty paste", "", {}},
    {"a name inside an earlier one is skipped", Gbk("北京市\r\n北京"), {{1, Gbk("北京市"), 1}}},
    {"an earlier name inside a later one still counts",
     Gbk("北京\r\n北京市"),
     {{1, Gbk("北京"), 2}, {2, Gbk("北京市"), 1}}},
    {"a name straddling two earlier ones is skipped",
     Gbk("北京\r\n上海\r\n京上"),
     {{1, Gbk("北京"), 1}, {2, Gbk("上海"), 1}}},
    {"counting ignores letter case, the seen names do not",
     "ab\r\nAB\r\naB",
     {{1, "ab", 3}, {2, "AB", 3}, {3, "aB", 3}}},
    {"a CR alone stays inside its line", "a\rb\r\na", {{1, "a\rb", 1}}},
    // The count follows every search rule: 北 (B1 B1) is found on second bytes too.
    {"counts from second bytes", Gbk("北\r\n北北北"), {{1, Gbk("北"), 6}, {2, Gbk("北北北"), 1}}},
    // The joined names read B1 41 42: after the lone lead byte, "AB" does not start a character,
    // so the repeated line is not found among the seen names.
    {"a lone lead byte hides the next name",
     "\xB1\r\nAB\r\nAB",
     {{1, "\xB1", 1}, {2, "AB", 2}, {3, "AB", 2}}},
};

using CityMode = std::vector<RegionRow> (*)(std::string_view);
const struct {
    const char* name;
    CityMode rows;
} kModes[] = {{"fast", &CityRows}, {"plain", &CityRowsPlain}};

TEST(CityRows, GivesOneRowPerNewLine) {
    for (const auto& mode : kModes) {
        for (const auto& c : kCityCases) {
            EXPECT_EQ(mode.rows(c.pasted), c.rows) << mode.name << ": " << c.what;
        }
    }
}

// A paste in which lines repeat, sit inside earlier lines or straddle two of them, differ only in
// letter case, or carry digits, "-1" pieces, CR or LF alone; sometimes ended by CR LF.
std::string RandomPaste(std::mt19937& random) {
    std::uniform_int_distribution<int> lineCount(1, 10);
    std::uniform_int_distribution<int> kind(0, 9);
    std::vector<std::string> lines;
    for (int k = lineCount(random); k > 0; --k) {
        std::string line;
        const std::string* earlier = nullptr;
        const std::string* other = nullptr;
        if (!lines.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, lines.size() - 1);
            earlier = &lines[pick(random)];
            other = &lines[pick(random)];
        }
        switch (earlier == nullptr ? 0 : kind(random)) {
        case 1:
        case 2:
            line = *earlier;
            break;
        case 3:
            line = earlier->empty() ? "" : testing::RandomPart(random, *earlier);
            break;
        case 4: // the end of one line and the start of another
            line = earlier->substr(earlier->size() / 2) + other->substr(0, other->size() / 2);
            break;
        case 5:
            line = *earlier;
            for (char& c : line) {
                if (c >= 'a' && c <= 'z' && random() % 2 == 0) {
                    c = static_cast<char>(c - 'a' + 'A');
                }
            }
            break;
        case 6:
            line = *earlier + "1";
            break;
        case 7:
            line = kind(random) < 5 ? "" : "-1";
            break;
        default:
            line = testing::RandomPieces(random, 5);
        }
        lines.push_back(line);
    }
    std::string pasted;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        pasted += lines[k];
        if (k + 1 < lines.size() || random() % 2 == 0) {
            pasted += "\r\n";
        }
    }
    return pasted;
}

TEST(CityRows, AgreesWithTheDefinitionOnRandomPastes) {
    std::mt19937 random(8101);
    for (int round = 0; round < 20000; ++round) {
        const std::string pasted = RandomPaste(random);
        ASSERT_EQ(CityRows(pasted), CityRowsPlain(pasted)) << "paste " << testing::Hex(pasted);
    }
}

// Address lines as an order export has them: many repeats, many distinct lines, names in names.
TEST(CityRows, AgreesWithTheDefinitionOnAddressLines) {
    const std::vector<std::string> parts = {Gbk("浙江省"), Gbk("杭州市"), Gbk("西湖区"),
                                            Gbk("北京"),   Gbk("北京市"), Gbk("朝阳区"),
                                            Gbk("文三路"), "A",           Gbk("号")};
    std::mt19937 random(31);
    std::uniform_int_distribution<std::size_t> part(0, parts.size() - 1);
    std::uniform_int_distribution<int> length(1, 4);
    std::string pasted;
    for (int k = 0; k < 2000; ++k) {
        for (int i = length(random); i > 0; --i) {
            pasted += parts[part(random)];
        }
        pasted += std::to_string(random() % 300) + "\r\n";
    }
    EXPECT_EQ(CityRows(pasted), CityRowsPlain(pasted));
}

} // namespace
} // namespace dalmiro
