#include "lists/whole_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;

class WholeFileTest : public ::testing::Test {
  protected:
    WholeFileTest() {
        std::string pattern = (fs::temp_directory_path() / "dalmiro-whole-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            folder_ = pattern;
    }
    ~WholeFileTest() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static auto Writing(std::string content) {
        return [content](std::ostream& out) { out << content; };
    }

    fs::path folder_;
};

TEST_F(WholeFileTest, CreatesOrReplacesTheWholeFileAndKeepsItsPermissions) {
    const std::string path = Path("list.xls");
    ASSERT_TRUE(WriteFileWhole(path, Writing(std::string(5000, 'a'))));
    EXPECT_EQ(Read(path), std::string(5000, 'a'));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(WriteFileWhole(path, Writing("short")));
    EXPECT_EQ(Read(path), "short");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(), (std::vector<std::string>{"list.xls"}));
}

TEST_F(WholeFileTest, AFailedWriteLeavesTheEarlierFileAsItWasAndNoTemporaryFile) {
    const std::string earlier = Path("earlier.txt");
    const std::string readOnly = Path("read-only.txt");
    std::ofstream(earlier) << "earlier";
    std::ofstream(readOnly) << "kept";
    fs::permissions(readOnly, fs::perms::owner_read);
    fs::create_directory(Path("a folder"));
    const auto failing = [](std::ostream& out) {
        out << "half of it";
        out.setstate(std::ios::badbit); // as a full disk reports it
    };
    const struct {
        const char* name;
        std::string path;
        std::function<void(std::ostream&)> write;
    } cases[] = {
        {"a write that fails half-way", earlier, failing},
        {"a read-only file", readOnly, Writing("new")},
        {"a folder in the way", Path("a folder"), Writing("new")},
        {"a missing folder", Path("missing/file.txt"), Writing("new")},
        {"no name at all", "", Writing("new")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WriteFileWhole(c.path, c.write));
    }
    EXPECT_EQ(Read(earlier), "earlier");
    EXPECT_EQ(Read(readOnly), "kept");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a folder", "earlier.txt", "read-only.txt"}));
}

TEST_F(WholeFileTest, ReadsAWholeFileOrNothing) {
    const std::string bytes("a\0b\r\n\x1A", 6);
    std::ofstream(Path("bytes"), std::ios::binary) << bytes;
    EXPECT_EQ(ReadWholeFile(Path("bytes")), bytes);
    EXPECT_EQ(ReadWholeFile(Path("missing")), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder_.string()), std::nullopt);
}

} // namespace
} // namespace dalmiro
