#pragma once
// Rules the source tree keeps, read from the files themselves: which folder includes which (the
// table of allowed arrows in allowed_includes.txt), and where control names are written.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dalmiro::test {

struct SourceFile {
    std::string path; // from the top of the project, "/"-separated: "src/app/ui.h"
    std::string text;
};

// Folder -> the folders it may include ("*": all; "Qt": Qt's own headers).
using ArrowTable = std::map<std::string, std::set<std::string>, std::less<>>;

// Reads "folder: target target ..." lines; '#' starts a comment. A malformed line or a folder
// named twice is reported in `errors`.
ArrowTable ParseArrowTable(std::string_view text, std::vector<std::string>& errors);

// The layer a file belongs to: "src/app/ui.h" -> "app", "src/main.cpp" -> "main.cpp",
// "sim/faults.h" -> "sim".
std::string LayerOf(std::string_view path);

// One line per include that the table does not allow, naming the file, the include and the
// missing arrow; and one per file whose layer has no row in the table.
std::vector<std::string> WrongIncludes(const ArrowTable& table,
                                       const std::vector<SourceFile>& files);

// One line per quoted control-name literal ("超级列表框1", "按钮_淘词", ...) outside the two
// controls headers, naming the file and line.
std::vector<std::string> StrayControlNames(const std::vector<SourceFile>& files);

// One line per class or struct name that more than one header defines at namespace scope (a
// definition starting a line: "struct Name {", "class Name final : ..."), naming the files. Two
// libraries linked into one program with two layouts under one name break the one-definition
// rule: the linker keeps one copy of their inline members and the other library's code then
// reads the wrong layout.
std::vector<std::string> TypesDefinedTwice(const std::vector<SourceFile>& files);

// Every .h and .cpp file below the folders (relative to `root`), paths as SourceFile has them.
std::vector<SourceFile> ReadSources(const std::string& root,
                                    const std::vector<std::string>& folders);

} // namespace dalmiro::test
