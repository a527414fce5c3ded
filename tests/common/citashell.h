#pragma once

#include <string>

/// `s` as one word of a shell command line, whatever it holds (blanks, quotes, dollars).
inline std::string citaShell(const std::string& s)
{
    std::string r = "'";
    for (char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}
