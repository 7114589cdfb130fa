#pragma once
#include <string>
#include <vector>

// Reader of the comma-separated catalogue tables. A line is a maximal run of
// characters other than newline (empty lines vanish; a carriage return stays
// at the end of the last field). A field starting with a double quote runs
// to the next lone double quote, a doubled quote standing for one; whatever
// follows the closing quote up to the next separator is kept as it is.
class HCSVFile {
public:
    using Row = std::vector<std::string>;

    // Any character of separators ends a field.
    explicit HCSVFile(const std::string& separators = ",");

    // Reads the whole resource file and appends its rows; false when it
    // cannot be read (nothing appended).
    bool openFile(const std::string& path);
    // The same for text already in memory.
    void appendText(const std::string& text);

    // The field, or an empty text when the row or column does not exist.
    std::string getData(int row, int column) const;
    // Index of the first row whose field in column equals value, or -1.
    int findColsData(int column, const std::string& value) const;

    int getRowCount() const { return static_cast<int>(rows_.size()); }
    // The largest number of fields of any row; 0 before anything was read.
    int getColumnCount() const { return columnCount_; }
    const std::vector<Row>& getRows() const { return rows_; }

    static void StringSplit(const std::string& text, std::vector<std::string>& parts, char separator);
    // Appends the fields of one line; an empty line gives none.
    void split(std::vector<std::string>& fields, const std::string& line) const;

    // The catalogues' number conversions: leading blanks, an optional sign
    // and digits; anything after is ignored, no digits give 0, and integers
    // beyond the int range are clamped.
    static int toInt(const std::string& text);
    static float toFloat(const std::string& text);

private:
    bool isSeparator(char c) const;

    std::vector<Row> rows_;
    std::string separators_;
    int columnCount_ = 0;
};
