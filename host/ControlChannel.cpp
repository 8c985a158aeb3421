/*
 * Sends one JSON text to the server's control address with a blocking libcurl call and turns
 * anything but an HTTP 200 into a message for the caller. The reply body is gathered only to be
 * quoted in that message.
 */
#include "ControlChannel.h"

#include <curl/curl.h>

namespace host {

namespace {

constexpr long kTimeoutSeconds = 5;

// libcurl takes a returned count other than the one it offered as a write error and ends the
// transfer.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

} // namespace

bool postControl(const std::string& server, const std::string& json, std::string& error) {
    if (server.empty()) {
        error = "control needs --server";
        return false;
    }
    std::string url = server;
    // Drops all trailing slashes, so "host//" still gives "host/_control" with a single one.
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    url += "/_control";
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        error = "control: no HTTP client";
        return false;
    }
    std::string body;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer to this text, so `json` must stay alive until the transfer is
    // done.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, json.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(json.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Keeps libcurl from using signals for its time-outs, which do not mix with a process of
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // The transport result is judged before the status: without an answer the code is still 0 and
    // would only hide the real cause.
    if (result != CURLE_OK) {
        error = "control: " + url + ": " + curl_easy_strerror(result);
        return false;
    }
    if (code != 200) {
        error = "control: " + url + " answered HTTP " + std::to_string(code) + (body.empty() ? "" : ": " + body);
        return false;
    }
    return true;
}

} // namespace host
