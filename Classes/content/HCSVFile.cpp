/*
 * Turns separator-delimited text into rows of strings and looks fields up by row and column.
 * openFile reads the bytes and hands them to appendText, which cuts them into lines with
 * StringSplit and each line into fields with split. Rows pile up over repeated calls, so a second
 * file continues the row numbers of the first. Fields stay text until a caller converts them with
 * toInt or toFloat.
 */
#include "content/HCSVFile.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/files/FileUtils.h"

HCSVFile::HCSVFile(const std::string& separators) : separators_(separators) {}

bool HCSVFile::openFile(const std::string& path) {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    if (files.fullPathForFilename(path).empty()) return false;
    const std::vector<unsigned char> bytes = files.getDataFromFile(path);
    appendText(std::string(bytes.begin(), bytes.end()));
    return true;
}

void HCSVFile::appendText(const std::string& text) {
    std::vector<std::string> lines;
    StringSplit(text, lines, '\n');
    for (const std::string& line : lines) {
        Row fields;
        split(fields, line);
        // Rows may differ in length; this keeps the widest, so a column below getColumnCount can
        // still be absent from a given row.
        if (static_cast<int>(fields.size()) > columnCount_) columnCount_ = static_cast<int>(fields.size());
        rows_.push_back(std::move(fields));
    }
}

std::string HCSVFile::getData(int row, int column) const {
    if (row < 0 || row >= getRowCount()) return std::string();
    const Row& fields = rows_[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(fields.size())) return std::string();
    return fields[static_cast<std::size_t>(column)];
}

int HCSVFile::findColsData(int column, const std::string& value) const {
    if (column < 0) return -1;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& fields = rows_[i];
        if (static_cast<std::size_t>(column) < fields.size() && fields[static_cast<std::size_t>(column)] == value) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void HCSVFile::StringSplit(const std::string& text, std::vector<std::string>& parts, char separator) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        // A run of separators yields no empty part: "a\n\nb" gives "a" and "b", which shifts the
        // row numbers after a blank line.
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool HCSVFile::isSeparator(char c) const { return separators_.find(c) != std::string::npos; }

void HCSVFile::split(std::vector<std::string>& fields, const std::string& line) const {
    if (line.empty()) return;
    const std::size_t n = line.size();
    std::size_t pos = 0;
    for (;;) {
        std::string field;
        std::size_t i = pos;
        // Quotes count only as the first character of a field. Separators inside them are kept:
        // "a,b",c gives a,b and c.
        if (i < n && line[i] == '"') {
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        }
        while (i < n && !isSeparator(line[i])) field += line[i++];
        fields.push_back(std::move(field));
        // Checked after the push, so a line ending in a separator still yields a last empty field:
        // "a," gives "a" and "".
        if (i >= n) return;
        pos = i + 1;
    }
}

int HCSVFile::toInt(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

float HCSVFile::toFloat(const std::string& text) {
    const double value = std::strtod(text.c_str(), nullptr);
    // strtod accepts the word "nan", and NaN would pass both limit comparisons below as false.
    if (std::isnan(value)) return 0.f;
    const double limit = static_cast<double>(std::numeric_limits<float>::max());
    if (value > limit) return std::numeric_limits<float>::max();
    if (value < -limit) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}
