#pragma once

#include <string>
#include <string_view>

// Upper-case copy of a text (ASCII letters; other bytes unchanged).
std::string UpperCopy(std::string_view source);
