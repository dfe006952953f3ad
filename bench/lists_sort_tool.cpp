#include "list_rows.h"
#include "lists/sort_order.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

// Helper of bench/sort_vs_gnu_sort.sh:
//   lists_sort_tool write FILE        writes the benchmark list (100,000 rows × 10 columns) as
//                                     tab-separated GBK lines
//   lists_sort_tool sort IN OUT       reads IN, orders its lines by the third field as a header
//                                     click orders rows, writes them to OUT, and prints the
//                                     seconds the row order alone took

namespace {

using namespace dalmiro;

int Usage() {
    std::cerr << "usage: lists_sort_tool write FILE | sort IN OUT\n";
    return 2;
}

int Write(const char* path) {
    const Text text = bench::ToTabSeparated(bench::MakeListRows(bench::kListRows));
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

int Sort(const char* inPath, const char* outPath) {
    std::ifstream in(inPath, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in) {
        std::cerr << "cannot read " << inPath << "\n";
        return 1;
    }
    const Text text = std::move(content).str();
    // Lines and their third fields, as sort reads them.
    std::vector<std::string_view> lines;
    std::vector<Text> keys;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == Text::npos ? text.size() : end;
        const std::string_view line(text.data() + start, end - start);
        std::size_t field = 0;
        for (int tab = 0; tab < bench::kSortColumn && field != std::string_view::npos; ++tab) {
            field = line.find('\t', field);
            field = field == std::string_view::npos ? field : field + 1;
        }
        const std::string_view key =
            field == std::string_view::npos ? std::string_view() : line.substr(field);
        keys.emplace_back(key.substr(0, key.find('\t')));
        lines.push_back(line);
        start = end + 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<int> order = ColumnSortOrder(keys, SortDirection::kAscending);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    Text out;
    out.reserve(text.size() + 1);
    for (const int row : order) {
        out += lines[static_cast<std::size_t>(row)];
        out += '\n';
    }
    std::ofstream file(outPath, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::cerr << "cannot write " << outPath << "\n";
        return 1;
    }
    std::printf("%.4f\n", took.count());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "write") == 0) {
        return Write(argv[2]);
    }
    if (argc == 4 && std::strcmp(argv[1], "sort") == 0) {
        return Sort(argv[2], argv[3]);
    }
    return Usage();
}
