// Parses arbitrary bytes as a packaged table and reads every column of every row as each type. No row
// may hold more fields than it has bytes, and the rows must end.
#include "InputScope.h"
#include "app/CSVFile.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
void check(bool ok) {
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    engine::setLogEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSVFile csv;
    if (!csv.openText(text)) {
        check(size == 0);
        return 0;
    }
    const std::size_t rowEnds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
    check(csv.getHeaderFields().size() <= size + 1);

    std::size_t rows = 0;
    while (csv.CSVReadNextRow()) {
        check(++rows <= rowEnds);
        check(csv.getRowFields().size() <= size + 1);
        for (const std::string& name : csv.getHeaderFields()) {
            const int index = csv.FindField(name);
            check(index >= 0 && static_cast<std::size_t>(index) < csv.getHeaderFields().size());
            int number = 0;
            std::int16_t small = 0;
            std::string word;
            const bool present = static_cast<std::size_t>(index) < csv.getRowFields().size();
            check(csv.CSVRead(name, number) ? present : true);
            check(csv.CSVRead(name, small) ? present : true);
            check(csv.CSVRead(name, word) ? present && !word.empty() : true);
        }
    }
    check(!csv.CSVReadNextRow());
    return 0;
}
