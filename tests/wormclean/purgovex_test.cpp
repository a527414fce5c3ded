/*
 * Runs the cleaning tool inside the test process on a test prefix and checks its exit code,
 * console text, log and the files it leaves. The fixture's run() makes a new scripted console and
 * tool for each call and copies the console's records into output and calls. The prefix, machine
 * and signatures last for the whole test, so a second run() in one test sees what the first one
 * left. Child processes serve where the tool has to find a running program.
 */
#include "childprocess.h"
#include "scriptedconsole.h"
#include "testprefix.h"

#include <platform/winenv/winmachine.h>
#include <wormclean/purgovex.h>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

using namespace std::chrono_literals;

// Closes the log of a run that went through; a declined run leaves it out.
const char kEndLine[] = "\n=============================== End ==================================\n\n\n";

class PurgovexTest : public ::testing::Test {
protected:
    // The baseline is a machine with the plain exefile command and a TEMP folder on drive C.
    // Backslashes are doubled once for C++ and once for the hive format, so the file holds
    // @="\"%1\" %*". Tests that need another registry overwrite these files before they call
    // run().
    void SetUp() override
    {
        prefix.write("system.reg",
                     TestPrefix::hive("[Software\\\\Classes\\\\exefile\\\\shell\\\\open\\\\command] 1600000000\n"
                                      "@=\"\\\"%1\\\" %*\"\n"));
        prefix.write("user.reg", TestPrefix::hive("[Environment] 1600000000\n\"TEMP\"=\"C:\\\\temp\"\n"));
    }

    // The time function returns 0 at each call, which keeps the real clock out of the run. The
    // console ends with this call, hence the copies of its output and calls.
    int run(const std::vector<std::string>& arguments, const std::string& keys = {})
    {
        ScriptedConsole scripted(keys);
        Purgovex tool(machine, signatures, scripted, {logFile(), 100ms, [] { return std::time_t(0); }});
        const int code = tool.run(arguments);
        output = scripted.output();
        calls = scripted.calls();
        return code;
    }
    std::filesystem::path logFile() const { return prefix.base() / "purgovex.LOG"; }
    // Gives an empty string when there is no log, which is how a test sees that none was written.
    // The relative name leads to the same file as logFile().
    std::string log() const { return prefix.exists("../purgovex.LOG") ? prefix.read("../purgovex.LOG") : ""; }

    // Must stay the first member: machine is built from its path, and members are initialised in
    // the order of their declaration.
    TestPrefix prefix;
    WinMachine machine{prefix.prefix(), "ana"};
    WormSignatures signatures = TestPrefix::syntheticSignatures();
    std::string output;
    std::string calls;
};

// One command line and its outcome. Neither text may be empty: find() locates an empty string in
// any output, so an empty absent would fail and an empty console would prove nothing.
struct CommandCase {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    const char* console;  // expected somewhere on the console
    const char* absent;   // expected nowhere on the console
    bool logWritten;
};

// PurgovexTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PurgovexCommandLine : public PurgovexTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(PurgovexCommandLine, ParsesArgumentsLeftToRight)
{
    const CommandCase& c = GetParam();

    EXPECT_EQ(run(c.arguments), c.exitCode);

    EXPECT_NE(output.find(c.console), std::string::npos) << output;
    EXPECT_EQ(output.find(c.absent), std::string::npos) << output;
    EXPECT_EQ(!log().empty(), c.logWritten);
}

// The order within a case is the point. "/x" before "/?" ends in the error and not in the usage
// text, while "/?" after a path and "/A" still shows the usage and writes no log. "/abc" counts as
// "/A", so only the first letter matters, and its case does not. A second path is reported, yet
// the run goes on and exits with 0.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PurgovexCommandLine,
    ::testing::Values(
        CommandCase{"Usage", {"/?"}, 0, "\n         /? - Display this help file.\n\n\n\n\n", "Settings:", false},
        CommandCase{"UsageAfterPath",
                    {"c:\\data", "/A", "/?"},
                    0,
                    "Usage:  purgovex.EXE  <PATH> [options]",
                    "Settings:",
                    false},
        CommandCase{
            "UnknownOptionFirst", {"/x", "/?"}, Purgovex::kExitUsage, "\n\nUnknown option:  /x", "Usage:", false},
        CommandCase{"LoneSlash", {"/A", "/"}, Purgovex::kExitUsage, "\n\nUnknown option:  /", "Settings:", false},
        CommandCase{"OptionLetters",
                    {"/abc", "/n", "/S"},
                    0,
                    "Autodelete detected trojans:  Yes.\n    Scan subdirectories:          No."
                    "\n    Scan files:                   No.\n    Path to be scanned:           c:\\",
                    "Usage:",
                    true},
        CommandCase{
            "IllegalParameter", {"C:\\one", "/N", "C:\\two"}, 0, "\nIllegal parameter:  C:\\two", "Usage:", true},
        CommandCase{"PathTooLong",
                    {std::string(260, 'x')},
                    Purgovex::kExitUsage,
                    "\n\nPath too long:  xxx",
                    "Settings:",
                    false}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The first path stays in force when a second one follows, and the complaint about the second is
// kept out of the log.
TEST_F(PurgovexTest, IllegalParameterReachesTheConsoleOnly)
{
    run({"C:\\one", "C:\\two", "/N"});

    EXPECT_NE(log().find("Path to be scanned:           C:\\one"), std::string::npos);
    EXPECT_EQ(log().find("Illegal"), std::string::npos);
}

// "/N" drops the scan heading and the statistics together, while the end line and the closing
// console message still come.
TEST_F(PurgovexTest, NoScanMeansNoStatisticsButTheLogStillEnds)
{
    EXPECT_EQ(run({"/N"}), 0);

    EXPECT_EQ(log().find("Statistics"), std::string::npos);
    EXPECT_EQ(log().find("Scan system"), std::string::npos);
    EXPECT_TRUE(log().ends_with(kEndLine));
    EXPECT_TRUE(output.ends_with("\n\nA log of the tools actions are stored in purgovex.LOG."));
}

// The key that leaves the usage screen stays unread and is the first answer: a Y goes on at once,
// an Enter rings the bell once and the question is asked again.
TEST_F(PurgovexTest, InteractiveRunTakesTheUsageKeyAsTheFirstAnswer)
{
    struct Caso {
        // The keys typed, the calls expected first, and the text expected between the settings and
        // the start. waitKey() records a W and readKey() an R, so "WARR" has two reads: one takes
        // the Enter, the next the y.
        const char* keys;
        const char* calls;
        const char* asked;
    };
    for (const Caso& c : {Caso{"y", "WAR", "\n      Continue (Y/N)?y"},
                          Caso{"\ry", "WARR", "\n      Continue (Y/N)?\r\a\b\n      Continue (Y/N)?y"}}) {
        SCOPED_TRACE(c.calls);
        output.clear();
        calls.clear();

        EXPECT_EQ(run({}, c.keys), 0);

        EXPECT_TRUE(calls.starts_with(c.calls)) << calls;
        EXPECT_NE(output.find(std::string("Path to be scanned:           c:\\") + c.asked + "\n\nStart system clean."),
                  std::string::npos)
            << output;
        EXPECT_TRUE(log().ends_with(kEndLine));
        // The question and its answer belong to the console alone.
        EXPECT_EQ(log().find("Continue"), std::string::npos);
    }
}

// The settings are logged before the question is asked, so a declined run does leave a log, but
// one that stops there. The dropped file must survive.
TEST_F(PurgovexTest, AnsweringNoEndsWithoutRepairAndWithoutEndLine)
{
    prefix.write("drive_c/RECYCLED/SIRCAM.SYS", "dropped");

    EXPECT_EQ(run({}, "n"), Purgovex::kExitDeclined);

    EXPECT_NE(log().find("Path to be scanned:"), std::string::npos);
    EXPECT_EQ(log().find("Start system clean."), std::string::npos);
    EXPECT_EQ(log().find("End"), std::string::npos);
    EXPECT_TRUE(prefix.exists("drive_c/RECYCLED/SIRCAM.SYS"));
}

// Both children run the same program under the same file name and differ only in where it lies, so
// a match by name alone would end the wrong one as well.
TEST_F(PurgovexTest, EndsTheRunningCopyInsideThePrefixOnly)
{
    const auto inside = prefix.driveC() / "windows" / "system32" / "SCAM32.EXE";
    const auto outside = prefix.base() / "other" / "SCAM32.EXE";
    ChildProcess::copyProgram(inside);
    ChildProcess::copyProgram(outside);
    ChildProcess mine(inside);
    ChildProcess other(outside);

    EXPECT_EQ(run({"/A", "/N"}), 0);

    // SIGTERM as the cause shows that the polite signal was enough and no SIGKILL was needed. The
    // test is the parent, so the ended copy stays a zombie until this call reaps it.
    EXPECT_EQ(mine.waitSignal(), SIGTERM);
    EXPECT_TRUE(other.running());
    EXPECT_NE(log().find("\n\nKilling trojan program.\n   Killed [C:\\windows\\system32\\SCAM32.EXE]"
                         "\n   Deleted [C:\\windows\\system32\\SCAM32.EXE]\n\n"),
              std::string::npos)
        << log();
    EXPECT_FALSE(prefix.exists("drive_c/windows/system32/SCAM32.EXE"));
}

// Two ways out of the drive: TEMP is written as a C: path but passes through a symbolic link to a
// folder beside the prefix, and Startup names drive Z: outright. Both are refused, the exit code
// tells that the repair is incomplete, and the file behind the link keeps its content.
TEST_F(PurgovexTest, RefusesPathsThatLeaveTheDriveAndReportsThem)
{
    prefix.write("user.reg",
                 TestPrefix::hive(
                     "[Environment] 1600000000\n\"TEMP\"=\"C:\\\\tmplink\"\n\n"
                     "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Explorer\\\\Shell Folders] 1600000000\n"
                     "\"Startup\"=\"Z:\\\\home\\\\ana\\\\Startup\"\n"));
    prefix.write("../outside/SIRC32.EXE", "keep me");
    std::filesystem::create_directory_symlink(prefix.base() / "outside", prefix.driveC() / "tmplink");

    EXPECT_EQ(run({"/A", "/N"}), Purgovex::kExitIncomplete);

    EXPECT_NE(log().find("\n   Refused [C:\\tmplink\\SIRC32.EXE]: the path leaves drive C:."), std::string::npos);
    EXPECT_NE(
        log().find("\n   Refused [Z:\\home\\ana\\Startup\\Microsoft Internet Office.exe]: the path leaves drive C:."),
        std::string::npos);
    EXPECT_EQ(prefix.read("../outside/SIRC32.EXE"), "keep me");
}

TEST_F(PurgovexTest, AHiveThatCannotBeRewrittenFailsTheRun)
{
    // system.reg becomes a link to a valid hive outside the prefix. The run must report the
    // failure and leave the link a link, not put a regular file in its place.
    prefix.write("../real.reg", prefix.read("system.reg"));
    std::filesystem::remove(prefix.prefix() / "system.reg");
    std::filesystem::create_symlink(prefix.base() / "real.reg", prefix.prefix() / "system.reg");

    EXPECT_EQ(run({"/A", "/N"}), Purgovex::kExitIncomplete);

    EXPECT_NE(log().find("[HKCR\\exefile\\shell\\open\\command]  Failed."), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_symlink(prefix.prefix() / "system.reg"));
}

// "Failed." and "Unable to modify" also appear when there is nothing to repair. They do not raise
// the exit code, so a log line alone does not tell a clean machine from a failed repair.
TEST_F(PurgovexTest, ACleanMachineNeedsNothingAndExitsZero)
{
    EXPECT_EQ(run({"/A"}), Purgovex::kExitOk);

    EXPECT_NE(log().find("\n\nProcessing AUTOEXEC.BAT\n  Unable to modify AUTOEXEC.BAT"), std::string::npos);
    EXPECT_NE(log().find("\n\nDeleting other dropped files.\n  Dropped files not found."), std::string::npos);
    EXPECT_NE(log().find("[HKLM\\Software\\SirCam]  Failed.\n  Removing:\n\t\t[HKLM\\Software\\Microsoft\\Windows"
                         "\\CurrentVersion\\RunServices, Driver32]  \n  Resetting:"),
              std::string::npos)
        << log();
}

// A dropped file that is there but cannot be deleted (here a folder by its name) is named as such,
// never reported missing.
TEST_F(PurgovexTest, ADroppedFileThatStaysIsReportedAsNotDeleted)
{
    // The entry "inside" matters: an empty folder could be removed by a plain delete, a filled one
    // cannot.
    std::filesystem::create_directories(prefix.driveC() / "RECYCLED" / "SIRCAM.SYS" / "inside");

    EXPECT_EQ(run({"/A", "/N"}), Purgovex::kExitIncomplete);

    EXPECT_NE(log().find("\n\nDeleting other dropped files.\n  Unable to delete [C:\\RECYCLED\\SIRCAM.SYS]"),
              std::string::npos)
        << log();
    EXPECT_EQ(log().find("Dropped files not found."), std::string::npos);
    EXPECT_TRUE(prefix.exists("drive_c/RECYCLED/SIRCAM.SYS/inside"));
}

// A prefix without registry files holds no worm entry: the reset has nothing to reset, and no hive is made.
TEST_F(PurgovexTest, APrefixWithoutRegistryFilesExitsZeroAndMakesNone)
{
    std::filesystem::remove(prefix.prefix() / "system.reg");
    std::filesystem::remove(prefix.prefix() / "user.reg");

    EXPECT_EQ(run({"/A", "/N"}), Purgovex::kExitOk);

    // The same line as for a hive that cannot be rewritten, but here the exit code is kExitOk,
    // since no file was there to change.
    EXPECT_NE(log().find("[HKCR\\exefile\\shell\\open\\command]  Failed."), std::string::npos) << log();
    EXPECT_FALSE(prefix.exists("system.reg"));
    EXPECT_FALSE(prefix.exists("user.reg"));
}

TEST_F(PurgovexTest, AutoexecKeepsEveryOtherLineByteForByte)
{
    // CRLF endings and a line of 700 characters would show a rewrite that changes line ends or
    // cuts long lines. The entry comes last and has no line end of its own.
    const std::string lines = "@echo off\r\nset a=1\r\n" + std::string(700, 'x') + "\r\n";
    prefix.write("drive_c/autoexec.bat", lines + "C:\\recycled\\sirc32.exe");

    EXPECT_EQ(run({"/A", "/N"}), 0);

    // The file was written in lower case and is read back under that same name, so the tool finds
    // it whatever its case and keeps its name. AUTOEXEC.CAM holds the content from before the
    // change.
    EXPECT_EQ(prefix.read("drive_c/autoexec.bat"), lines);
    EXPECT_EQ(prefix.read("drive_c/AUTOEXEC.CAM"), lines + "C:\\recycled\\sirc32.exe");
    EXPECT_NE(log().find("\n  Trojan entry in AUTOEXEC.BAT has been deleted."), std::string::npos);
}

TEST_F(PurgovexTest, AutoexecWithoutTheEntryIsLeftAsItWas)
{
    // Both words of the entry are there, but not its path, so the words alone must not count as a
    // match.
    prefix.write("drive_c/AUTOEXEC.BAT", "REM RECYCLED SIRC\n");

    EXPECT_EQ(run({"/A", "/N"}), 0);

    EXPECT_EQ(prefix.read("drive_c/AUTOEXEC.BAT"), "REM RECYCLED SIRC\n");
    EXPECT_NE(log().find("\n  Trojan entry not found in AUTOEXEC.BAT."), std::string::npos);
}

// A folder that is not there is only reported; a path the scan refuses is a repair not done as asked.
TEST_F(PurgovexTest, AScanPathThatIsMissingOrLeavesTheDriveIsReported)
{
    std::filesystem::create_directory(prefix.base() / "elsewhere");
    std::filesystem::create_directory_symlink(prefix.base() / "elsewhere", prefix.driveC() / "link");
    const struct {
        const char* path;
        int exitCode;
        const char* line;
    } cases[] = {
        {"C:\\nowhere", 0, "Folder not found [C:\\nowhere]"},
        {"d:\\", Purgovex::kExitIncomplete, "Refused [d:\\]: the path leaves drive C:."},
        {"C:\\link", Purgovex::kExitIncomplete, "Refused [C:\\link]: the path leaves drive C:."},
    };
    for (const auto& c : cases) {
        // Each case starts without a log, so a line from the case before cannot satisfy the
        // search.
        std::filesystem::remove(logFile());

        EXPECT_EQ(run({c.path, "/A"}), c.exitCode) << c.path;

        // Heading, message and statistics are matched as one text, so nothing else may be logged
        // between them.
        EXPECT_NE(log().find(std::string("\n\nScan system for other copies of the trojan.\n   ") + c.line +
                             "\n\nStatistics:"),
                  std::string::npos)
            << log();
    }
}

// One machine has no folder behind it, and one set of signatures was never loaded. Both runs stop
// with kExitUsage, the code that bad options give too, so only the message tells them apart. The
// two runs share a console, which collects both messages.
TEST_F(PurgovexTest, MissingMachineOrSignaturesStopBeforeAnyRepair)
{
    const WinMachine none(prefix.base() / "none");
    const WormSignatures empty;
    ScriptedConsole console;

    EXPECT_EQ(Purgovex(none, signatures, console).run({"/A"}), Purgovex::kExitUsage);
    EXPECT_EQ(Purgovex(machine, empty, console).run({"/A"}), Purgovex::kExitUsage);

    EXPECT_NE(console.output().find("Error:  No drive C: found in the Wine prefix"), std::string::npos);
    EXPECT_NE(console.output().find("Error:  Unable to read the worm signatures."), std::string::npos);
}

}  // namespace
