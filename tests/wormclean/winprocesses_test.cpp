#include "childprocess.h"
#include "testprefix.h"

#include <platform/winenv/winmachine.h>
#include <platform/winenv/winprocesses.h>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

using namespace std::chrono_literals;

class WinProcessesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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

TEST_F(WinProcessesTest, EndsOnlyTheProcessesOfTheProgramInsideTheRoot)
{
    ChildProcess mine(inside);
    ChildProcess other(outside);
    const WinProcesses processes(machine, 2s);

    EXPECT_EQ(processes.running("c:\\WINDOWS\\System32\\scam32.exe"), std::vector<pid_t>{mine.pid()});
    const WinEndResult result = processes.endRunning("C:\\windows\\system32\\SCAM32.EXE");

    EXPECT_TRUE(result.listed);
    EXPECT_EQ(result.matched, 1);
    EXPECT_EQ(result.ended, 1);
    EXPECT_EQ(mine.waitSignal(), SIGTERM);
    EXPECT_TRUE(other.running());
}

TEST_F(WinProcessesTest, KillsAfterTheGracePeriodAProcessThatIgnoresTermination)
{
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
    std::filesystem::create_hard_link(outside, prefix.driveC() / "LINKED.EXE");
    ChildProcess other(outside);
    const WinProcesses processes(machine, 2s);

    const WinEndResult result = processes.endRunning("C:\\LINKED.EXE");

    EXPECT_EQ(result.matched, 0);
    EXPECT_TRUE(other.running());
}

TEST_F(WinProcessesTest, MatchesAWineProcessByItsWindowsProgramPathInTheSamePrefix)
{
    const std::string argv0 = "C:\\windows\\system32\\SCAM32.EXE";
    ChildProcess wine(outside, argv0, {"WINEPREFIX=" + prefix.prefix().string()});
    ChildProcess otherPrefix(outside, argv0, {"WINEPREFIX=" + prefix.base().string()});
    const WinProcesses processes(machine, 2s);

    EXPECT_EQ(processes.running("C:\\Windows\\System32\\Scam32.exe"), std::vector<pid_t>{wine.pid()});
    EXPECT_TRUE(processes.running("C:\\windows\\system32\\missing.exe").empty());
    EXPECT_TRUE(processes.running("D:\\windows\\system32\\SCAM32.EXE").empty());
}

}  // namespace
