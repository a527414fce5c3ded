#pragma once

#include <sys/types.h>

#include <string>

// Fixed console texts of purgovex.
namespace PurgovexTexts {

std::string startBanner();
std::string shortBanner();
std::string usage();
// The note after a deletion when the file had further names (hard links); empty for one name.
std::string otherLinks(nlink_t links);

}  // namespace PurgovexTexts
