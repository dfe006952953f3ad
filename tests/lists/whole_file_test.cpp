/*
 * Checks WriteFileWhole, WriteFileWholeThrough and ReadFileStart against real files in a fresh
 * temporary folder for each test. The two writers must replace a file whole or, when anything
 * fails, leave the earlier file and the folder as they were, with no extra entry beside it. A
 * replaced file keeps its permissions. ReadFileStart is run with an 8-byte limit over regular
 * files, a link, a pipe, a device, a folder and a missing path, and is checked for its outcome and
 * bytes. The sorted Names listing is how each test shows that nothing extra was left in the
 * folder.
 */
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
#include <sys/stat.h>

namespace dalmiro {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder from mkdtemp, so Names sees only that test's files, and the
// destructor removes the whole folder afterwards.
class WholeFileTest : public ::testing::Test {
  protected:
    WholeFileTest() {
        std::string pattern = (fs::temp_directory_path() / "dalmiro-whole-XXXXXX").string();
        // mkdtemp rewrites the six X's in the buffer in place. That is why the pattern is a
        // mutable std::string passed through data().
        if (mkdtemp(pattern.data()) != nullptr)
            folder_ = pattern;
    }
    ~WholeFileTest() override {
        // The error_code overload of remove_all reports a failure instead of throwing, which
        // matters inside a destructor.
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // Binary mode with stream iterators returns the bytes unchanged, so CR, LF and zero bytes
    // compare exactly.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives entries in no set order; sorting lets the tests compare against
        // fixed, sorted lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Returns a writer for WriteFileWhole that puts the content on the stream. The content is
    // captured by value so the lambda stays usable after the argument is gone.
    static auto Writing(std::string content) {
        return [content](std::ostream& out) { out << content; };
    }

    fs::path folder_;
};

TEST_F(WholeFileTest, CreatesOrReplacesTheWholeFileAndKeepsItsPermissions) {
    const std::string path = Path("list.xls");
    ASSERT_TRUE(WriteFileWhole(path, Writing(std::string(5000, 'a'))));
    EXPECT_EQ(Read(path), std::string(5000, 'a'));
    // The permissions are narrowed between the two writes so that the second write shows a
    // replacement keeps the old file's mode.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(WriteFileWhole(path, Writing("short")));
    EXPECT_EQ(Read(path), "short");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The replacement leaves no second name in the folder.
    EXPECT_EQ(Names(), (std::vector<std::string>{"list.xls"}));
}

TEST_F(WholeFileTest, AFailedWriteLeavesTheEarlierFileAsItWasAndNoTemporaryFile) {
    const std::string earlier = Path("earlier.txt");
    const std::string readOnly = Path("read-only.txt");
    std::ofstream(earlier) << "earlier";
    std::ofstream(readOnly) << "kept";
    fs::permissions(readOnly, fs::perms::owner_read);
    fs::create_directory(Path("a folder"));
    // Writes part of the content and then sets badbit, so the failure only shows after some bytes
    // have already gone out.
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
    // Every case must fail. The checks after the loop then show that none of them changed the
    // earlier files or added an entry.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(WriteFileWhole(c.path, c.write));
    }
    EXPECT_EQ(Read(earlier), "earlier");
    EXPECT_EQ(Read(readOnly), "kept");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a folder", "earlier.txt", "read-only.txt"}));
}

TEST_F(WholeFileTest, ReadsARegularFileUpToTheLimitAndRefusesAnythingElseUnread) {
    // Eight bytes, including a zero, CR, LF and 0x1A, exactly the limit used below. The explicit
    // length keeps the zero byte from ending the literal.
    std::ofstream(Path("eight"), std::ios::binary) << std::string("a\0b\r\n\x1A"
                                                                  "cd",
                                                                  8);
    std::ofstream(Path("nine"), std::ios::binary) << "123456789";
    // The link is followed, so it reads like the nine-byte file itself and gives Cut.
    fs::create_symlink(Path("nine"), Path("link"));
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0); // opening it for reading would wait
    const struct {
        const char* name;
        std::string path;
        FileRead outcome;
        std::string bytes;
    } cases[] = {
        {"a file of the limit, zero bytes included", Path("eight"), FileRead::Whole,
         std::string("a\0b\r\n\x1A"
                     "cd",
                     8)},
        {"one byte over the limit", Path("nine"), FileRead::Cut, "12345678"},
        {"a link to a file", Path("link"), FileRead::Cut, "12345678"},
        {"a named pipe", Path("pipe"), FileRead::NotARegularFile, ""},
        {"an endless device", "/dev/zero", FileRead::NotARegularFile, ""},
        {"a folder", folder_.string(), FileRead::NotARegularFile, ""},
        {"a missing file", Path("missing"), FileRead::Unreadable, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With a limit of 8, an 8-byte file is Whole and a 9-byte file is Cut to its first 8
        // bytes. Anything that is not a regular file is refused with no bytes.
        const FileStart start = ReadFileStart(c.path, 8);
        EXPECT_EQ(start.outcome, c.outcome);
        EXPECT_EQ(start.bytes, c.bytes);
    }
    // The same nine-byte file counts as Whole once the limit exceeds its size.
    EXPECT_EQ(ReadFileStart(Path("nine"), 100).outcome, FileRead::Whole);
}

// A temporary file of the folder's (the name nobody but the writer knows), or empty.
std::string TemporaryIn(const fs::path& folder) {
    // The first entry ending in .tmp is taken. The race cases need one to exist in the middle of
    // the write, so an empty result fails them.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().ends_with(".tmp"))
            return entry.path().string();
    }
    return {};
}

// Another user of a shared folder swaps the temporary file for a link to a file of the
// merchant's while the content is being written. The link's target stays as it was, the target
// is not replaced by the link, and the write fails with nothing left behind.
TEST_F(WholeFileTest, AnExportRacedByALinkAtItsTemporaryNameLeavesTheLinksTargetUntouched) {
    const std::string victim = Path("victim.txt");
    const std::string target = Path("export.xls");
    std::ofstream(victim) << "victim";
    std::ofstream(target) << "earlier";
    // Runs inside the write, while the writer's temporary file exists. It replaces that file with
    // a symbolic link to victim, so a later write by name would reach victim.
    const auto swapInLink = [&] {
        const std::string temporary = TemporaryIn(folder_);
        ASSERT_FALSE(temporary.empty());
        fs::remove(temporary);
        fs::create_symlink(victim, temporary);
    };
    const struct {
        const char* name;
        std::function<bool()> write;
    } cases[] = {
        {"a stream writer",
         [&] {
             // The swap comes between two stream writes, after the temporary file is already open.
             return WriteFileWhole(target, [&](std::ostream& out) {
                 out << "first half ";
                 swapInLink();
                 out << "second half";
             });
         }},
        {"a library that opens the file by the name it is given",
         [&] {
             // The callback gets a name and opens the file itself. The swap comes before that
             // open, so opening by the name follows the link.
             return WriteFileWholeThrough(target, [&](const std::string& name) {
                 swapInLink();
                 std::ofstream out(name, std::ios::binary | std::ios::trunc);
                 out << "workbook";
                 return static_cast<bool>(out.flush());
             });
         }},
    };
    // Each writer must report failure, leave victim and export.xls with their earlier content,
    // keep export.xls from becoming a link and leave only the two original names in the folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.write());
        EXPECT_EQ(Read(victim), "victim");
        EXPECT_FALSE(fs::is_symlink(target));
        EXPECT_EQ(Read(target), "earlier");
        EXPECT_EQ(Names(), (std::vector<std::string>{"export.xls", "victim.txt"}));
    }
}

} // namespace
} // namespace dalmiro
