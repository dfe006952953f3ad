#pragma once
// The list commands under test: the in-memory windows on the program's binding table, both windows
// open (AnalysisWindow without the keyword load of its creation), a folder of the test's own that
// is the program's keyword folder and takes exported files, and helpers that fill the three lists.
// Texts in the helpers are UTF-8 unless a name says GBK.
#include "app/main_window_controls.h"
#include "app/ranking_window_controls.h"
#include "support/app_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

namespace dalmiro::test {

namespace mw = main_window;
namespace rw = ranking_window;
using Strings = std::vector<std::string>;
using Table = std::vector<std::vector<std::string>>;

// A directory of the test's own, removed with it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dalmiro-lists-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string Path(const std::string& name) const { return path_ + "/" + name; }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }
    // The names of the files in the folder.
    Strings Names() const {
        Strings names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string path_;
};

// The bytes of a file; empty when there is none.
inline std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ListCommandsTest : public ::testing::Test {
  protected:
    ListCommandsTest() {
        h.ui.SetEventSink({});
        h.ui.OpenWindow(WindowId::Analysis);
        DispatchUiEvents(h.ui, h.context);
        h.context.folders = {.program = folder.Path(), .userData = folder.Path("data")};
    }

    // Rows of UTF-8 cells appended to the list (missing cells are empty).
    void Fill(ControlId list, const Table& rows) {
        std::vector<std::vector<Text>> gbk;
        for (const auto& row : rows) {
            std::vector<Text> cells;
            for (const std::string& cell : row)
                cells.push_back(Gbk(cell));
            gbk.push_back(cells);
        }
        h.ui.ListAppendRows(list, gbk);
    }
    // Every row as UTF-8 cells, trailing empty cells dropped.
    Table Rows(ControlId list) {
        Table rows;
        for (const auto& row : h.ui.ListRows(list)) {
            std::vector<std::string> cells;
            for (const Text& cell : row)
                cells.push_back(GbkToUtf8(cell));
            while (!cells.empty() && cells.back().empty())
                cells.pop_back();
            rows.push_back(cells);
        }
        return rows;
    }
    Strings Column(ControlId list, int column) {
        Strings texts;
        for (const Text& text : h.ui.ListColumnTexts(list, column))
            texts.push_back(GbkToUtf8(text));
        return texts;
    }
    void ClickHeader(ControlId list, int column) {
        h.ui.Fire(list, EventKind::HeaderClicked, {.column = column});
    }
    // The texts of the message boxes shown so far, as UTF-8.
    Strings MessageTexts() {
        Strings texts;
        for (const ShownMessage& message : h.ui.Messages())
            texts.push_back(GbkToUtf8(message.text));
        return texts;
    }

    TempFolder folder;
    AppHarness h;
};

} // namespace dalmiro::test
