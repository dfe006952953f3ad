/*
 * Builds the mining tab's test fixture: the substitute services' replies, the merchant's typing,
 * clicks and menu choices in the in-memory windows, and readers of what the lists and the services
 * show afterwards. The constructor installs an event pump that drains the Ui's pending events, and
 * the destructor clears it again, so nested commands run the way clicks would only while a test
 * lives. Texts come in as UTF-8 and go to the windows as GBK, and list cells come back converted
 * to UTF-8. List resets the index beside the result list from the list, and IndexInStep later
 * checks the two against each other.
 */
#include "mining_fixture.h"

#include "sim/sim_text.h"
#include "util/event_pump.h"

#include <algorithm>

namespace dalmiro::test {

namespace {

// Converts each GBK cell to UTF-8, keeping order and count.
std::vector<std::string> Utf8(const std::vector<Text>& texts) {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const Text& text : texts)
        out.push_back(GbkToUtf8(text));
    return out;
}

} // namespace

sim::SimSuggestion Suggestion(std::string typed, std::string highlighted, std::string open,
                              std::string close) {
    sim::SimSuggestion suggestion;
    suggestion.typed = std::move(typed);
    suggestion.highlighted = std::move(highlighted);
    suggestion.count = 1;
    suggestion.open = std::move(open);
    suggestion.close = std::move(close);
    return suggestion;
}

sim::SimRelatedWord Figure(std::string word, std::string ctr, std::string cvr,
                           std::string avgPriceYuan) {
    sim::SimRelatedWord figures;
    figures.word = std::move(word);
    figures.ctr = std::move(ctr);
    figures.cvr = std::move(cvr);
    figures.avgPriceYuan = std::move(avgPriceYuan);
    return figures;
}

sim::SimRelatedWord FiguresOf(const std::string& word, int position) {
    // The position shifts pv and competition so each word of one reply has its own figures:
    // position 2 gives pv "1002" and competition "52".
    return {.word = word,
            .pv = std::to_string(1000 + position),
            .click = "10",
            .avgPrice = "80",
            .competition = std::to_string(50 + position),
            .ctr = "2.5",
            .cvr = "4",
            .avgPriceYuan = "0.8"};
}

MiningTest::MiningTest() {
    SetEventPump([this] { ui.ProcessPendingEvents(); });
}

MiningTest::~MiningTest() {
    // The pump's lambda captures this fixture, so it is cleared before the fixture goes and no
    // later event processing calls into it.
    SetEventPump({});
}

void MiningTest::SignIn() {
    BackOfficeTest::SignIn();
    SwitchTab(kMiningTab);
    // An ASSERT failure returns only from this helper, not from the calling test.
    ASSERT_FALSE(state.platform.loginToken.empty());
}

void MiningTest::Related(const std::string& keyword, std::vector<std::string> words) {
    server.Data().SetRelatedWords(keyword, std::move(words));
}

void MiningTest::Completions(const std::string& keyword, const std::vector<std::string>& words) {
    std::vector<sim::SimSuggestion> list;
    for (const std::string& word : words)
        list.push_back(Suggestion(word));
    server.Data().SetSuggestions(keyword, std::move(list));
}

void MiningTest::Figures(const std::string& keyword, const std::vector<std::string>& words) {
    std::vector<sim::SimRelatedWord> list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list.push_back(FiguresOf(words[i], static_cast<int>(i)));
    server.Data().SetRelatedWordFigures(keyword, std::move(list));
}

void MiningTest::List(const std::vector<std::string>& keywords) {
    // Rows are numbered from 1 in the first column. The index is then rebuilt from the keyword
    // column as the list now stands, so rows added before this call count too.
    int n = 0;
    for (const std::string& keyword : keywords)
        ui.AddListRow(kMiningList, {std::to_string(++n), Gbk(keyword)});
    state.mining.listed.Reset(ui.ListColumnTexts(kMiningList, columns::kKeyword));
}

void MiningTest::TypeSeed(const std::string& seed) {
    ui.SetText(kSeedBox, Gbk(seed));
}

void MiningTest::ChooseMode(MiningMode mode) {
    ui.SetChecked(kBroadModeRadio, mode == MiningMode::Broad);
    ui.SetChecked(kLongTailModeRadio, mode != MiningMode::Broad);
    // Only the two levelled modes pick a depth. Every other mode leaves the combo with no
    // selection (-1).
    ui.SetComboSelectedIndex(kDepthCombo, mode == MiningMode::LevelOne   ? 0
                                          : mode == MiningMode::LevelTwo ? 1
                                                                         : -1);
}

void MiningTest::AutoMine(const std::string& seed, MiningMode mode) {
    TypeSeed(seed);
    ChooseMode(mode);
    Click(kAutoMineButton);
}

void MiningTest::FastMine(const std::string& seed) {
    TypeSeed(seed);
    Click(kFastMineButton);
}

void MiningTest::Choose(MenuId item) {
    ui.SelectMenu(item);
}

std::vector<std::string> MiningTest::Keywords(ControlId list) {
    return Utf8(ui.ListColumnTexts(list, columns::kKeyword));
}

std::vector<std::vector<std::string>> MiningTest::Rows(ControlId list) {
    std::vector<std::vector<std::string>> rows;
    for (const std::vector<Text>& row : ui.ListRows(list))
        rows.push_back(Utf8(row));
    return rows;
}

std::vector<std::string> MiningTest::AskedAbout(const std::string& path) {
    std::vector<std::string> keywords;
    for (const sim::ReceivedRequest& request : server.RecentRequests()) {
        // Everything before '?' is the path. With no '?', find gives npos and substr takes the
        // whole target.
        const std::size_t question = request.target.find('?');
        if (request.target.substr(0, question) != path)
            continue;
        const sim::Fields query = sim::ParseFields(
            question == std::string::npos ? "" : request.target.substr(question + 1));
        // The fields are tried in this order and the first one present wins, so a request with
        // several reports one keyword. A request with none adds nothing.
        for (const char* field : {"bidwordstr", "bidword", "q"}) {
            if (sim::HasField(query, field)) {
                keywords.push_back(sim::FieldValue(query, field));
                break;
            }
        }
    }
    return keywords;
}

bool MiningTest::Received(const std::string& path, const std::string& keyword) {
    const std::vector<std::string> asked = AskedAbout(path);
    return std::find(asked.begin(), asked.end(), keyword) != asked.end();
}

std::string MiningTest::BusyLineOf(RunKind kind) {
    // Only the kind is set; every other field of the run keeps its default.
    return GbkToUtf8(BusyLine({.kind = kind}));
}

bool MiningTest::IndexInStep() {
    // The same words, each as often: taking every keyword away leaves nothing.
    KeywordIndex rest = state.mining.listed;
    for (const Text& keyword : ui.ListColumnTexts(kMiningList, columns::kKeyword)) {
        if (!rest.Contains(keyword))
            return false;
        rest.Remove(keyword);
    }
    return rest.Size() == 0;
}

} // namespace dalmiro::test
