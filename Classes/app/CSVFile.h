#pragma once
// Reader of the packaged comma-separated tables, by header name: the first row is the header, rows end
// at a carriage return, a quoted field may hold commas and doubled quotes. Every failure is a false
// result (file missing or empty, no such column, the row too short, nothing of that type in the field);
// the value passed in is then left as it was. Malformed input never reads outside the data.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

class CSVFile {
public:
    enum Mode { Closed = 0, Reading = 1, Writing = 2 };

    // Loads the whole file through the engine's file utilities and reads the header. For writing, the
    // header is written back as the first row of `path` (relative paths go under the writable directory).
    bool Open(bool read, const char* path);
    // As Open(true, ...) on data already in memory.
    bool openText(const std::string& data);

    // Rows made only of line feeds (the tail of a CR LF line end) or of nothing are skipped.
    bool CSVReadNextRow();
    int FindField(const std::string& name) const;
    bool CSVRead(const std::string& name, int& value) const;
    bool CSVRead(const std::string& name, std::int16_t& value) const;
    bool CSVRead(const std::string& name, std::string& value) const;
    // The whole field, blanks included, without the line feed a CR LF row end leaves in front of a row;
    // false as CSVRead, except that an empty field reads as empty text.
    bool readField(const std::string& name, std::string& value) const;

    // Fills a field of the row about to be written.
    bool CSVWrite(const std::string& name, const std::string& value);
    // Appends the current row (each field quoted) and rewrites the file whole; empties the row's fields.
    bool CSVWriteNextRow();

    // Replaces every occurrence of `from` by `to`, scanning on after each replacement; the count made.
    static int replace(std::string& text, const std::string& from, const std::string& to);

    Mode getMode() const { return m_mode; }
    const std::vector<std::string>& getHeaderFields() const { return m_header; }
    const std::vector<std::string>& getRowFields() const { return m_row; }

private:
    bool load(const std::string& data);
    bool nextRawRow(std::string& row);
    static void RowParse(const std::string& row, std::vector<std::string>& fields);
    const std::string* fieldText(const std::string& name) const;

    Mode m_mode = Closed;
    std::vector<std::string> m_header;
    std::vector<std::string> m_row;
    std::istringstream m_input;
    std::string m_outputPath;
    std::string m_output;
};
