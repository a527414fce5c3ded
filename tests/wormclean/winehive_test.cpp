/*
 * Checks that editing a Wine registry hive touches only the lines meant and keeps the rest of the
 * text as it was. Most tests parse the same sample sections into a hive of their own, change or
 * query it in memory and look at the resulting text. The last two go through files: one checks
 * that a stale copy is not written back, the other how registry roots map to hive files and which
 * result each failure gives.
 */
#include "testprefix.h"

#include <platform/winenv/winehive.h>
#include <platform/winenv/winregistry.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

// Backslashes are doubled twice, once for C++ and once for the hive, so four here are one in the
// key name. The samples include a value with a continuation line, two names where one begins with
// the other, a key with a subkey, and values that are not plain strings.
const std::string kSections =
    "[Software\\\\Classes\\\\exefile\\\\shell\\\\open\\\\command] 1600000000\n"
    "#time=1d6a3b4c5d6e7f0\n"
    "@=\"C:\\\\RECYCLED\\\\SIRC32.EXE \\\"%1\\\" %*\"\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\RunServices] 1600000000\n"
    "\"Blob\"=hex:01,02,03,\\\n"
    "  04,05\n"
    "\"Driver32\"=\"C:\\\\WINDOWS\\\\SYSTEM\\\\SCam32.exe\"\n"
    "\"Driver32x\"=dword:00000001\n"
    "\n"
    "[Software\\\\SirCam] 1600000000\n"
    "\"FB1B\"=hex:1a,2b\n"
    "\n"
    "[Software\\\\SirCam\\\\Sub] 1600000000\n"
    "\"Path\"=str(2):\"%SystemRoot%\\\\x\"\n"
    "\n"
    "[Software\\\\Wine] 1600000000\n"
    "\"Version\"=\"win98\"\n";

WineHive parsed()
{
    WineHive hive;
    EXPECT_TRUE(hive.parse(TestPrefix::hive(kSections)));
    return hive;
}

// Parsing and writing without a change must give back the same bytes, including times, comments
// and blank lines.
TEST(WineHive, WritesBackUntouchedTextUnchanged) { EXPECT_EQ(parsed().text(), TestPrefix::hive(kSections)); }

TEST(WineHive, RejectsTextThatIsNoHive)
{
    WineHive hive;
    // This is the header of a registry export, a different text format from the hive files.
    EXPECT_FALSE(hive.parse("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n"));
}

TEST(WineHive, DeletesAKeyWithItsSubkeysOnly)
{
    WineHive hive = parsed();

    EXPECT_TRUE(hive.keyExists("software\\sircam"));
    // The sample has no section for this key itself; it exists because a deeper key lies below it.
    EXPECT_TRUE(hive.keyExists("Software\\Microsoft"));
    EXPECT_TRUE(hive.deleteKey("SOFTWARE\\SIRCAM"));
    // The second deletion finds nothing, which also shows that the first one matched despite its
    // capitals.
    EXPECT_FALSE(hive.deleteKey("Software\\SirCam"));

    EXPECT_FALSE(hive.keyExists("Software\\SirCam\\Sub"));
    EXPECT_EQ(hive.stringValue("Software\\Wine", "Version"), "win98");
    EXPECT_EQ(hive.text().find("FB1B"), std::string::npos);
    EXPECT_NE(hive.text().find("[Software\\\\Wine] 1600000000\n\"Version\""), std::string::npos);
}

TEST(WineHive, DeletesOneValueWithItsContinuationLines)
{
    WineHive hive = parsed();
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\RunServices";

    // Names match without regard to case but in full: Driver32x must survive the removal of
    // driver32.
    EXPECT_TRUE(hive.deleteValue(key, "driver32"));
    EXPECT_FALSE(hive.deleteValue(key, "Driver32"));
    EXPECT_TRUE(hive.deleteValue(key, "Blob"));

    EXPECT_TRUE(hive.hasValue(key, "Driver32x"));
    // A continuation line left behind would no longer belong to a value and would damage the
    // section.
    EXPECT_EQ(hive.text().find("04,05"), std::string::npos);
    EXPECT_NE(hive.text().find("RunServices] 1600000000\n\"Driver32x\"=dword:00000001\n\n"), std::string::npos);
}

TEST(WineHive, ReadsStringValuesOnly)
{
    const WineHive hive = parsed();

    EXPECT_EQ(hive.stringValue("Software\\Classes\\exefile\\shell\\open\\command", ""),
              "C:\\RECYCLED\\SIRC32.EXE \"%1\" %*");
    // An expandable string comes back with its variables untouched; expansion is left to the
    // caller.
    EXPECT_EQ(hive.stringValue("Software\\SirCam\\Sub", "path"), "%SystemRoot%\\x");
    // A number is not a string, so the answer is the same as for a missing key: no value.
    EXPECT_FALSE(hive.stringValue("Software\\Microsoft\\Windows\\CurrentVersion\\RunServices", "Driver32x"));
    EXPECT_FALSE(hive.stringValue("Software\\Nothing", "x"));
}

TEST(WineHive, SetsTheDefaultValueInPlaceOrInANewKey)
{
    WineHive hive = parsed();

    hive.setStringValue("Software\\Classes\\exefile\\shell\\open\\command", "", "\"%1\" %*", 1700000000);
    hive.setStringValue("Software\\Classes\\comfile\\shell\\open\\command", "", "\"%1\" %*", 1700000000);

    // An existing value is replaced where it stands, and the #time line above it stays as it was.
    EXPECT_NE(hive.text().find("#time=1d6a3b4c5d6e7f0\n@=\"\\\"%1\\\" %*\"\n\n"), std::string::npos);
    // The #time of a new key is the given time counted in 100-nanosecond steps from 1601, in
    // hexadecimal: (1700000000 + 11644473600) * 10000000 = 0x1da1747c66d0000.
    EXPECT_NE(hive.text().find("\"Version\"=\"win98\"\n\n"
                               "[Software\\\\Classes\\\\comfile\\\\shell\\\\open\\\\command] 1700000000\n"
                               "#time=1da1747c66d0000\n@=\"\\\"%1\\\" %*\"\n"),
              std::string::npos)
        << hive.text();
    WineHive again;
    ASSERT_TRUE(again.parse(hive.text()));
    EXPECT_EQ(again.stringValue("Software\\Classes\\comfile\\shell\\open\\command", ""), "\"%1\" %*");
}

TEST(WineHive, RewritesTheFileOnlyWhenUnchangedSinceRead)
{
    TestPrefix prefix;
    prefix.write("system.reg", TestPrefix::hive(kSections));
    ::chmod((prefix.prefix() / "system.reg").c_str(), 0600);
    WineHive hive;
    ASSERT_TRUE(hive.read(prefix.prefix() / "system.reg"));
    hive.deleteKey("Software\\SirCam");
    WineHive stale;
    // The first deletion exists only in memory so far, so both objects start from the same file.
    ASSERT_TRUE(stale.read(prefix.prefix() / "system.reg"));
    stale.deleteKey("Software\\Wine");

    ASSERT_TRUE(hive.write());
    // Writing this copy would bring back the key that the first write removed; it is refused
    // because the file changed after it was read.
    EXPECT_FALSE(stale.write());

    EXPECT_EQ(prefix.read("system.reg"), hive.text());
    struct stat info;
    ASSERT_EQ(::stat((prefix.prefix() / "system.reg").c_str(), &info), 0);
    // The rewritten file must keep the narrow permissions of the old one.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(WinRegistry, ClassesRootLiesInTheMachineHiveAndOnlyAnUnreadableHiveFails)
{
    TestPrefix prefix;
    prefix.write("system.reg", TestPrefix::hive(kSections));
    const WinRegistry registry(prefix.prefix());

    EXPECT_EQ(registry.setString(RegRoot::ClassesRoot, "exefile\\shell\\open\\command", "", "\"%1\" %*"),
              RegResult::Ok);
    EXPECT_EQ(registry.deleteKey(RegRoot::LocalMachine, "Software\\SirCam"), RegResult::Ok);
    EXPECT_EQ(registry.deleteKey(RegRoot::LocalMachine, "Software\\SirCam"), RegResult::NotFound);
    // There is no user.reg yet. The call reports NotFound and must not create the file.
    EXPECT_EQ(registry.setString(RegRoot::CurrentUser, "Environment", "TEMP", "x"), RegResult::NotFound);
    EXPECT_FALSE(prefix.exists("user.reg"));
    // A folder of that name exists but cannot be read as a hive, so the same call now gives
    // Failed. The registry object is unchanged, so it has to look at the disk again for each call.
    std::filesystem::create_directory(prefix.prefix() / "user.reg");
    EXPECT_EQ(registry.setString(RegRoot::CurrentUser, "Environment", "TEMP", "x"), RegResult::Failed);

    // The value set through ClassesRoot is read back below Software\Classes of the machine hive.
    EXPECT_EQ(registry.queryString(RegRoot::LocalMachine, "Software\\Classes\\exefile\\shell\\open\\command", ""),
              "\"%1\" %*");
}

}  // namespace
