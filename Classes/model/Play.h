#pragma once
// The story dialogue table: the lines of each dialogue by id, in id order, owned by the table. It is
// filled from the packaged "dialogue/play.csv" (a downloaded copy wins) or, in a fight record, from
// four ";"-joined lists per bout. Reading never fails loudly: a file that cannot be opened leaves the
// table as it was and returns false; a short list limits the line count; a repeated id is dropped.

#include "model/records/Dialogue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Play {
public:
    using Lines = std::vector<std::unique_ptr<Dialogue>>;

    Play() = default;
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    // The lines of one dialogue; null when the table has none under that id.
    const Lines* lines(std::int32_t id) const;
    // Keeps the first entry of an id: false (and the lines dropped) when the id is already there.
    bool insert(std::int32_t id, Lines lines);
    // One line per position of the four lists, as many as the shortest list holds; the portrait
    // ids and sides are decimal texts (0 when not a number).
    static Lines makeLines(const std::vector<std::string>& names, const std::vector<std::string>& heads,
                           const std::vector<std::string>& contents, const std::vector<std::string>& directions);
    // The same from ";"-joined lists.
    static Lines makeLines(const std::string& names, const std::string& heads, const std::string& contents,
                           const std::string& directions);

    // Adds the rows of a table with the columns "pID", "pName", "pHead", "pContent" and
    // "pDirection"; `path` is looked up downloaded copy first. False when it cannot be opened.
    bool readTable(const std::string& path);

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    const std::map<std::int32_t, Lines>& entries() const { return m_entries; }

private:
    std::map<std::int32_t, Lines> m_entries;
};
