#pragma once

#include <string>

// Fixed console texts of purgovex.
namespace PurgovexTexts {

std::string startBanner();
std::string shortBanner();
std::string usage();

}  // namespace PurgovexTexts
