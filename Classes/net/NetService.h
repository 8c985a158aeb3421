#pragma once
// The reply queue between the server link and the game: commands (reply messages and link failures) are
// pushed from any thread and handed out on the main thread, one per poll, to the registered delegates.
// A command that no delegate takes stays at the head and is offered again at the next poll.

#include "net/ByteArray.h"

#include <cstddef>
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
    // The poll: applies registrations, then offers the oldest command. Main thread.
    void handleLoop(float dt);

    // Both take effect at the next poll; the last call for a delegate wins.
    void addDelegate(CmdHandleDelegate* delegate);
    void removeDelegate(CmdHandleDelegate* delegate);
    // Forgets every delegate at once.
    void removeAllDelegates();
    void setHandleLoop(bool on);

    // The oldest command, now the caller's; null when the queue is empty.
    std::unique_ptr<ByteArray> popCmd();
    std::size_t cmdVectorSize();
    // Deletes every queued and every spare buffer.
    void clearCmdVector();

private:
    NetService();
    ~NetService();

    void advanceOperations();
    void handleDelegates();
    void handleCommand();
    int updateDelegates(ByteArray* command);
    int offer(CmdHandleDelegate* delegate, ByteArray* command);
    void removeSocket(int tag);
    bool isPendingRemoval(const CmdHandleDelegate* delegate) const;
    void recycle(std::unique_ptr<ByteArray> buffer);
    std::unique_ptr<ByteArray> takeBuffer(int length);

    std::vector<CmdHandleDelegate*> m_delegates;
    std::vector<CmdHandleDelegate*> m_pendingAdditions;
    std::vector<CmdHandleDelegate*> m_pendingRemovals;
    bool m_handleLoopOn = true;

    std::mutex m_lock;
    std::deque<std::unique_ptr<ByteArray>> m_commands;
    std::vector<std::unique_ptr<ByteArray>> m_freeList;
};
