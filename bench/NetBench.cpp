// The wire buffer against hand-written byte copying, and the server link's packing and reply splitting.
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/NetService.h"
#include "net/ReplyEnvelope.h"

#include "engine/HttpClient.h"
#include "engine/Log.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One record as a reply carries it: the mix of fields the decoders read most.
struct Record {
    // With these defaults a record takes 64 bytes in the plain layout: 22 for the numbers and the
    // flag, 15 for the name and 27 for the note, each string with its two length bytes. That fits
    // the 512-byte buffers used below.
    std::int8_t kind = 3;
    std::int16_t level = 47;
    std::int32_t id = 100234;
    std::int64_t playerId = 0x0102030405060708;
    bool owned = true;
    std::string name = "nickname-1234";
    std::int32_t attack = 1888;
    std::int16_t grade = 5;
    std::string note = "a reward line for the bag";
};

// Const without an initialiser compiles because every field has a default; a new number field
// without one would break this line.
const Record kRecord;

// Nothing in the bytes tells one field from another, so the order is the format. readRecord and
// the plain pair have to change along with it, or the two sides stop timing the same work.
void writeRecord(ByteArray& out, const Record& r) {
    out.write_byte(r.kind);
    out.write_short(r.level);
    out.write_int(r.id);
    out.write_int64(r.playerId);
    out.write_bool(r.owned);
    out.write_string(r.name);
    out.write_int(r.attack);
    out.write_short(r.grade);
    out.write_string(r.note);
}

Record readRecord(ByteArray& in) {
    Record r;
    r.kind = in.read_byte();
    r.level = in.read_short();
    r.id = in.read_int();
    r.playerId = in.read_int64();
    r.owned = in.read_bool();
    r.name = in.read_string();
    r.attack = in.read_int();
    r.grade = in.read_short();
    r.note = in.read_string();
    return r;
}

// The baseline: memcpy and a byte swap into a plain array, no checks and no growth.
struct PlainWriter {
    // Moves forward through storage that the caller owns and has to make large enough.
    unsigned char* p;
    // For integers only. A one-byte value matches none of the branches and is copied as it is; on
    // a little-endian machine the swap puts the high byte first, so a 16-bit 47 is stored as 00
    // 2F.
    template <typename T> void put(T value) {
        if constexpr (sizeof(T) == 2)
            value = static_cast<T>(__builtin_bswap16(static_cast<std::uint16_t>(value)));
        if constexpr (sizeof(T) == 4)
            value = static_cast<T>(__builtin_bswap32(static_cast<std::uint32_t>(value)));
        if constexpr (sizeof(T) == 8)
            value = static_cast<T>(__builtin_bswap64(static_cast<std::uint64_t>(value)));
        std::memcpy(p, &value, sizeof(T));
        p += sizeof(T);
    }
    void putString(const std::string& s) {
        // The length has 16 bits, so a string may hold at most 65535 bytes.
        put(static_cast<std::uint16_t>(s.size()));
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    }
};

struct PlainReader {
    const unsigned char* p;
    template <typename T> T get() {
        T value;
        // Copied instead of read through a cast pointer, because fields are not aligned: after the
        // one-byte kind, the level starts at offset 1.
        std::memcpy(&value, p, sizeof(T));
        p += sizeof(T);
        if constexpr (sizeof(T) == 2)
            value = static_cast<T>(__builtin_bswap16(static_cast<std::uint16_t>(value)));
        if constexpr (sizeof(T) == 4)
            value = static_cast<T>(__builtin_bswap32(static_cast<std::uint32_t>(value)));
        if constexpr (sizeof(T) == 8)
            value = static_cast<T>(__builtin_bswap64(static_cast<std::uint64_t>(value)));
        return value;
    }
    std::string getString() {
        // Has to be read first, since get() also moves the pointer on to the first character.
        const auto n = get<std::uint16_t>();
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
};

void plainWriteRecord(PlainWriter& out, const Record& r) {
    out.put(r.kind);
    out.put(r.level);
    out.put(r.id);
    out.put(r.playerId);
    // Sent as an explicit 0 or 1 in one byte, so the layout does not rest on the size of bool.
    out.put(static_cast<std::uint8_t>(r.owned ? 1 : 0));
    out.putString(r.name);
    out.put(r.attack);
    out.put(r.grade);
    out.putString(r.note);
}

Record plainReadRecord(PlainReader& in) {
    Record r;
    r.kind = in.get<std::int8_t>();
    r.level = in.get<std::int16_t>();
    r.id = in.get<std::int32_t>();
    r.playerId = in.get<std::int64_t>();
    r.owned = in.get<std::uint8_t>() != 0;
    r.name = in.getString();
    r.attack = in.get<std::int32_t>();
    r.grade = in.get<std::int16_t>();
    r.note = in.getString();
    return r;
}

void BM_WriteRecord_ByteArray(benchmark::State& state) {
    ByteArray out(512);
    for (auto _ : state) {
        // Rewinds, so each pass overwrites the same bytes and the buffer does not grow from one
        // pass to the next.
        out.reset();
        writeRecord(out, kRecord);
        benchmark::DoNotOptimize(out.base());
        // Together with the line above, this makes the compiler treat the stored bytes as read, so
        // it cannot drop the writes.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteRecord_ByteArray);

void BM_WriteRecord_Baseline(benchmark::State& state) {
    unsigned char storage[512];
    for (auto _ : state) {
        PlainWriter out{storage};
        plainWriteRecord(out, kRecord);
        benchmark::DoNotOptimize(storage);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteRecord_Baseline);

void BM_ReadRecord_ByteArray(benchmark::State& state) {
    ByteArray in(512);
    // Written once outside the timed loop, which then decodes the same bytes again and again.
    writeRecord(in, kRecord);
    for (auto _ : state) {
        in.reset(); // reads are bounded by the storage, so the bytes stay readable
        Record r = readRecord(in);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReadRecord_ByteArray);

void BM_ReadRecord_Baseline(benchmark::State& state) {
    unsigned char storage[512];
    PlainWriter out{storage};
    plainWriteRecord(out, kRecord);
    for (auto _ : state) {
        // A new reader per pass starts again at the first byte, as reset() does for the ByteArray.
        PlainReader in{storage};
        Record r = plainReadRecord(in);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ReadRecord_Baseline);

// ---- the link ----

DataDealCenter* dispatcher() {
    // The link benchmarks do not turn the echo back on, so it stays off for whatever runs after
    // them.
    engine::setLogEcho(false);
    return DataDealCenter::instanceWithoutSendThread();
}

void queueRequests(DataDealCenter* d, int n) {
    for (int i = 0; i < n; ++i) {
        auto* body = new ByteArray(512); // as the request builders make them
        body->write_int(100234 + i);
        body->write_byte(1);
        body->write_string("equipment");
        // The ids cycle through 10500 to 10549, so a batch of 100 uses each one twice.
        d->sendAction(10500 + i % 50, body, 60, 60);
    }
}

// Builders queueing 100 requests and the send thread packing them.
void BM_QueueAndPack100(benchmark::State& state) {
    DataDealCenter* d = dispatcher();
    d->setSession("session-0001");
    for (auto _ : state) {
        queueRequests(d, 100);
        std::vector<char> envelope = d->packBatch();
        benchmark::DoNotOptimize(envelope.data());
    }
    // Cleared only after the loop, so log lines kept by earlier passes stay in memory while later
    // ones are timed; BM_Pack100 clears them on each pass.
    engine::clearLogRecord();
}
BENCHMARK(BM_QueueAndPack100);

void BM_Pack100(benchmark::State& state) {
    DataDealCenter* d = dispatcher();
    d->setSession("session-0001");
    for (auto _ : state) {
        // Queueing happens with the clock stopped, so set against BM_QueueAndPack100 this shows
        // roughly how much of the time goes to building the requests.
        state.PauseTiming();
        queueRequests(d, 100);
        engine::clearLogRecord();
        state.ResumeTiming();
        std::vector<char> envelope = d->packBatch();
        benchmark::DoNotOptimize(envelope.data());
    }
}
BENCHMARK(BM_Pack100);

// 1,000 messages of 1,041 bytes: a reply of 1 MiB.
std::vector<char> bigReply() {
    // Room for just the header, 1 + 4 + 2 bytes, so the buffer has to grow as messages are added.
    // Each takes 2 + 4 + 1041 = 1047 bytes, which brings the reply to 1,047,007 bytes, slightly
    // under 1 MiB.
    ByteArray out(7);
    out.write_byte(0);
    out.write_int(0);
    out.write_short(1000);
    const std::string body(1041, 'm');
    for (int i = 0; i < 1000; ++i) {
        // Ids run from 10100 to 10199, ten messages for each.
        out.write_ushort(static_cast<std::uint16_t>(10100 + i % 100));
        out.write_uint(static_cast<std::uint32_t>(body.size()));
        out.write_stream(body.data(), static_cast<int>(body.size()));
    }
    // Copies up to the write position only, leaving out spare capacity.
    return std::vector<char>(out.base(), out.wr_ptr());
}

// The envelope check and split alone, with the copy into a buffer that the callback makes.
void BM_SplitReply1MiB(benchmark::State& state) {
    const std::vector<char> reply = bigReply();
    std::vector<ReplyMessage> messages;
    for (auto _ : state) {
        ByteArray body(static_cast<unsigned int>(reply.size()));
        body.copy(reply.data(), static_cast<int>(reply.size()));
        bool fits = ReplyEnvelope::split(body, messages);
        benchmark::DoNotOptimize(fits);
    }
    // Lets the library report bytes per second next to the time per pass.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_SplitReply1MiB);

// The whole completion callback: check, split, log and queue every message (buffers from the free list).
void BM_ReplyCallback1MiB(benchmark::State& state) {
    DataDealCenter* d = dispatcher();
    const std::vector<char> reply = bigReply();
    NetService* queue = NetService::Instance();
    for (auto _ : state) {
        // Each pause needs its resume before the pass ends; building the response and draining the
        // queue both fall outside the timed span.
        state.PauseTiming();
        auto* response = new engine::HttpResponse(nullptr);
        response->setResponseCode(200);
        response->setResponseData(reply);
        state.ResumeTiming();
        d->httpCallback(nullptr, response);
        state.PauseTiming();
        // Released only once the callback has returned, as the callback works from this response.
        response->release();
        engine::clearLogRecord();
        // Deliver everything so the buffers go back to the free list, as the poll does.
        queue->handleLoop(0);
        // Repeats until the queue is empty; messages left over would make the next pass start with
        // a longer queue and fewer free buffers.
        while (queue->cmdVectorSize() > 0)
            queue->handleLoop(0.03f);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_ReplyCallback1MiB);

} // namespace
