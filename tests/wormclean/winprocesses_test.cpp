/*
 * Checks which processes WinProcesses takes for a run of a given Windows program file, and how it
 * ends them. Real child processes start from copies, hard links or Wine's loader around a test
 * prefix; the file is then looked up by its Windows path, and the signal that ended a child, or
 * its still running, gives the verdict. Children start before the query is made, and one that maps
 * the program file must have done so first. The last test needs no child: it points WinProcesses
 * at a handmade process folder.
 */
#include "childprocess.h"
#include "testprefix.h"

#include <platform/winenv/winmachine.h>
#include <platform/winenv/winprocesses.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>

namespace {

using namespace std::chrono_literals;

class WinProcessesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both paths end in the same file name, so a match by name alone would also reach the copy
        // outside.
        inside = prefix.driveC() / "windows" / "system32" / "SCAM32.EXE";
        outside = prefix.base() / "elsewhere" / "SCAM32.EXE";
        ChildProcess::copyProgram(inside);
        ChildProcess::copyProgram(outside);
    }

    TestPrefix prefix;
    WinMachine machine{prefix.prefix()};
    std::filesystem::path inside;
    std::filesystem::path outside;
};

TEST_F(WinProcessesTest, EndsOnlyTheProcessesOfThatVeryFileInsideTheRoot)
{
    // A program of the same name in another folder of drive C is not the one named.
    const std::filesystem::path sameName = prefix.driveC() / "Juegos" / "SCAM32.EXE";
    ChildProcess::copyProgram(sameName);
    ChildProcess mine(inside);
    ChildProcess other(outside);
    ChildProcess namesake(sameName);
    const WinProcesses processes(machine, 2s);

    // Letter case differs from the file on disk, as Windows paths allow. Comparing the whole list
    // also proves that neither of the other two processes is in it.
    EXPECT_EQ(processes.running("c:\\WINDOWS\\System32\\scam32.exe"), std::vector<pid_t>{mine.pid()});
    const WinEndResult result = processes.endRunning("C:\\windows\\system32\\SCAM32.EXE");

    EXPECT_TRUE(result.listed);
    EXPECT_EQ(result.matched, 1);
    EXPECT_EQ(result.ended, 1);
    EXPECT_EQ(mine.waitSignal(), SIGTERM);
    EXPECT_TRUE(other.running());
    EXPECT_TRUE(namesake.running());
}

TEST_F(WinProcessesTest, KillsAfterTheGracePeriodAProcessThatIgnoresTermination)
{
    // Only this child gets the fourth argument, and only it has to be killed; the second ends at
    // the first signal. Both count as ended.
    ChildProcess first(inside, {}, {}, true);
    ChildProcess second(inside);
    const WinProcesses processes(machine, 50ms);

    const WinEndResult result = processes.endRunning("C:\\windows\\system32\\SCAM32.EXE");

    EXPECT_EQ(result.matched, 2);
    EXPECT_EQ(result.ended, 2);
    EXPECT_EQ(first.waitSignal(), SIGKILL);
    EXPECT_EQ(second.waitSignal(), SIGTERM);
}

TEST_F(WinProcessesTest, AHardLinkInsideTheRootDoesNotReachTheProgramOutside)
{
    // Both names now share one inode, so comparing device and inode would take the outside process
    // for a run of LINKED.EXE; zero matches shows that the path counts.
    std::filesystem::create_hard_link(outside, prefix.driveC() / "LINKED.EXE");
    ChildProcess other(outside);
    const WinProcesses processes(machine, 2s);

    const WinEndResult result = processes.endRunning("C:\\LINKED.EXE");

    EXPECT_EQ(result.matched, 0);
    EXPECT_TRUE(other.running());
}

TEST_F(WinProcessesTest, AWineProcessRunsOnlyTheFileItsPathResolvesTo)
{
    ChildProcess wine(ChildProcess::wineLoader(), "C:\\windows\\system32\\SCAM32.EXE",
                      {"WINEPREFIX=" + prefix.prefix().string(), "NV_WINE_PROGRAM=" + inside.string()});
    // Without this wait the query could come before the child has mapped the file, and the result
    // would depend on timing.
    ASSERT_TRUE(wine.waitMapped(inside));
    const WinProcesses processes(machine, 2s);

    EXPECT_EQ(processes.running("C:\\Windows\\System32\\Scam32.exe"), std::vector<pid_t>{wine.pid()});
    EXPECT_TRUE(processes.running("C:\\windows\\system32\\missing.exe").empty());
    EXPECT_TRUE(processes.running("D:\\windows\\system32\\SCAM32.EXE").empty());
}

// Processes that name the program file in their arguments: only Wine's loader of the same
// prefix with the file below the root mapped runs it.
struct NamedProcessCase {
    const char* name;
    const char* program;  // "wine": Wine's loader; "mapper": the same program under another
                          // name; "sleeper": a harmless program; the last two outside the prefix
    bool samePrefix;      // its environment names the prefix
    const char* mapped;   // "inside", "outside" (a hard link of the same file) or nothing
    bool runs;
};

class WinProcessesNamed : public WinProcessesTest, public ::testing::WithParamInterface<NamedProcessCase> {};

TEST_P(WinProcessesNamed, OnlyWineRunningTheFileBelowTheRootRunsIt)
{
    const NamedProcessCase& c = GetParam();
    // The copy has to go first, since create_hard_link fails on an existing name. Afterwards
    // inside and outside are one file under two paths, which leaves only the path to tell them
    // apart.
    std::filesystem::remove(outside);
    std::filesystem::create_hard_link(inside, outside);
    std::vector<std::string> environment{"WINEPREFIX=" + (c.samePrefix ? prefix.prefix() : prefix.base()).string()};
    const std::string mapped = !c.mapped ? "" : std::string(c.mapped) == "inside" ? inside.string() : outside.string();
    if (!mapped.empty())
        environment.push_back("NV_WINE_PROGRAM=" + mapped);
    const std::string kind = c.program;
    std::filesystem::path program = ChildProcess::wineLoader();
    if (kind != "wine") {
        program = prefix.base() / kind;
        // The loader's own bytes under the name mapper: it behaves the same, but its executable is
        // not Wine's loader file.
        if (kind == "mapper")
            std::filesystem::copy_file(ChildProcess::wineLoader(), program);
        else
            ChildProcess::copyProgram(program);
    }
    ChildProcess child(program, "C:\\windows\\system32\\SCAM32.EXE", environment);
    if (!mapped.empty()) {
        ASSERT_TRUE(child.waitMapped(mapped));
    }
    const WinProcesses processes(machine, 2s);

    const WinEndResult result = processes.endRunning("C:\\Windows\\System32\\Scam32.exe");

    EXPECT_EQ(result.matched, c.runs ? 1 : 0);
    EXPECT_EQ(child.running(), !c.runs);
}

// Only the first row may match. Four of the others change one thing in it: the program, the
// prefix, or what is mapped (nothing, or the link outside); the sleeper changes both program and
// mapping.
INSTANTIATE_TEST_SUITE_P(Cases, WinProcessesNamed,
                         ::testing::Values(NamedProcessCase{"WineRunningTheFile", "wine", true, "inside", true},
                                           NamedProcessCase{"DecoyNamingTheFile", "sleeper", true, nullptr, false},
                                           NamedProcessCase{"DecoyMappingTheFile", "mapper", true, "inside", false},
                                           NamedProcessCase{"WineOfAnotherPrefix", "wine", false, "inside", false},
                                           NamedProcessCase{"WineNotMappingTheFile", "wine", true, nullptr, false},
                                           NamedProcessCase{"WineMappingALinkOutside", "wine", true, "outside", false}),
                         [](const ::testing::TestParamInfo<NamedProcessCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// A process that ends while its files are read: reading them fails (here: they are folders).
TEST_F(WinProcessesTest, AProcessWhoseFilesCannotBeReadIsNotCountedAndNothingThrows)
{
    const std::filesystem::path proc = prefix.base() / "proc";
    const std::filesystem::path entry = proc / "4242";
    // Reading a folder as a file fails for every user, root included, which removing read
    // permission would not ensure.
    std::filesystem::create_directories(entry / "environ");
    std::filesystem::create_directories(entry / "maps");
    std::ofstream(prefix.base() / "wine").put('\0');
    std::filesystem::create_symlink(prefix.base() / "wine", entry / "exe");
    {
        // Each argument ends in a zero byte, as in Linux's /proc. The block closes the stream, so
        // the text is in the file before it is read.
        std::ofstream cmdline(entry / "cmdline", std::ios::binary);
        cmdline << "wine" << '\0' << "C:\\windows\\system32\\SCAM32.EXE" << '\0';
    }
    const WinProcesses processes(machine, 2s, proc);

    EXPECT_TRUE(processes.running("C:\\windows\\system32\\SCAM32.EXE").empty());
}
