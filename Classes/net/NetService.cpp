/*
 * Moves commands from any thread to delegates on the main thread. Pushing threads append under
 * m_lock; each handleLoop() first settles the waiting registrations, then takes one command off
 * the queue, points its buffer at the message and offers it to the delegates in turn. The delegate
 * lists have no lock and belong to the polling thread. Buffers filled by pushCmd() return to a
 * list of spares, while those of pushReply() are shared by their messages and freed with the last
 * one.
 */
#include "net/NetService.h"

#include "net/CmdHandleDelegate.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <curl/curl.h>
#include <cxxabi.h>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

std::mutex g_instanceLock;
NetService* g_instance = nullptr;

// Reads the object's type through the pointer, so the delegate must still be alive. The demangled
// name is allocated with malloc, hence the free(), which accepts null; if demangling fails the raw
// name is used.
std::string className(const CmdHandleDelegate* delegate) {
    const char* mangled = typeid(*delegate).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

bool contains(const std::vector<CmdHandleDelegate*>& list, const CmdHandleDelegate* delegate) {
    return std::find(list.begin(), list.end(), delegate) != list.end();
}

} // namespace

NetService* NetService::Instance() {
    std::lock_guard<std::mutex> guard(g_instanceLock);
    if (!g_instance)
        g_instance = new NetService();
    return g_instance;
}

void NetService::purgeInstance() {
    NetService* service = nullptr;
    {
        std::lock_guard<std::mutex> guard(g_instanceLock);
        // Detached under the lock but deleted outside it, so the destructor doesn't run with
        // g_instanceLock held. A second call finds null and deletes nothing.
        service = std::exchange(g_instance, nullptr);
    }
    delete service;
}

NetService::NetService() {
    curl_global_init(CURL_GLOBAL_ALL);
}

NetService::~NetService() {
    // Delegates may be gone by now (a purged dispatcher waits here for its removal): never touch them.
    clearCmdVector();
    curl_global_cleanup();
}

std::shared_ptr<ByteArray> NetService::takeBuffer(int length) {
    std::shared_ptr<ByteArray> buffer;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_freeList.empty()) {
            // The spare leaves the list before its capacity is checked, so one that proves too
            // small is freed rather than put back.
            buffer = std::move(m_freeList.back());
            m_freeList.pop_back();
        }
    }
    // A spare that would have to grow gains 32 KiB; a fresh buffer of the right size keeps the spares small.
    if (!buffer || buffer->capacity() < static_cast<unsigned int>(length))
        return std::make_shared<ByteArray>(static_cast<unsigned int>(length) + 2u);
    buffer->reset();
    return buffer;
}

// Callers move their command in: a copy kept by the caller would hold the use count above 1 and
// the buffer would not become a spare.
void NetService::recycle(Command command) {
    // A reply's buffer goes when its last message does; only pushCmd's own are kept as spares.
    if (!command.spare || command.storage.use_count() != 1)
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_freeList.push_back(std::move(command.storage));
}

void NetService::pushCmd(const char* data, int length, int action, int kind, int tag, char flag) {
    if (!data || length < 0 || kind == 0)
        return;
    // takeBuffer() locks m_lock itself, and the mutex is not recursive, so this and the copying
    // come before the lock below. The end stays 0 until the bytes are in.
    Command command{takeBuffer(length), 0, 0, action, kind, tag, static_cast<std::int8_t>(flag), true};
    command.storage->copy(data, length);
    command.end = static_cast<unsigned int>(command.storage->wr_ptr() - command.storage->base());
    std::lock_guard<std::mutex> guard(m_lock);
    m_commands.push_back(std::move(command));
}

void NetService::pushReply(std::shared_ptr<ByteArray> reply, const std::vector<ReplyMessage>& messages, int kind,
                           int tag, char flag) {
    if (!reply || kind == 0)
        return;
    const char* base = reply->base();
    std::vector<Command> commands;
    commands.reserve(messages.size());
    for (const ReplyMessage& message : messages) {
        // The body is checked to lie within the storage first, so the subtraction can't be
        // negative. Comparing the length with the room left avoids forming a pointer past the end:
        // with 100 bytes and a body at offset 90, length 10 passes and 11 is skipped.
        if (message.body < base || message.body > reply->end() ||
            message.length > static_cast<std::size_t>(reply->end() - message.body))
            continue;
        const auto begin = static_cast<unsigned int>(message.body - base);
        // The last member, spare, keeps its default of false, so recycle() lets go of the shared
        // buffer instead of listing it.
        commands.push_back(
            Command{reply, begin, begin + message.length, message.action, kind, tag, static_cast<std::int8_t>(flag)});
    }
    // One lock for the whole batch keeps the messages of a reply together: no other thread's
    // command can land between them.
    std::lock_guard<std::mutex> guard(m_lock);
    for (Command& command : commands)
        m_commands.push_back(std::move(command));
}

// Sets every position and header field afresh, so a command offered again starts at its first byte
// even if a delegate has read part of it. The write position goes first, as the read limit follows
// from it. Messages of one reply share the object, so the view holds only until the next present()
// on that storage.
ByteArray& NetService::present(const Command& command) {
    ByteArray& message = *command.storage;
    message.reset();
    message.wr_ptr(static_cast<int>(command.end));
    message.limitReadsToWritten();
    message.rd_skip(static_cast<int>(command.begin));
    message.action = command.action;
    message.kind = command.kind;
    message.tag = command.tag;
    message.flag = command.flag;
    return message;
}

// Moves the command out and releases the lock, so handlers run without it and may push commands
// themselves.
bool NetService::takeFront(Command& command) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_commands.empty())
        return false;
    command = std::move(m_commands.front());
    m_commands.pop_front();
    return true;
}

void NetService::handleLoop(float) {
    // While the loop is off, registrations wait too, not only commands.
    if (!m_handleLoopOn)
        return;
    advanceOperations();
    handleDelegates();
    handleCommand();
}

// The GET transport's operations would advance here; nothing in the game starts one.
void NetService::advanceOperations() {}

// addDelegate() and removeDelegate() keep a pointer in at most one of the two waiting lists, so
// the order of the loops decides nothing. The removal loop logs the address alone, because the
// object may already be destroyed.
void NetService::handleDelegates() {
    for (CmdHandleDelegate* delegate : m_pendingAdditions) {
        if (contains(m_delegates, delegate))
            continue;
        m_delegates.push_back(delegate);
        engine::log("+++++ handleDelegates add delegate =%p name=%s \n", static_cast<void*>(delegate),
                    className(delegate).c_str());
    }
    for (CmdHandleDelegate* delegate : m_pendingRemovals) {
        std::erase(m_delegates, delegate);
        engine::log("---- handleDelegates remove delegate =%p\n", static_cast<void*>(delegate));
    }
    m_pendingAdditions.clear();
    m_pendingRemovals.clear();
}

void NetService::handleCommand() {
    Command command;
    if (!takeFront(command))
        return;
    if (updateDelegates(&present(command)) != 0) {
        recycle(std::move(command));
        return;
    }
    // Nobody took it: it goes first again at the next poll, so replies keep their order.
    std::lock_guard<std::mutex> guard(m_lock);
    m_commands.push_front(std::move(command));
}

int NetService::updateDelegates(ByteArray* command) {
    const std::size_t count = m_delegates.size();
    // A handler may forget every delegate, so the list is checked again at each step.
    for (std::size_t i = 0; i < count && i < m_delegates.size(); ++i) {
        CmdHandleDelegate* delegate = m_delegates[i];
        // Tested before anything is read through the pointer: a delegate waiting for its removal
        // may be gone, and this check compares addresses only.
        if (isPendingRemoval(delegate)) {
            engine::log("In removed delegate array while loop delegates=%p \n", static_cast<void*>(delegate));
            continue;
        }
        if (!delegate || !delegate->active)
            continue;
        // The first delegate to answer non-zero ends the round; those after it don't see the
        // command.
        if (int handled = offer(delegate, command))
            return handled;
    }
    return 0;
}

// Picks the handler from action, kind and flag; the order of the tests matters. Action 2 with kind
// 2 goes to notifyResponseState() even when flag is 1, though the later test for kind 2 and flag 1
// would choose cmdHandle(). A result of 0 means not taken.
int NetService::offer(CmdHandleDelegate* delegate, ByteArray* command) {
    const int action = command->action;
    const int kind = command->kind;
    const int flag = command->flag;
    if (action == 2 && kind == 2) {
        if (flag == 4)
            removeSocket(command->tag);
        return delegate->notifyResponseState(command);
    }
    if (action == 1 && kind == 1)
        return flag == 1 ? delegate->cmdHandle(command) : delegate->notifyResponseState(command);
    if (kind == 3)
        return delegate->cmdHandle(command);
    if ((kind == 1 || kind == 2) && flag == 1)
        return delegate->cmdHandle(command);
    if ((kind == 1 || kind == 2) && flag == 0)
        return delegate->notifyResponseState(command);
    return 0;
}

// A failed socket link would be closed here; the game opens no sockets.
void NetService::removeSocket(int) {}

bool NetService::isPendingRemoval(const CmdHandleDelegate* delegate) const {
    return contains(m_pendingRemovals, delegate);
}

void NetService::addDelegate(CmdHandleDelegate* delegate) {
    if (!delegate) {
        engine::log("NetService::addDelegate(null) ignored; hint: register a live delegate");
        return;
    }
    delegate->active = true;
    // Cancels a removal still waiting. The delegate then keeps its place in m_delegates, and
    // handleDelegates() skips the addition as a duplicate.
    std::erase(m_pendingRemovals, delegate);
    if (!contains(m_pendingAdditions, delegate))
        m_pendingAdditions.push_back(delegate);
    engine::log("+++++ add to operateArray delegate =%p name=%s \n", static_cast<void*>(delegate),
                className(delegate).c_str());
}

void NetService::removeDelegate(CmdHandleDelegate* delegate) {
    if (!delegate) {
        engine::log("NetService::removeDelegate(null) ignored");
        return;
    }
    // Takes effect at once, so a round under way passes over the delegate, while the pointer stays
    // listed until the next poll. The object must be alive during this call, as its flag is
    // written and its name logged, but not afterwards.
    delegate->active = false;
    std::erase(m_pendingAdditions, delegate);
    if (!contains(m_pendingRemovals, delegate))
        m_pendingRemovals.push_back(delegate);
    engine::log("---- remove to removedArray delegate =%p name=%s \n", static_cast<void*>(delegate),
                className(delegate).c_str());
}

void NetService::removeAllDelegates() {
    // One waiting for its removal may already be destroyed.
    for (CmdHandleDelegate* delegate : m_delegates)
        if (delegate && !isPendingRemoval(delegate))
            delegate->active = false;
    // No null check is needed here: addDelegate() refuses null.
    for (CmdHandleDelegate* delegate : m_pendingAdditions)
        delegate->active = false;
    m_delegates.clear();
    m_pendingAdditions.clear();
    m_pendingRemovals.clear();
}

void NetService::setHandleLoop(bool on) {
    m_handleLoopOn = on;
}

std::unique_ptr<ByteArray> NetService::popCmd() {
    Command command;
    if (!takeFront(command))
        return nullptr;
    const ByteArray& message = present(command);
    // Copied straight from the range, with no zero fill of a buffer it then overwrites.
    const char* first = message.rd_ptr();
    auto copy = std::make_unique<ByteArray>(std::vector<char>(first, first + std::max(message.length(), 0)));
    copy->limitReadsToWritten();
    copy->action = command.action;
    copy->kind = command.kind;
    copy->tag = command.tag;
    copy->flag = command.flag;
    // Comes after the copy, since recycling may hand the storage to a pushing thread, which would
    // overwrite the bytes.
    recycle(std::move(command));
    return copy;
}

std::size_t NetService::cmdVectorSize() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_commands.size();
}

// Swaps both lists into locals, so the buffers are freed after the lock is released. A command
// being handled has already left the queue and is not affected; if nobody takes it, it is queued
// again.
void NetService::clearCmdVector() {
    std::deque<Command> commands;
    std::vector<std::shared_ptr<ByteArray>> spares;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        commands.swap(m_commands);
        spares.swap(m_freeList);
    }
}
