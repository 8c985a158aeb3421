// Feeds the input as the body of a status-200 reply through the dispatcher's completion callback. The
// queue must then hold exactly what an independent reading of the envelope finds, or, when the envelope
// does not fit, one failure command with code -2 and nothing else.
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/NetService.h"
#include "net/ReplyEnvelope.h"

#include "engine/HttpClient.h"
#include "engine/Log.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A failed check aborts the process, which is how the fuzzer notices an input that breaks a rule.
void check(bool ok) {
    if (!ok)
        std::abort();
}

struct Message {
    int action;
    std::string body;
};

// Folds the bytes most significant first: 01 02 gives 0x0102, 258. The 64-bit result has room for
// a `width` of up to 8.
std::uint64_t bigEndian(const std::uint8_t* p, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | p[i];
    return value;
}

// The envelope read with plain index arithmetic.
std::optional<std::vector<Message>> referenceSplit(const std::uint8_t* data, std::size_t size) {
    // The count sits at offsets 5 and 6 and the messages start at 7, so a shorter reply cannot
    // hold even an empty envelope.
    if (size < 7)
        return std::nullopt;
    // The count is signed: FF FF reads as -1, the loop below does not run, and the result is an
    // empty list rather than a refusal.
    const auto count = static_cast<std::int16_t>(bigEndian(data + 5, 2));
    std::vector<Message> messages;
    std::size_t at = 7;
    for (int i = 0; i < count; ++i) {
        // `at` never passes `size`, so this subtraction cannot wrap around.
        if (size - at < 6)
            return std::nullopt;
        const int action = static_cast<int>(bigEndian(data + at, 2));
        const std::uint64_t length = bigEndian(data + at + 2, 4);
        at += 6;
        // The length is compared with what is left instead of being added to `at`, so a length
        // near 4 GiB cannot overflow the test.
        if (length > size - at)
            return std::nullopt;
        messages.push_back({action, std::string(reinterpret_cast<const char*>(data + at), length)});
        at += length;
    }
    // Bytes after the last message are not looked at, so a reply with a tail still counts as
    // fitting.
    return messages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogEcho(false);
    engine::clearLogRecord();
    static DataDealCenter* dispatcher = DataDealCenter::instanceWithoutSendThread();
    NetService* queue = NetService::Instance();
    // The queue outlives a single input, so commands left by the last one would spoil the counts
    // below.
    queue->clearCmdVector();

    auto* response = new engine::HttpResponse(nullptr);
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(data, data + size));
    dispatcher->httpCallback(nullptr, response);
    response->release();

    std::vector<std::unique_ptr<ByteArray>> commands;
    while (std::unique_ptr<ByteArray> command = queue->popCmd())
        commands.push_back(std::move(command));

    const std::optional<std::vector<Message>> expected = referenceSplit(data, size);
    if (!expected) {
        check(commands.size() == 1);
        const ByteArray& failure = *commands[0];
        check(failure.action == 1 && failure.kind == 1 && failure.tag == -1 && failure.flag == 4);
        check(failure.length() == 4);
        // The code is four big-endian bytes read as signed: FF FF FF FE is -2.
        check(static_cast<std::int32_t>(bigEndian(reinterpret_cast<const std::uint8_t*>(failure.rd_ptr()), 4)) ==
              DataDealCenter::kMalformedReply);
        return 0;
    }
    check(commands.size() == expected->size());
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const ByteArray& command = *commands[i];
        check(command.action == (*expected)[i].action && command.kind == 2 && command.tag == 1 && command.flag == 1);
        // The body is compared by its pointer range, so zero bytes inside it count too.
        check(std::string(command.rd_ptr(), command.wr_ptr()) == (*expected)[i].body);
    }
    return 0;
}
