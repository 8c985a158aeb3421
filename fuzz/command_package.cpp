// Reads the input as a command package. Every message popped lies inside the package, a package
// that passes the integrity check pops exactly its count, and pushing the popped messages again
// gives the same bytes.
#include "net/CommandMessage.h"
#include "net/CommandPackage.h"

#include "FuzzCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CommandPackage package;
    if (!package.Duplicate(data, size))
        return 0;
    const bool whole = package.CheckIntegrity();
    CommandPackage again;
    std::size_t popped = 0;
    std::size_t bytes = CommandPackage::kHeaderSize;
    CommandMessage message;
    while (package.PopNext(message)) {
        ++popped;
        bytes += message.Size() - 4;
        fuzzCheck(bytes <= package.DataSize());
        while (message.CheckError() == 0)
            message.ReadUByte(); // every read stays inside the message
        again.Push(message);
    }
    if (!whole)
        return 0;
    fuzzCheck(popped == package.CommandCount());
    fuzzCheck(again.Error() == 0 && again.DataSize() == bytes);
    fuzzCheck(std::memcmp(again.DataBytes() + 8, data + 8, bytes - 8) == 0);
    return 0;
}
