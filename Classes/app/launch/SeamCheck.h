#pragma once
// The launch check of the seams through which lower layers reach the units above them, and of every opener
// of the hub's screen table: which are wired, which are not although their unit exists (a fault), and which
// wait for a unit that is not built yet.

#include <string>
#include <vector>

struct SeamState {
    std::string name;
    // The unit that implements the seam.
    std::string unit;
    bool set = false;
    // False while the unit is not built yet; such a seam is allowed to be unset.
    bool unitBuilt = true;
};

// Every seam the game has, in a fixed order.
std::vector<SeamState> seamStates();
// The names of the seams that are unset although their unit exists; empty when everything is wired.
std::vector<std::string> unwiredSeams();
// Logs every unset seam, built unit or not (debug builds call this at launch).
void logUnsetSeams();
