/*
 * Runs the trojan scan against real files in a temporary prefix and compares its verdicts, printed
 * text, counters and the files left on disk. A fixture joins the file system, synthetic patterns,
 * a scripted console, a log with a fixed clock and the settings into one scan. Tests that need
 * typed keys build their own console, log and scan, so that prompts and log text land in the same
 * output. The last two tests drive the terminal console over a pipe and a pseudo-terminal.
 */
#include "scriptedconsole.h"
#include "testprefix.h"

#include <platform/winenv/winfilesystem.h>
#include <wormclean/purgovexlog.h>
#include <wormclean/purgovexsettings.h>
#include <wormclean/terminalconsole.h>
#include <wormclean/trojanscan.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

class TrojanScanTest : public ::testing::Test {
protected:
    // 132976 bytes is the smallest size the scan takes for infected; the table below also tries
    // 132975.
    std::string infected() const { return TestPrefix::program(132976, TestPrefix::Program::Infected, signatures); }
    mode_t mode(const std::filesystem::path& relative) const
    {
        struct stat info {};
        ::stat((prefix.prefix() / relative).c_str(), &info);
        // The mask drops the file type and keeps permission and special bits. A failed stat leaves
        // the zeroed struct, so a missing file shows as mode 0.
        return info.st_mode & 07777;
    }

    // Members are built in this order and each uses those above it, so scan has to stay last.
    // Tests change settings after scan is built and expect the change to take effect.
    TestPrefix prefix;
    WinFileSystem files{prefix.driveC()};
    WormSignatures signatures = TestPrefix::syntheticSignatures();
    ScriptedConsole console;
    PurgovexLog log{console, [] { return std::time_t(0); }};
    PurgovexSettings settings;
    TrojanScan scan{files, signatures, log, console, settings};
};

// GoogleTest accepts only letters, digits and underscores in parameter names, so "no MZ" becomes
// "no_MZ". Two cases whose names differ only in punctuation would collide.
std::string testName(std::string text)
{
    for (char& c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return text;
}

struct FileCase {
    const char* name;
    size_t size;
    TestPrefix::Program kind;
    // Offset of one byte to spoil after the image is built; it must lie inside the image.
    std::optional<size_t> changedByte;
    int expected;
};

class CheckTrojanFile : public TrojanScanTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(CheckTrojanFile, TellsInfectedFilesByLayoutAndPatterns)
{
    const FileCase& c = GetParam();
    std::string image = TestPrefix::program(c.size, c.kind, signatures);
    // XOR with a nonzero value is certain to change the byte, whatever it held.
    if (c.changedByte)
        image[*c.changedByte] = static_cast<char>(image[*c.changedByte] ^ 0x5A);
    prefix.write("drive_c/test.exe", image);

    // The file was written as test.exe, so each case also depends on the lookup ignoring case.
    EXPECT_EQ(scan.CheckTrojanFile("C:\\TEST.EXE"), c.expected) << c.name;
}

// The spoiled offsets follow the layout made by TestPrefix::program. Offset 63 is the high byte of
// the PE header offset: 0x00000080 becomes 0x5A000080, far past the end of the file. Offset 129 is
// the E of the PE signature. Damage to the headers gives kNotProgram, while a wrong size or
// pattern in a valid program gives kNotInfected.
INSTANTIATE_TEST_SUITE_P(
    Files, CheckTrojanFile,
    ::testing::Values(
        FileCase{"one byte too small", 132975, TestPrefix::Program::Infected, {}, TrojanScan::kNotInfected},
        FileCase{"smallest infected", 132976, TestPrefix::Program::Infected, {}, TrojanScan::kInfected},
        FileCase{"larger infected", 200000, TestPrefix::Program::Infected, {}, TrojanScan::kInfected},
        FileCase{"clean program", 132976, TestPrefix::Program::Clean, {}, TrojanScan::kNotInfected},
        FileCase{"third pattern differs in its last byte", 132976, TestPrefix::Program::Infected, 74016 + 47,
                 TrojanScan::kNotInfected},
        FileCase{"first pattern differs in its first byte", 132976, TestPrefix::Program::Infected, 68660,
                 TrojanScan::kNotInfected},
        FileCase{"relocation offset 63", 132976, TestPrefix::Program::BadRelocation, {}, TrojanScan::kNotProgram},
        FileCase{"no entry point", 132976, TestPrefix::Program::NoEntryPoint, {}, TrojanScan::kNotProgram},
        FileCase{"no MZ", 132976, TestPrefix::Program::Infected, 0, TrojanScan::kNotProgram},
        FileCase{"PE header offset past the end", 132976, TestPrefix::Program::Infected, 63, TrojanScan::kNotProgram},
        FileCase{"no PE signature", 132976, TestPrefix::Program::Infected, 129, TrojanScan::kNotProgram},
        FileCase{"empty", 0, TestPrefix::Program::Infected, {}, TrojanScan::kEmpty}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return testName(info.param.name); });

TEST_F(TrojanScanTest, FilesThatCannotBeOpenedAreNotExamined)
{
    prefix.write("drive_c/Folder/x.txt", "x");
    // The target is a readable file on the same drive, so only the link itself can be the reason
    // for the refusal.
    std::filesystem::create_symlink(prefix.driveC() / "Folder" / "x.txt", prefix.driveC() / "link.exe");

    EXPECT_EQ(scan.CheckTrojanFile("C:\\missing.exe"), TrojanScan::kCannotOpen);
    EXPECT_EQ(scan.CheckTrojanFile("C:\\Folder"), TrojanScan::kCannotOpen);
    EXPECT_EQ(scan.CheckTrojanFile("C:\\link.exe"), TrojanScan::kCannotOpen);
}

TEST_F(TrojanScanTest, WalksTheRootDepthFirstAndDeletesWithAutodelete)
{
    settings.autodelete = true;
    prefix.write("drive_c/b.txt", "text");
    prefix.write("drive_c/Alpha/Virus.exe", infected());
    prefix.write("drive_c/Alpha/Deeper/empty.txt", "");
    prefix.write("drive_c/c.exe", TestPrefix::program(132976, TestPrefix::Program::Clean, signatures));
    // The link leads to the folder that holds drive_c; following it would bring the walk back to
    // the same link without end.
    std::filesystem::create_symlink(prefix.prefix(), prefix.driveC() / "a-link");

    EXPECT_EQ(scan.ScanFolder("c:\\"), 0);

    // Paths keep the caller's spelling of the start folder and the disk's spelling below it. The
    // empty file is listed without a verdict but still counts in the total of 4.
    EXPECT_EQ(console.output(),
              "\n   Scanning c:\\Alpha\\Deeper\\empty.txt ->"
              "\n   Scanning c:\\Alpha\\Virus.exe -> [Deleted]"
              "\n   Scanning c:\\b.txt ->  [Not a trojan]"
              "\n   Scanning c:\\c.exe ->  [Not a trojan]");
    EXPECT_FALSE(prefix.exists("drive_c/Alpha/Virus.exe"));
    EXPECT_EQ(scan.total(), 4);
    EXPECT_EQ(scan.detected(), 1);
    EXPECT_EQ(scan.deleted(), 1);
    EXPECT_EQ(scan.skipped(), 0);
}

TEST_F(TrojanScanTest, DeletingANameOfAFileWithOtherLinksSaysSo)
{
    settings.autodelete = true;
    prefix.write("../outside/copy.exe", infected());
    // Both names lie below the temporary base, so they share a file system, which a hard link
    // requires. Deleting one name leaves the data reachable through the other, and the scan has to
    // tell the user so.
    std::filesystem::create_hard_link(prefix.base() / "outside" / "copy.exe", prefix.driveC() / "copy.exe");

    EXPECT_EQ(scan.ScanFolder("c:\\"), 0);

    EXPECT_EQ(console.output(),
              "\n   Scanning c:\\copy.exe -> [Deleted]"
              "\n   Note: the file had another link; its content stays on disk under that name.");
    EXPECT_FALSE(prefix.exists("drive_c/copy.exe"));
    EXPECT_TRUE(prefix.exists("../outside/copy.exe"));
}

TEST_F(TrojanScanTest, JoinsAFolderPathWithOneBackslashAndStaysOutOfSubfoldersWithoutRecurse)
{
    prefix.write("drive_c/data/a.txt", "a");
    prefix.write("drive_c/data/sub/b.txt", "b");

    // The trailing backslash must not be doubled in the printed paths. This call relies on
    // recursion being on by default; the next one turns it off and must list a.txt alone.
    scan.ScanFolder("c:\\data\\");
    settings.recurse = false;
    scan.ScanFolder("C:\\DATA");

    EXPECT_EQ(console.output(),
              "\n   Scanning c:\\data\\a.txt ->  [Not a trojan]"
              "\n   Scanning c:\\data\\sub\\b.txt ->  [Not a trojan]"
              "\n   Scanning C:\\DATA\\a.txt ->  [Not a trojan]");
}

TEST_F(TrojanScanTest, AsksBeforeDeletingAndRingsForOtherKeys)
{
    // The first file uses up "x" and "N", the second "y". For the wrong key the bell sounds, the
    // backspace moves the cursor back over the echoed letter, and the question is printed again.
    // Both letter cases are accepted as answers.
    ScriptedConsole keys("xNy");
    PurgovexLog keyLog(keys, [] { return std::time_t(0); });
    TrojanScan asking(files, signatures, keyLog, keys, settings);
    prefix.write("drive_c/one.exe", infected());
    prefix.write("drive_c/two.exe", infected());

    asking.ScanFolder("C:\\");

    EXPECT_EQ(keys.output(),
              "\n   Scanning C:\\one.exe ->"
              "\n      Delete File (Y/N)?x\a\b"
              "\n      Delete File (Y/N)?N [Skipped]"
              "\n   Scanning C:\\two.exe ->"
              "\n      Delete File (Y/N)?y [Deleted]");
    EXPECT_TRUE(prefix.exists("drive_c/one.exe"));
    EXPECT_FALSE(prefix.exists("drive_c/two.exe"));
    EXPECT_EQ(asking.skipped(), 1);
    // Both files count as detected whatever the answer: one skipped plus one deleted.
    EXPECT_EQ(asking.detected(), 2);
    EXPECT_EQ(asking.deleted(), 1);
}

TEST_F(TrojanScanTest, EndOfInputAnswersNo)
{
    prefix.write("drive_c/one.exe", infected());

    scan.ScanFolder("C:\\");

    // The fixture's console has no keys. The question is asked once, nothing is echoed and the
    // file is kept, so a run without input cannot delete anything or ask for ever.
    EXPECT_EQ(console.output(), "\n   Scanning C:\\one.exe ->\n      Delete File (Y/N)? [Skipped]");
}

bool hasDosAttributes(const std::filesystem::path& file)
{
    // With a null buffer and size 0 getxattr only reports the length of the value; a negative
    // result means the attribute is absent or cannot be read.
    return ::getxattr(file.c_str(), "user.DOSATTRIB", nullptr, 0) >= 0;
}

// A scanned file has normal attributes afterwards, infected or not: read-only (no one may write it,
// as Wine keeps it) and hidden, system and archive marks (Wine's user.DOSATTRIB) are gone. A file of
// 0 bytes is only listed, and keeps them.
TEST_F(TrojanScanTest, ScannedFilesGetNormalAttributes)
{
    // For each case with content, the mode afterwards is the mode before with owner read and write
    // added: 0444 gives 0644, 0 gives 0600, and 0640 stays.
    struct Caso {
        const char* name;
        std::string content;
        mode_t before;
        const char* dosAttributes;  // null: none
        mode_t after;
    };
    const Caso casos[] = {
        {"ro.exe", infected(), 0444, nullptr, 0644},  {"ro.txt", "text", 0400, nullptr, 0600},
        {"locked.exe", infected(), 0, nullptr, 0600}, {"writable.txt", "text", 0640, nullptr, 0640},
        {"hidden.txt", "text", 0644, "0x2", 0644},    {"hiddenro.txt", "text", 0444, "0x23", 0644},
        {"empty.txt", "", 0444, "0x2", 0444},
    };
    bool xattrs = true;
    for (const Caso& c : casos) {
        prefix.write(std::filesystem::path("drive_c") / c.name, c.content);
        const std::filesystem::path file = prefix.driveC() / c.name;
        // The attribute is set before chmod because writing a user attribute needs write
        // permission on the file. One failure turns off the attribute checks and leaves the mode
        // checks in force.
        if (c.dosAttributes &&
            ::setxattr(file.c_str(), "user.DOSATTRIB", c.dosAttributes, std::strlen(c.dosAttributes), 0) != 0)
            xattrs = false;
        ::chmod(file.c_str(), c.before);
    }
    settings.autodelete = false;
    // One "n" for each of the two infected files, so that both stay on disk and their modes can be
    // read.
    ScriptedConsole keys("nn");
    PurgovexLog keysLog{keys, [] { return std::time_t(0); }};
    TrojanScan asking{files, signatures, keysLog, keys, settings};

    EXPECT_EQ(asking.ScanFolder("C:\\"), 0);

    EXPECT_EQ(asking.detected(), 2) << "the read-only and the unreadable copy are both examined";
    for (const Caso& c : casos) {
        const std::filesystem::path file = prefix.driveC() / c.name;
        EXPECT_EQ(mode(std::filesystem::path("drive_c") / c.name), c.after) << c.name;
        if (xattrs && c.dosAttributes) {
            // The mark must survive on the empty file and be gone from the others.
            EXPECT_EQ(hasDosAttributes(file), c.content.empty()) << c.name;
        }
    }
    if (!xattrs)
        GTEST_SKIP() << "this file system keeps no user extended attributes; the read-only cases were checked";
}

TEST_F(TrojanScanTest, CheckingOneFileResetsItsAttributesToo)
{
    prefix.write("drive_c/TEST.EXE", infected());
    ::chmod((prefix.driveC() / "TEST.EXE").c_str(), 0444);

    // The reset happens in the check of a single file, with no folder walk around it.
    EXPECT_EQ(scan.CheckTrojanFile("C:\\TEST.EXE"), TrojanScan::kInfected);

    EXPECT_EQ(mode("drive_c/TEST.EXE"), 0644u);
}

// A file whose attributes cannot be changed and that cannot be read (another user's, mode 0600):
// the scan, run as an unprivileged user, says so and goes on.
TEST_F(TrojanScanTest, UnreadableFileIsReportedAsNotExamined)
{
    // The superuser is needed twice: to own a file the scan may not open, and to switch to another
    // user afterwards.
    if (::geteuid() != 0)
        GTEST_SKIP() << "making another user's file needs the superuser";
    prefix.write("drive_c/locked.exe", infected());
    ::chmod((prefix.driveC() / "locked.exe").c_str(), 0600);
    // mkdtemp makes the base folder for its owner only. Each folder from drive_c up to the base is
    // opened, or the other user could not reach the file at all; folders above the base are left
    // alone.
    for (std::filesystem::path p = prefix.driveC(); p != p.root_path(); p = p.parent_path()) {
        ::chmod(p.c_str(), 0755);
        if (p == prefix.base())
            break;
    }

    // The identity is dropped in a child process, so the parent keeps the rights it needs to
    // remove the prefix.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group has to change first: once the user id is given up, the process may no longer
        // change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        ScriptedConsole quiet;
        PurgovexLog quietLog{quiet, [] { return std::time_t(0); }};
        WinFileSystem asNobody{prefix.driveC()};
        TrojanScan scanning{asNobody, signatures, quietLog, quiet, settings};
        scanning.ScanFolder("C:\\");
        // A failed expectation in the child would not reach the parent's test result, so the
        // verdict travels as the exit status: 0 as expected, 1 wrong output, 2 identity not
        // changed. _exit also skips the child's destructors, which would otherwise try to remove
        // the shared prefix.
        const bool ok = quiet.output() == "\n   Scanning C:\\locked.exe ->  [Not examined]" && scanning.detected() == 0;
        ::_exit(ok ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(mode("drive_c/locked.exe"), 0600u);
}

TEST_F(TrojanScanTest, BuildsNoPathPastTheLimitAndWalksOn)
{
    // "C:\data\" has 8 characters, so a name of 252 makes a path of 260, one past the limit of
    // 259. The name alone still fits the 255 bytes that common Linux file systems allow.
    const std::string deep = "C:\\data\\" + std::string(252, 'd');
    const std::string tooLong = "C:\\data\\" + std::string(252, 'f');
    prefix.write("drive_c/data/" + std::string(252, 'd') + "/x.txt", "deep");
    prefix.write("drive_c/data/e.txt", "e");
    prefix.write("drive_c/data/" + std::string(252, 'f'), "long");
    prefix.write("drive_c/data/g.txt", "g");

    EXPECT_EQ(scan.ScanFolder("C:\\data"), 0);

    EXPECT_EQ(console.output(), "\n   Skipped folder [" + deep +
                                    "]: the path is longer than 259 characters."
                                    "\n   Scanning C:\\data\\e.txt ->  [Not a trojan]"
                                    "\n   Skipped [" +
                                    tooLong +
                                    "]: the path is longer than 259 characters."
                                    "\n   Scanning C:\\data\\g.txt ->  [Not a trojan]");
    // The overlong file counts together with e.txt and g.txt. The x.txt in the overlong folder is
    // not reached and does not count.
    EXPECT_EQ(scan.total(), 3);
    EXPECT_EQ(scan.skipped(), 0) << "skipped files are the infected ones the user kept";
}

TEST_F(TrojanScanTest, PrintsTheFourCounters)
{
    scan.PrintStatistics();

    // Without a scan each counter prints as 0, and the text ends without a line break.
    EXPECT_EQ(console.output(),
              "\n\nStatistics:\n   Skipped files:       0\n   # of Dropped Files:  0"
              "\n   Deleted files:       0\n   Total files processed:    0");
}

TEST(TerminalConsole, ReadsPipedKeysSkippingLineEndsAndAnswersZeroAtTheEnd)
{
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The write end is closed after four bytes, so the third read meets the end of input instead
    // of blocking.
    ASSERT_EQ(::write(pipeFds[1], "X\r\nN", 4), 4);
    ::close(pipeFds[1]);
    std::FILE* sink = std::tmpfile();
    TerminalConsole console(sink, pipeFds[0]);

    // On a pipe neither wait may use up input, or the X would be missing below.
    console.waitKey();
    console.awaitKey();
    // Braces evaluate the three reads from left to right; as function arguments their order would
    // be unspecified.
    const std::string keys{console.readKey(), console.readKey(), console.readKey()};

    // The explicit length keeps the zero character, which would otherwise end the literal.
    EXPECT_EQ(keys, std::string("XN\0", 3));
    ::close(pipeFds[0]);
    std::fclose(sink);
}

// On a terminal the key that ends a wait for a key left unread is the next prompt's key, and the
// terminal's settings are as they were.
TEST(TerminalConsole, AKeyAwaitedOnATerminalIsTheNextKeyRead)
{
    // The master side plays the keyboard and the console reads from the slave side. O_NOCTTY keeps
    // the pair from becoming the controlling terminal of the test process.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios before{};
    ::tcgetattr(slave, &before);
    std::FILE* sink = std::tmpfile();
    TerminalConsole console(sink, slave);
    // The key is sent before the wait and without a line end. A terminal in line mode would hold
    // it back, so this passes only if the console reads single keys and keeps what was typed
    // ahead.
    ASSERT_EQ(::write(master, "y", 1), 1);

    console.awaitKey();
    const char first = console.readKey();

    EXPECT_EQ(first, 'y');
    termios after{};
    ::tcgetattr(slave, &after);
    // These flags include line mode and echo, which a console left in single-key mode would have
    // changed.
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    std::fclose(sink);
    ::close(slave);
    ::close(master);
}

}  // namespace
