/*
 * Checks source files by their text alone: includes against an arrow table of which folder may use
 * which, control names only inside the two controls headers, and each type name defined by one
 * header. ParseArrowTable turns the table's text into a map from a layer to the layers it may
 * include. WrongIncludes takes each file's layer from LayerOf and each include's from
 * IncludedLayer, and reports every include that no arrow allows. WrongIncludes and
 * StrayControlNames report in the order of the files given, and ReadSources sorts those files by
 * path.
 */
#include "source_rules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dalmiro::test {
namespace {

namespace fs = std::filesystem;

// Splits on '\n' only and keeps empty pieces: "a\n" gives "a" and an empty last line, and an empty
// text gives one empty line. A CRLF line keeps its '\r' unless the caller trims it.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The <= lets the piece after a final newline, or the single piece of an empty text, be
    // pushed; start then passes size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // Drops spaces, tabs and '\r' from both ends; an all-blank text gives an empty view.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The folder an include names ("app" of "app/ui.h"), "Qt" for <QWidget> and the like, or empty
// for everything else (system headers, a file's own neighbours).
std::string IncludedLayer(std::string_view line) {
    line = Trimmed(line);
    if (!line.starts_with('#'))
        return {};
    line = Trimmed(line.substr(1));
    if (!line.starts_with("include"))
        return {};
    // Spaces may stand around '#' and after include, so "  #  include" is read like "#include".
    line = Trimmed(line.substr(7));
    if (line.starts_with("<Q"))
        return "Qt";
    if (!line.starts_with('"'))
        return {};
    // With no closing quote, find gives npos and the path runs to the line's end.
    const std::string_view path = line.substr(1, line.find('"', 1) - 1);
    const auto slash = path.find('/');
    // A path without a slash, such as "faults.h", names a neighbour and gives no layer.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// A std::set yields its words sorted, so the list reads "client util" whatever the table's order;
// an empty set reads "nothing".
std::string Joined(const std::set<std::string>& words) {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : " ") + word;
    return out.empty() ? "nothing" : out;
}

// The prefixes of every control name of the window layouts.
constexpr std::string_view kControlNamePrefixes[] = {
    "超级列表框", "编辑框",       "按钮",   "组合框", "图片框",   "进度条", "单选框", "通用对话框",
    "气球提示框", "超文本浏览框", "选择夹", "标签",   "透明标签", "分组框", "外形框", "超级链接框",
};

// Paths in the form ReadSources makes them; only these two files may hold control names.
constexpr std::string_view kControlsHeaders[] = {
    "src/app/main_window_controls.h",
    "src/app/ranking_window_controls.h",
};

} // namespace

ArrowTable ParseArrowTable(std::string_view text, std::vector<std::string>& errors) {
    ArrowTable table;
    int number = 0;
    for (std::string_view line : Lines(text)) {
        ++number;
        // Everything after a '#' is a comment. A blank line or a comment-only line is skipped but
        // still counted, so error numbers match the text's lines.
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const auto colon = line.find(':');
        const std::vector<std::string> from = Words(line.substr(0, colon));
        // Exactly one word before a colon is required: "app client" has no colon and "a b: c" has
        // two words. Both give the same error and add no row.
        if (colon == std::string_view::npos || from.size() != 1) {
            errors.push_back("line " + std::to_string(number) + ": expected \"folder: folders\"");
            continue;
        }
        const std::vector<std::string> to = Words(line.substr(colon + 1));
        // emplace keeps the first row of a repeated folder and reports the repeat; an empty list
        // after the colon is a valid row that allows nothing.
        if (!table.emplace(from[0], std::set<std::string>(to.begin(), to.end())).second)
            errors.push_back("line " + std::to_string(number) + ": " + from[0] + " named twice");
    }
    return table;
}

// Under src the layer is the next folder ("src/app/ui.h" gives "app"), or the file itself at src's
// top ("src/main.cpp" gives "main.cpp"). Elsewhere it is the first folder ("sim/router.cpp" gives
// "sim").
std::string LayerOf(std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    if (top != "src")
        return std::string(top);
    const std::string_view rest = path.substr(slash + 1);
    const auto next = rest.find('/');
    return std::string(next == std::string_view::npos ? rest : rest.substr(0, next));
}

std::vector<std::string> WrongIncludes(const ArrowTable& table,
                                       const std::vector<SourceFile>& files) {
    std::vector<std::string> wrong;
    for (const SourceFile& file : files) {
        const std::string layer = LayerOf(file.path);
        const auto row = table.find(layer);
        // A layer missing from the table gets one message, and none of its includes are checked.
        if (row == table.end()) {
            wrong.push_back(file.path + ": the layer " + layer + " has no row in the table");
            continue;
        }
        const std::set<std::string>& allowed = row->second;
        for (std::string_view line : Lines(file.text)) {
            const std::string target = IncludedLayer(line);
            // Allowed: no layer at all, the file's own layer, or a layer listed in its row.
            if (target.empty() || target == layer || allowed.count(target) != 0)
                continue;
            // * allows every folder but not Qt, which must be named on its own, as the main.cpp
            // row does.
            if (target != "Qt" && allowed.count("*") != 0)
                continue;
            wrong.push_back(file.path + ": " + std::string(Trimmed(line)) + " -- " + layer +
                            " may not use " + target + " (it may use: " + Joined(allowed) + ")");
        }
    }
    return wrong;
}

std::vector<std::string> StrayControlNames(const std::vector<SourceFile>& files) {
    std::vector<std::string> stray;
    for (const SourceFile& file : files) {
        // Paths are compared whole, so only exactly these two headers are skipped.
        if (std::find(std::begin(kControlsHeaders), std::end(kControlsHeaders), file.path) !=
            std::end(kControlsHeaders))
            continue;
        int number = 0;
        for (std::string_view line : Lines(file.text)) {
            ++number;
            // Each quote is tried as an opening one, closing quotes too; a quoted caption that
            // starts with no prefix passes.
            for (std::size_t quote = line.find('"'); quote != std::string_view::npos;
                 quote = line.find('"', quote + 1)) {
                const std::string_view after = line.substr(quote + 1);
                const bool named =
                    std::any_of(std::begin(kControlNamePrefixes), std::end(kControlNamePrefixes),
                                [&](std::string_view prefix) { return after.starts_with(prefix); });
                if (named) {
                    stray.push_back(file.path + ":" + std::to_string(number) + ": " +
                                    std::string(Trimmed(line)));
                    // One message per line, even if the line holds several names.
                    break;
                }
            }
        }
    }
    return stray;
}

std::vector<std::string> TypesDefinedTwice(const std::vector<SourceFile>& files) {
    std::map<std::string, std::vector<std::string>> definers;
    for (const SourceFile& file : files) {
        if (!file.path.ends_with(".h"))
            continue;
        for (std::string_view line : Lines(file.text)) {
            // Only definitions at a line's start count, so indented member types are passed over.
            std::string_view rest;
            if (line.starts_with("struct "))
                rest = line.substr(7);
            else if (line.starts_with("class "))
                rest = line.substr(6);
            else
                continue;
            // The name ends at the first space, brace, colon or semicolon: "class Runs final :
            // public Base {" gives "Runs".
            const std::size_t end = rest.find_first_of(" {:;");
            const std::string_view name = rest.substr(0, end);
            const std::string_view after = end == std::string_view::npos ? "" : rest.substr(end);
            if (name.empty() || after.find(';') != std::string_view::npos ||
                after.find('{') == std::string_view::npos)
                continue; // a declaration, or a definition whose brace is on a later line
            std::vector<std::string>& paths = definers[std::string(name)];
            // A header that defines the name twice is listed once, so only two different headers
            // make a repeat.
            if (std::find(paths.begin(), paths.end(), file.path) == paths.end())
                paths.push_back(file.path);
        }
    }
    std::vector<std::string> twice;
    // The map yields names in sorted order; the paths keep the order of the files given.
    for (const auto& [name, paths] : definers) {
        if (paths.size() < 2)
            continue;
        std::string line = name + " is defined in";
        for (const std::string& path : paths)
            line += " " + path;
        twice.push_back(line);
    }
    return twice;
}

std::vector<SourceFile> ReadSources(const std::string& root,
                                    const std::vector<std::string>& folders) {
    std::vector<SourceFile> files;
    for (const std::string& folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // Paths are relative to root with '/' separators, such as "src/app/layout.cpp", the
            // form that LayerOf and kControlsHeaders expect.
            files.push_back({fs::relative(entry.path(), root).generic_string(), text.str()});
        }
    }
    // Sorted by path, so the messages come in one order whatever the directory listing gives.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

} // namespace dalmiro::test
