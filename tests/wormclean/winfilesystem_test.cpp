/*
 * Checks how Windows paths are mapped to files below drive_c and that no operation leaves that
 * folder. SetUp plants ordinary files, a secret beside drive_c and two symbolic links that lead
 * out to it. A table covers path lookup alone; the tests after it read, remove, replace and move
 * files and then look at the disk to see that refused calls changed nothing.
 */
#include "testprefix.h"

#include <platform/winenv/winfilesystem.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class WinFileSystemTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the file system object starts on an empty drive_c and
    // must look up names when asked.
    void SetUp() override
    {
        prefix.write("drive_c/Windows/System32/Notepad.EXE", "n");
        prefix.write("drive_c/data/file.txt", "f");
        prefix.write("outside.txt", "secret");
        // This link leads to the parent of drive_c, so a path through it could reach outside.txt
        // or come back into the drive.
        std::filesystem::create_directory_symlink(prefix.prefix(), prefix.driveC() / "link");
        std::filesystem::create_symlink(prefix.prefix() / "outside.txt", prefix.driveC() / "data" / "leaf.txt");
    }

    TestPrefix prefix;
    WinFileSystem files{prefix.driveC()};
};

struct ResolveCase {
    const char* path;
    WinPathStatus status;
    // Null means that the host path is not compared.
    const char* host;  // below drive_c, when found or missing
};

class WinFileSystemResolve : public WinFileSystemTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(WinFileSystemResolve, ResolvesUnderTheRootOnly)
{
    const ResolveCase& c = GetParam();

    const WinLocation location = files.locate(c.path);

    EXPECT_EQ(location.status, c.status) << c.path;
    if (c.host) {
        EXPECT_EQ(location.host, prefix.driveC() / c.host) << c.path;
    }
}

// Missing means that the folder exists and only the last name is absent; NoFolder means that a
// part before it is absent or is a file. A ".." above the root is refused, not cut off at the
// root: "data\..\.." goes down one level and up two. A path without a drive counts as C: only when
// it starts with a single backslash. The last case leaves through the link and returns to drive_c,
// and is still Outside because the link itself ends the lookup.
INSTANTIATE_TEST_SUITE_P(
    Paths, WinFileSystemResolve,
    ::testing::Values(
        ResolveCase{"C:\\WINDOWS\\system32\\notepad.exe", WinPathStatus::Found, "Windows/System32/Notepad.EXE"},
        ResolveCase{"c:/windows/SYSTEM32/NOTEPAD.EXE", WinPathStatus::Found, "Windows/System32/Notepad.EXE"},
        ResolveCase{"\\windows\\system32\\notepad.exe", WinPathStatus::Found, "Windows/System32/Notepad.EXE"},
        ResolveCase{"C:\\windows\\..\\WINDOWS\\.\\system32\\\\notepad.exe", WinPathStatus::Found,
                    "Windows/System32/Notepad.EXE"},
        ResolveCase{"C:\\", WinPathStatus::Found, nullptr},
        ResolveCase{"C:\\data\\missing.txt", WinPathStatus::Missing, "data/missing.txt"},
        ResolveCase{"C:\\nofolder\\x.txt", WinPathStatus::NoFolder, nullptr},
        ResolveCase{"C:\\data\\file.txt\\x", WinPathStatus::NoFolder, nullptr},
        ResolveCase{"C:\\..\\outside.txt", WinPathStatus::Outside, nullptr},
        ResolveCase{"C:\\data\\..\\..\\outside.txt", WinPathStatus::Outside, nullptr},
        ResolveCase{"D:\\data", WinPathStatus::Outside, nullptr},
        ResolveCase{"data\\file.txt", WinPathStatus::Outside, nullptr},
        ResolveCase{"\\\\server\\share\\x", WinPathStatus::Outside, nullptr},
        ResolveCase{"C:\\link\\outside.txt", WinPathStatus::Outside, nullptr},
        ResolveCase{"C:\\LINK\\drive_c", WinPathStatus::Outside, nullptr}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return "path" + std::to_string(info.index); });

TEST_F(WinFileSystemTest, ExactSpellingWinsOverAnotherCase)
{
    prefix.write("drive_c/data/FILE.TXT", "F");

    EXPECT_EQ(*files.readFile("C:\\data\\FILE.TXT"), "F");
    EXPECT_EQ(*files.readFile("C:\\data\\file.txt"), "f");
    // Neither name matches exactly, so either file may answer; the test leaves open which one.
    EXPECT_TRUE(files.readFile("C:\\data\\File.txt").has_value());
}

TEST_F(WinFileSystemTest, SymbolicLinksAreNeitherReadNorFollowedNorDeleted)
{
    EXPECT_FALSE(files.readFile("C:\\data\\leaf.txt").has_value());
    // The link is refused, not deleted, even though removing it would not touch its target.
    EXPECT_EQ(files.removeFile("C:\\data\\leaf.txt"), WinFileResult::Refused);
    EXPECT_EQ(files.replaceFile("C:\\data\\leaf.txt", "x"), WinFileResult::Refused);
    EXPECT_EQ(files.removeFile("C:\\link\\outside.txt"), WinFileResult::Refused);

    // exists() looks at the link itself and read() at the real file, so together they show both
    // are intact.
    EXPECT_TRUE(prefix.exists("drive_c/data/leaf.txt"));
    EXPECT_EQ(prefix.read("outside.txt"), "secret");
}

TEST_F(WinFileSystemTest, RemoveReportsMissingFilesAndFolders)
{
    EXPECT_EQ(files.removeFile("C:\\DATA\\FILE.TXT"), WinFileResult::Done);
    EXPECT_EQ(files.removeFile("C:\\data\\file.txt"), WinFileResult::Missing);
    // A folder is there but is not a file to remove, hence Failed and not Missing.
    EXPECT_EQ(files.removeFile("C:\\data"), WinFileResult::Failed);
    // A path outside the drive is refused before the question arises whether the file exists.
    EXPECT_EQ(files.removeFile("D:\\data\\file.txt"), WinFileResult::Refused);
    EXPECT_FALSE(prefix.exists("drive_c/data/file.txt"));
}

TEST_F(WinFileSystemTest, ReplaceKeepsPermissionsAndLeavesNoTemporaryFile)
{
    ::chmod((prefix.driveC() / "data" / "file.txt").c_str(), 0640);

    // The different case must reach the existing file.txt; a second file beside it would raise the
    // count below.
    ASSERT_EQ(files.replaceFile("c:\\Data\\File.TXT", "new content"), WinFileResult::Done);
    ASSERT_EQ(files.replaceFile("c:\\data\\created.txt", "created"), WinFileResult::Done);

    struct stat info;
    ASSERT_EQ(::stat((prefix.driveC() / "data" / "file.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(prefix.read("drive_c/data/file.txt"), "new content");
    EXPECT_EQ(prefix.read("drive_c/data/created.txt"), "created");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(prefix.driveC() / "data"))
        ++entries;
    // file.txt, created.txt and the link leaf.txt. A temporary file left over from either
    // replacement would make it four.
    EXPECT_EQ(entries, 3u);
}

TEST_F(WinFileSystemTest, MoveNeverReplacesAnExistingFile)
{
    prefix.write("drive_c/data/other.txt", "o");

    // The target differs from file.txt only in case, so to Windows programs it is the same name.
    // The source has to survive this failure, as the next line moves it.
    EXPECT_EQ(files.moveFile("C:\\data\\other.txt", "C:\\data\\FILE.txt"), WinFileResult::Failed);
    EXPECT_EQ(files.moveFile("C:\\data\\other.txt", "C:\\data\\renamed.txt"), WinFileResult::Done);
    EXPECT_EQ(files.moveFile("C:\\data\\gone.txt", "C:\\data\\x.txt"), WinFileResult::Missing);

    EXPECT_EQ(prefix.read("drive_c/data/file.txt"), "f");
    EXPECT_EQ(prefix.read("drive_c/data/renamed.txt"), "o");
}

}  // namespace
