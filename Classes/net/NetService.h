#pragma once
// The reply queue between the server link and the game: commands (reply messages and link failures) are
// pushed from any thread and handed out on the main thread, one per poll, to the registered delegates.
// A command that no delegate takes stays at the head and is offered again at the next poll.
// The messages of one reply share its buffer: each is offered as that buffer with its read position
// at the message's first byte and its reads limited to the message's last.

#include "net/ByteArray.h"
#include "net/ReplyEnvelope.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CmdHandleDelegate;

class NetService {
public:
    // Created on first use; lives until purgeInstance().
    static NetService* Instance();
    // Drops every command and delegate and the queue itself (tests, shutdown).
    static void purgeInstance();

    NetService(const NetService&) = delete;
    NetService& operator=(const NetService&) = delete;

    // Queues a copy of length bytes with its header; nothing for null data, a negative length or kind 0.
    // Any thread.
    void pushCmd(const char* data, int length, int action, int kind, int tag, char flag);
    // Queues one command per message, in order, without copying: the messages point into reply,
    // which the queue keeps until the last of them is handled. A message outside reply's storage is
    // not queued, nor is anything for kind 0. Any thread.
    void pushReply(std::shared_ptr<ByteArray> reply, const std::vector<ReplyMessage>& messages, int kind, int tag,
                   char flag);
    // The poll: applies registrations, then offers the oldest command. Main thread.
    void handleLoop(float dt);

    // Both take effect at the next poll; the last call for a delegate wins.
    void addDelegate(CmdHandleDelegate* delegate);
    void removeDelegate(CmdHandleDelegate* delegate);
    // Forgets every delegate at once.
    void removeAllDelegates();
    void setHandleLoop(bool on);

    // A copy of the oldest command, which leaves the queue; null when the queue is empty.
    std::unique_ptr<ByteArray> popCmd();
    std::size_t cmdVectorSize();
    // Deletes every queued and every spare buffer.
    void clearCmdVector();

private:
    // Where a command's bytes are: [begin, end) of storage, shared with the other messages of its reply.
    struct Command {
        std::shared_ptr<ByteArray> storage;
        unsigned int begin = 0;
        unsigned int end = 0;
        std::int32_t action = 0;
        std::int32_t kind = 0;
        std::int32_t tag = -1;
        std::int8_t flag = 0;
        // A buffer of pushCmd's own, which goes back to the spares once handled.
        bool spare = false;
    };

    NetService();
    ~NetService();

    void advanceOperations();
    void handleDelegates();
    void handleCommand();
    int updateDelegates(ByteArray* command);
    int offer(CmdHandleDelegate* delegate, ByteArray* command);
    void removeSocket(int tag);
    bool isPendingRemoval(const CmdHandleDelegate* delegate) const;
    void recycle(Command command);
    std::shared_ptr<ByteArray> takeBuffer(int length);
    bool takeFront(Command& command);
    static ByteArray& present(const Command& command);

    std::vector<CmdHandleDelegate*> m_delegates;
    std::vector<CmdHandleDelegate*> m_pendingAdditions;
    std::vector<CmdHandleDelegate*> m_pendingRemovals;
    bool m_handleLoopOn = true;

    std::mutex m_lock;
    std::deque<Command> m_commands;
    std::vector<std::shared_ptr<ByteArray>> m_freeList;
};
