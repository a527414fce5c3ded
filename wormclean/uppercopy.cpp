/*
 * Changes only a to z, whatever the locale; the source stays untouched.
 */
#include "uppercopy.h"

std::string UpperCopy(std::string_view source)
{
    std::string target(source);
    for (char& c : target)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return target;
}
