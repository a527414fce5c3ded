/*
 * Checks which Windows folders a prefix reports and when a prefix is accepted at all. The first
 * test supplies both hives and expects their values, the second has no hives and expects the
 * defaults, and the third tries symbolic links at different places in the path. The machine is
 * built after the hives are written and is only queried from then on.
 */
#include "testprefix.h"

#include <platform/winenv/winmachine.h>

#include <gtest/gtest.h>

namespace {

// TEMP refers to a variable that no hive here defines, so it has to come from the user name given
// to the machine. TMP refers to one that is unknown altogether.
const char kUserHive[] =
    "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n"
    "[Environment] 1600000000\n"
    "\"TEMP\"=str(2):\"%USERPROFILE%\\\\Local Settings\\\\Temp\"\n"
    "\"TMP\"=str(2):\"%Unknown%\\\\tmp\"\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1600000000\n"
    "\"Startup\"=\"C:\\\\users\\\\ana\\\\Start Menu\\\\Programs\\\\StartUp\"\n";

TEST(WinMachine, FoldersComeFromTheHives)
{
    TestPrefix prefix;
    prefix.write("system.reg", TestPrefix::hive("[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion] 1600000000\n"
                                                "\"SystemRoot\"=\"C:\\\\WINNT\\\\\"\n"));
    prefix.write("user.reg", kUserHive);
    const WinMachine machine(prefix.prefix(), "ana");

    // The hive's value ends in a backslash, which is dropped so that joined paths such as the next
    // one have a single separator.
    EXPECT_EQ(machine.windowsDirectory(), "C:\\WINNT");
    EXPECT_EQ(machine.systemDirectory(), "C:\\WINNT\\system32");
    // TMP comes first, as GetTempPath takes it
    EXPECT_EQ(machine.tempPath(), "%Unknown%\\tmp\\");
    // The value of TEMP holds a variable itself and is expanded too, while %% stays as it is.
    EXPECT_EQ(machine.expand("%TEMP%;%windir%;%%;%SystemDrive%"),
              "C:\\users\\ana\\Local Settings\\Temp;C:\\WINNT;%%;C:");
    EXPECT_EQ(machine.startupFolder(), "C:\\users\\ana\\Start Menu\\Programs\\StartUp");
}

TEST(WinMachine, FoldersFallBackAsWindowsGivesThem)
{
    TestPrefix prefix;
    const WinMachine machine(prefix.prefix(), "ana");

    // A prefix needs its drive_c to be valid, not its hives.
    EXPECT_TRUE(machine.valid());
    EXPECT_EQ(machine.windowsDirectory(), "C:\\windows");
    // With neither TMP nor TEMP set, the user's profile folder serves, again with a closing
    // backslash.
    EXPECT_EQ(machine.tempPath(), "C:\\users\\ana\\");
    EXPECT_EQ(machine.startupFolder(), "");
    EXPECT_FALSE(WinMachine(prefix.prefix() / "none").valid());
}

TEST(WinMachine, DriveCMustBeARealFolderOfThePrefix)
{
    TestPrefix prefix;
    std::filesystem::create_directory_symlink(prefix.prefix(), prefix.base() / "linked-prefix");
    std::filesystem::create_directories(prefix.base() / "other" / "drive_c");
    std::filesystem::create_directory_symlink(prefix.base() / "other" / "drive_c", prefix.base() / "c");
    std::filesystem::create_directories(prefix.base() / "linked-drive");
    std::filesystem::create_directory_symlink(prefix.base() / "other" / "drive_c",
                                              prefix.base() / "linked-drive" / "drive_c");

    // The prefix may be reached through a link, because the drive_c inside it is still a real
    // folder. In the other prefix drive_c itself is the link, which could point anywhere, so it is
    // rejected.
    const WinMachine throughLinkedPrefix(prefix.base() / "linked-prefix", "ana");
    const WinMachine linkedDrive(prefix.base() / "linked-drive", "ana");

    EXPECT_TRUE(throughLinkedPrefix.valid());
    EXPECT_FALSE(throughLinkedPrefix.files().rootIsLink());
    EXPECT_FALSE(linkedDrive.valid());
    // Tells a linked drive_c apart from one that is simply absent, since valid() is false for
    // both.
    EXPECT_TRUE(linkedDrive.files().rootIsLink());
    EXPECT_FALSE(WinFileSystem(prefix.base() / "c").valid());
    // Appending an empty part adds a trailing slash, which must not change the verdict on a real
    // folder.
    EXPECT_TRUE(WinFileSystem(prefix.base() / "other" / "drive_c" / "").valid());
}

}  // namespace
