#pragma once
// One entry of the area-server list (a value record copied freely), the bounded reading of a list
// reply, and the address a server is reached at. A list whose count claims more servers than its bytes
// hold gives the servers that fit, with a log line; a host that could smuggle a path or credentials
// into the URL has no address.

#include <cstdint>
#include <string>
#include <vector>

class ByteArray;

struct AreaServer {
    // The statuses the automatic choice may pick.
    static constexpr std::int8_t kStatusBusy = 5;
    static constexpr std::int8_t kStatusOpen = 1;

    std::int64_t areaId = 0;
    std::string zoneLabel = "一区";
    std::string serverName = "areaName";
    // Non-routable (TEST-NET-1); every list reply overwrites it.
    std::string serverAddress = "192.0.2.1";
    std::int16_t port = 0;
    std::int8_t status = 1;

    bool isEligible() const { return status == kStatusBusy || status == kStatusOpen; }
};

// A byte count and that many servers, each labelled "%d区" by its position from 1. Reading stops at the
// first server the bytes do not hold in full; `complete` tells whether every announced server fitted.
std::vector<AreaServer> readAreaServerList(ByteArray& reply, bool* complete = nullptr);

// A host name or IPv4 address only: letters, digits, "." and "-", at most 253 characters.
bool isPlainHost(const std::string& host);
// "http://host:port" with the port's 16 bits read unsigned; empty when the host is not plain.
std::string serverUrl(const std::string& host, std::int16_t port);
