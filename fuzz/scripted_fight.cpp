// A bout table of the scripted tutorial battles (which a download may replace): whatever it holds, the fight
// record written from it decodes whole, to its last byte, with as many actions as were written.
#include "FuzzCheck.h"
#include "InputScope.h"
#include "app/CSVFile.h"
#include "battle/FightRecordReader.h"
#include "net/ByteArray.h"
#include "tutorial/ScriptedFightWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSVFile table;
    table.openText(text);
    ByteArray message(1024);
    message.write_char(1);
    message.write_char(0);
    const int actions = ScriptedFightWriter::writeActions(table, message);
    // The texts of an aside come from a table too; the first row's fields stand in for them.
    CSVFile asides;
    std::vector<std::string> texts;
    if (asides.openText(text))
        texts = asides.getHeaderFields();
    ScriptedFightWriter::writeAside(1, texts, message);
    ScriptedFightWriter::writeAside(static_cast<std::int8_t>(size), texts, message);
    message.write_char(1);
    message.write_char(5);
    fuzzCheck(!message.failed());
    message.limitReadsToWritten();
    FightRecord record;
    fuzzCheck(FightRecordReader::read(message, nullptr, record));
    fuzzCheck(message.remaining() == 0);
    fuzzCheck(record.bouts.size() == 1 && record.bouts[0].cameraVec.size() == static_cast<std::size_t>(actions));
    return 0;
}
