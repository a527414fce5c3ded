#pragma once

#include <string>

// Settings of one run, set by the command line.
struct PurgovexSettings {
    bool autodelete = false;
    bool recurse = true;
    bool scanFiles = true;
    std::string scanPath = "c:\\";
    bool interactive = false;
};
