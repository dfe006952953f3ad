#pragma once
// Reads the files inside a zip archive (an .xlsx workbook), so that tests can look at the XML a
// workbook holds. Stored and deflated entries; no ZIP64, no encryption.
#include <map>
#include <optional>
#include <string>

namespace dalmiro::test {

// Every entry by its name, or nothing when the archive cannot be read.
std::optional<std::map<std::string, std::string>> ZipEntries(const std::string& archive);

} // namespace dalmiro::test
