/*
 * Builds the program's console texts and prints nothing itself. The two banners share the same
 * centring and the same three title lines, one inside a box and the other between two rules. No
 * function keeps state, so they can be called in any order.
 */
#include "purgovextexts.h"

namespace {

constexpr size_t kWidth = 57;

// The text must not exceed kWidth characters: the padding count is unsigned, so a longer text
// would wrap it to a huge number and the string constructor would throw.
std::string framed(const std::string& text) { return " |" + text + std::string(kWidth - text.size(), ' ') + "|\n"; }

std::string centred(const std::string& text, size_t width)
{
    // Integer division puts an odd spare space on the right: the 18 characters of kMaker in 57
    // columns get 19 spaces before and 20 after. The text must not be longer than width.
    const size_t left = (width - text.size()) / 2;
    return std::string(left, ' ') + text + std::string(width - text.size() - left, ' ');
}

const char kNameAndVersion[] = "purgovex     Version 1.10";
const char kMaker[] = "Worm Response Team";
const char kMakerSite[] = "http://www.example.com/";

}  // namespace

namespace PurgovexTexts {

std::string startBanner()
{
    std::string text = " /" + std::string(kWidth, '=') + "\\\n";
    text += framed("");
    text += framed(centred(kNameAndVersion, kWidth));
    text += framed(centred(kMaker, kWidth));
    text += framed(centred(kMakerSite, kWidth));
    text += framed("");
    text += " |" + std::string(kWidth, '=') + "|\n";
    text += framed("");
    text += framed("  This tool was designed to clean systems infected");
    text += framed("  with the mass-mailing worm. It ends the trojan that");
    text += framed("  runs in memory, fixes the registry entries that the");
    text += framed("  trojan modified and deletes the files it dropped.");
    text += framed("  On Windows NT/2000 the tool needs PSAPI.DLL in the");
    text += framed("  Windows directory.");
    // The tab counts as one character, so this text is exactly kWidth long and framed adds no
    // padding.
    text += framed("\t" + std::string(kWidth - 1, ' '));
    text += framed("  For inquiries regarding this tool, please contact:");
    text += framed("");
    text += framed("      support@example.com");
    text += framed("");
    text += framed("  For the details of this virus, visit");
    text += framed("      http://www.example.com/virus-information/");
    text += framed("      mass-mailing-worm.html");
    text += framed("");
    text += " \\" + std::string(kWidth, '=') + "/\n";
    return text;
}

std::string shortBanner()
{
    // 59 is kWidth plus the two side bars, which makes this rule as wide as the box of the start
    // banner.
    const std::string rule = " " + std::string(59, '=') + "\n";
    return rule + " " + centred(kNameAndVersion, 59) + "\n" + " " + centred(kMaker, 59) + "\n" + " " +
           centred(kMakerSite, 59) + "\n" + rule;
}

std::string usage()
{
    return "\n Usage:  purgovex.EXE  <PATH> [options]"
           "\n\n    <Path> - path of folder or subdirectory to be scanned."
           "\n              (Default path is C:\\)"
           "\n\n     Options:\n"
           "\n         /A - autodelete trojan files.  Default is ask user."
           "\n         /S - do not scan subdirectories. Default is recurse"
           "\n              all subdirectories.                            "
           "\n         /N - Do not scan system for dropped trojan files."
           "\n              using this option just fixes the registry"
           "\n              and deletes trojans in known locations"
           "\n              in the computer."
           "\n         /? - Display this help file.\n";
}

// The count is the one from before the deletion and includes the removed name: 3 reports 2 other
// links, while 0 and 1 give an empty text.
std::string otherLinks(nlink_t links)
{
    if (links <= 1)
        return std::string();
    if (links == 2)
        return "\n   Note: the file had another link; its content stays on disk under that name.";
    return "\n   Note: the file had " + std::to_string(links - 1) +
           " other links; its content stays on disk under those names.";
}

}  // namespace PurgovexTexts
