#pragma once
// The scripted server's control channel: a script's control line posts its JSON object there, so a run can
// move the server's world on (a tutorial chapter, a level) where no player could in the time of a demo.

#include <string>

namespace host {

// POSTs `json` to SERVER/_control (server as given to --server, http://HOST:PORT/) and waits at most a few
// seconds. False with the cause in `error` when the server cannot be reached or answers other than 200.
bool postControl(const std::string& server, const std::string& json, std::string& error);

} // namespace host
