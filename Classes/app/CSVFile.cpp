#include "app/CSVFile.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// What is left of a CR LF line end once rows are split at CR: the tail of the previous row, not a row.
bool isLineEndTail(const std::string& row) {
    return row.find_first_not_of('\n') == std::string::npos;
}

// Stream extraction as the tables have always been read: leading white space skipped, one item taken.
template <typename T> bool extract(const std::string& text, T& value) {
    std::istringstream in(text);
    T parsed{};
    if (!(in >> parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

bool CSVFile::Open(bool read, const char* path) {
    m_mode = Closed;
    if (path == nullptr)
        return false;
    FileUtils* files = FileUtils::getInstance();
    std::vector<unsigned char> bytes;
    if (!files->getFileData(files->fullPathForFilename(path), bytes) || bytes.empty())
        return false;
    if (!load(std::string(bytes.begin(), bytes.end())))
        return false;
    if (read) {
        m_mode = Reading;
        return true;
    }
    m_outputPath = path;
    m_output.clear();
    m_row = m_header;
    m_mode = Writing;
    if (CSVWriteNextRow())
        return true;
    m_mode = Closed;
    return false;
}

bool CSVFile::openText(const std::string& data) {
    m_mode = Closed;
    if (!load(data))
        return false;
    m_mode = Reading;
    return true;
}

bool CSVFile::load(const std::string& data) {
    m_header.clear();
    m_row.clear();
    if (data.empty())
        return false;
    m_input.clear();
    m_input.str(data);
    std::string row;
    if (nextRawRow(row))
        RowParse(row, m_header);
    return true;
}

bool CSVFile::nextRawRow(std::string& row) {
    while (std::getline(m_input, row, '\r')) {
        if (!isLineEndTail(row))
            return true;
    }
    return false;
}

void CSVFile::RowParse(const std::string& row, std::vector<std::string>& fields) {
    fields.clear();
    // A row ends at its first NUL; the plain stretches between quotes and commas are copied whole.
    const std::size_t end = std::min(row.find('\0'), row.size());
    std::string field;
    bool quoted = false;
    std::size_t i = 0;
    while (i < end) {
        const std::size_t stop = std::min(row.find_first_of(quoted ? "\"" : "\",", i), end);
        field.append(row, i, stop - i);
        i = stop;
        if (i == end)
            break;
        if (row[i] == ',') {
            fields.push_back(std::move(field));
            field.clear();
        } else if (quoted && i + 1 < end && row[i + 1] == '"') {
            field.push_back('"');
            ++i;
        } else {
            quoted = !quoted;
        }
        ++i;
    }
    // A row ending in a comma has no empty last field.
    if (!field.empty())
        fields.push_back(std::move(field));
}

bool CSVFile::CSVReadNextRow() {
    if (m_mode != Reading)
        return false;
    std::string row;
    if (!nextRawRow(row)) {
        m_row.clear();
        return false;
    }
    RowParse(row, m_row);
    return true;
}

int CSVFile::FindField(const std::string& name) const {
    if (m_mode == Closed)
        return -1;
    for (std::size_t i = 0; i < m_header.size(); ++i)
        if (m_header[i] == name)
            return static_cast<int>(i);
    return -1;
}

const std::string* CSVFile::fieldText(const std::string& name) const {
    if (m_mode != Reading)
        return nullptr;
    const int index = FindField(name);
    if (index < 0 || static_cast<std::size_t>(index) >= m_row.size())
        return nullptr;
    return &m_row[static_cast<std::size_t>(index)];
}

bool CSVFile::CSVRead(const std::string& name, int& value) const {
    const std::string* text = fieldText(name);
    return text != nullptr && extract(*text, value);
}

bool CSVFile::CSVRead(const std::string& name, std::int16_t& value) const {
    const std::string* text = fieldText(name);
    return text != nullptr && extract(*text, value);
}

bool CSVFile::CSVRead(const std::string& name, std::string& value) const {
    const std::string* text = fieldText(name);
    return text != nullptr && extract(*text, value);
}

bool CSVFile::readField(const std::string& name, std::string& value) const {
    const std::string* text = fieldText(name);
    if (text == nullptr)
        return false;
    value = text->substr(std::min(text->find_first_not_of('\n'), text->size()));
    return true;
}

bool CSVFile::CSVWrite(const std::string& name, const std::string& value) {
    if (m_mode != Writing)
        return false;
    const int index = FindField(name);
    if (index < 0)
        return false;
    if (m_row.size() <= static_cast<std::size_t>(index))
        m_row.resize(static_cast<std::size_t>(index) + 1);
    m_row[static_cast<std::size_t>(index)] = value;
    return true;
}

bool CSVFile::CSVWriteNextRow() {
    if (m_mode != Writing)
        return false;
    std::string line;
    for (std::size_t i = 0; i < m_row.size(); ++i) {
        std::string field = m_row[i];
        replace(field, "\"", "\"\"");
        if (i > 0)
            line += ',';
        line += '"' + field + '"';
        m_row[i].clear();
    }
    // CR LF: our reader splits at the CR, and other tools read it as an ordinary line end.
    m_output += line + "\r\n";
    if (FileUtils::getInstance()->writeFileAtomically(m_outputPath, m_output))
        return true;
    log("open file = %s failed \n", m_outputPath.c_str());
    return false;
}

int CSVFile::replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return 0;
    int count = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
        ++count;
    }
    return count;
}
