#pragma once
// The tab "淘词分析" under test: the in-memory windows on the program's binding table, in front of
// the substitute services over the real HTTP layer (BackOfficeTest), with the fake clock (no pause
// takes real time) and the Ui's event pump installed, so that commands nest inside a run the way a
// merchant's clicks do. Texts in the helpers below are UTF-8 unless a name says GBK.
#include "support/back_office_fixture.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dalmiro::test {

namespace columns = main_window::mining_columns;

// The services' paths the mining commands call.
inline constexpr const char* kRelatedPath = "/report/getRelatedBidwordList.htm";
inline constexpr const char* kFiguresPath = "/insight/loadRelWord4Bidword.htm";
inline constexpr const char* kSuggestPath = "/sug";

enum class MiningMode { Broad, LevelOne, LevelTwo, LongTailWithoutDepth };

// A completion as the suggestion service spells it: what was typed, then the rest in its markup.
sim::SimSuggestion Suggestion(std::string typed, std::string highlighted = "",
                              std::string open = "<b>", std::string close = R"(<\/b>)");
// A related word with the figures that matter to the platform multiple; the others empty.
sim::SimRelatedWord Figure(std::string word, std::string ctr, std::string cvr,
                           std::string avgPriceYuan);
// A related word with figures derived from its position in the reply: pv 1000 + position,
// competition 50 + position, ctr 2.5, cvr 4, avgPriceYuan 0.8 (a platform multiple of 12.5).
sim::SimRelatedWord FiguresOf(const std::string& word, int position);

class MiningTest : public BackOfficeTest {
  protected:
    MiningTest();
    ~MiningTest() override;

    // Signs in through the sign-in form and switches to the mining tab, which fetches the token.
    void SignIn();

    // ---- what the services answer ----
    void Related(const std::string& keyword, std::vector<std::string> words);
    // Completions of the keyword, each given whole (no highlighted rest).
    void Completions(const std::string& keyword, const std::vector<std::string>& words);
    // Related words with figures, each by FiguresOf.
    void Figures(const std::string& keyword, const std::vector<std::string>& words);

    // Result rows of these keywords, numbered 1, 2, 3 …, with the index beside the list in step.
    void List(const std::vector<std::string>& keywords);

    // ---- the merchant's actions ----
    void TypeSeed(const std::string& seed);
    void ChooseMode(MiningMode mode);
    // Types the seed, chooses the mode and clicks "自动淘词".
    void AutoMine(const std::string& seed, MiningMode mode);
    // Types the seed and clicks "极速".
    void FastMine(const std::string& seed);
    void Choose(MenuId item);

    // ---- what there is to see ----
    // Column 1 of every row, UTF-8.
    std::vector<std::string> Keywords(ControlId list);
    // Every row with its cells as UTF-8.
    std::vector<std::vector<std::string>> Rows(ControlId list);
    // The keyword of every request to the path, in the order received (the field that carries
    // it decoded: "bidwordstr", "bidword" or "q").
    std::vector<std::string> AskedAbout(const std::string& path);
    // Whether the services received a request to the path about the keyword.
    bool Received(const std::string& path, const std::string& keyword);
    // The busy line the run model gives for this run (UTF-8).
    static std::string BusyLineOf(RunKind kind);
    // Whether the index beside the result list holds exactly its keywords.
    bool IndexInStep();

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ScopedClock scopedClock{clock};
};

} // namespace dalmiro::test
