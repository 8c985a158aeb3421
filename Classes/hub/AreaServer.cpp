/*
 * Reads a server-list reply field by field in a fixed order into records, and builds a server's
 * URL only from a host that passes the character check.
 */
#include "hub/AreaServer.h"

#include "app/TextUtils.h"
#include "net/ByteArray.h"

#include "engine/Log.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxHostLength = 253;
// An id, two empty strings, a port and a status.
constexpr int kMinServerBytes = 8 + 2 + 2 + 2 + 1;

} // namespace

std::vector<AreaServer> readAreaServerList(ByteArray& reply, bool* complete) {
    std::vector<AreaServer> list;
    // The count is one unsigned byte, so at most 255 servers can be announced.
    const int count = reply.read_uchar();
    bool whole = !reply.failed();
    // Reserves no more than the bytes could hold: a count of 200 with a length of 45 reserves 45 /
    // 15 = 3 places.
    list.reserve(static_cast<std::size_t>(std::min(count, std::max(reply.length(), 0) / kMinServerBytes)));
    for (int i = 0; whole && i < count; ++i) {
        AreaServer server;
        server.zoneLabel = strFormat("%d区", i + 1);
        server.areaId = reply.read_int64();
        server.serverName = reply.read_string();
        server.serverAddress = reply.read_string();
        server.port = reply.read_short();
        server.status = reply.read_char();
        // Tested after the last field and before the push, so a half-read server never enters the
        // list.
        if (reply.failed()) {
            engine::log("area-server list: %d servers announced, %d fit", count, i);
            whole = false;
            break;
        }
        list.push_back(std::move(server));
    }
    if (complete)
        *complete = whole;
    return list;
}

bool isPlainHost(const std::string& host) {
    if (host.empty() || host.size() > kMaxHostLength)
        return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}

// The port is stored signed: -25536 becomes 40000 in the URL.
std::string serverUrl(const std::string& host, std::int16_t port) {
    if (!isPlainHost(host))
        return {};
    return strFormat("http://%s:%u", host.c_str(), static_cast<unsigned>(static_cast<std::uint16_t>(port)));
}
