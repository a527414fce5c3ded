// Each folder in cases/ is a machine before the run and after it:
//   prefix/          the Wine prefix (text files, symbolic links kept as links)
//   outside/         files beside the prefix, which the run must leave alone (optional)
//   programs.txt     program images to add: "<size> <infected|clean|badreloc> <path below the prefix>"
//   hardlinks.txt    "<new name><TAB><existing file>", both below the prefix (optional)
//   processes.txt    processes running during the run (optional), "<kind><TAB><argv[0]>[<TAB><file>]":
//                    "wine" is the tests' stand-in for Wine's loader with the file below the prefix
//                    mapped; "decoy" a harmless program outside the prefix; both with WINEPREFIX set
//   args.txt         one argument a line;  stdin.txt  standard input (else /dev/null)
//   expected/        exit.txt, tree.txt (every entry with its size), console.txt and
//                    purgovex.LOG (date and time masked, the test's folder as <base>), prefix/ (text
//                    files as they must be), outside.txt (the tree of outside/), processes.txt
//                    ("running" or "ended", one a line)
// On a difference the actual results are left in $NV_BINARY_DIR/wormclean-actual/<case>/.
#include "childprocess.h"
#include "testprefix.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// NV_SOURCE_DIR goes before the path compiled in, so one test binary can be pointed at another
// source tree.
fs::path sourceDir()
{
    const char* dir = std::getenv("NV_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(NV_FALLBACK_SOURCE_DIR);
}

fs::path binaryDir()
{
    const char* dir = std::getenv("NV_BINARY_DIR");
    return dir ? fs::path(dir) : fs::path(NV_FALLBACK_BINARY_DIR);
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Blank lines are dropped, so a case cannot pass an empty argument through args.txt.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            result.push_back(line);
    return result;
}

// Replaces what differs from run to run, so that the text can be compared with a stored file. The
// stamp must match with its tabs, and a base of /tmp/t1 turns "/tmp/t1/prefix" into
// "<base>/prefix".
std::string masked(const std::string& text, const fs::path& base)
{
    static const std::regex stamp("System date:\t\\d\\d/\\d\\d/\\d\\d\t\tSystem time:\t\\d\\d:\\d\\d:\\d\\d");
    std::string result = std::regex_replace(text, stamp, "System date:\tMM/DD/YY\t\tSystem time:\tHH:MM:SS");
    const std::string folder = base.string();
    for (size_t at = result.find(folder); at != std::string::npos; at = result.find(folder, at))
        result.replace(at, folder.size(), "<base>");
    return result;
}

// An empty field between two tabs is kept, but a tab at the end adds none: "wine", tab, "a.exe",
// tab gives two fields.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        result.push_back(field);
    return result;
}

// One line an entry: "a/" for a folder, "a/b.txt 12" for a file of 12 bytes, "c -> a" for a link.
std::string tree(const fs::path& root)
{
    std::vector<std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(root).generic_string();
        // Links are tested first because is_directory() and file_size() follow them: a link to a
        // folder would be listed as a folder, and the size of a dangling one would throw.
        if (it->is_symlink())
            entries.push_back(name + " -> " + fs::read_symlink(it->path()).generic_string());
        else if (it->is_directory())
            entries.push_back(name + "/");
        else
            entries.push_back(name + " " + std::to_string(it->file_size()));
    }
    // The iterator promises no order, so the listing is sorted to be comparable.
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const auto& entry : entries)
        text += entry + "\n";
    return text;
}

// Runs the program to its end and returns its exit code, or -1 when it could not be started or a
// signal ended it. posix_spawn does not search PATH, so the first argument must be a path.
int runProgram(const std::vector<std::string>& arguments, const fs::path& folder, const fs::path& input,
               const fs::path& output, const std::vector<std::string>& environment)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions take place in this order in the child: both files are opened before the change
    // of folder, so relative names would count from the test's own folder. Standard error is not
    // redirected.
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // argv and envp need writable char pointers, so they point into these copies, which must stay
    // alive and unchanged until the spawn.
    std::vector<std::string> argumentCopies = arguments;
    std::vector<std::string> environmentCopies = environment;
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (auto& argument : argumentCopies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto& entry : environmentCopies)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Evaluated when the tests are registered, so a new folder in cases/ becomes a test without a
// change here. Sorting keeps the order of the tests stable.
std::vector<std::string> caseNames()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(sourceDir() / "tests" / "wormclean" / "cases"))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenFolder : public ::testing::TestWithParam<std::string> {};

// Builds the machine of one case, runs the built program on it once as a separate process, and
// compares what is left. The order of the setup matters: programs come before the hard links that
// may name them, and both before the processes that map them.
TEST_P(GoldenFolder, LeavesTheMachineAndLogAsExpected)
{
    const fs::path caseDir = sourceDir() / "tests" / "wormclean" / "cases" / GetParam();
    const fs::path expected = caseDir / "expected";
    TestPrefix machine;
    const auto copyOptions =
        fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks;
    // A folder already at drive_c would stand in the way when the case has a symbolic link there.
    if (fs::is_symlink(caseDir / "prefix" / "drive_c"))
        fs::remove(machine.driveC());
    fs::copy(caseDir / "prefix", machine.prefix(), copyOptions);
    const fs::path outside = machine.base() / "outside";
    if (fs::exists(caseDir / "outside"))
        fs::copy(caseDir / "outside", outside, copyOptions);
    WormSignatures signatures;
    ASSERT_TRUE(signatures.load(binaryDir() / "bin" / "purgovex.sig"));
    for (const std::string& line : lines(readText(caseDir / "programs.txt"))) {
        std::istringstream in(line);
        size_t size = 0;
        std::string kind;
        std::string path;
        in >> size >> kind >> std::ws;
        // std::ws has skipped the blank after the kind, so the rest of the line is the path,
        // spaces included: "4096 clean drive_c/My Files/a.exe" ends in "drive_c/My Files/a.exe".
        std::getline(in, path);
        // A kind that is neither "infected" nor "badreloc" counts as clean, a misspelt one too.
        const TestPrefix::Program program = kind == "infected"   ? TestPrefix::Program::Infected
                                            : kind == "badreloc" ? TestPrefix::Program::BadRelocation
                                                                 : TestPrefix::Program::Clean;
        machine.write(path, TestPrefix::program(size, program, signatures));
    }
    for (const std::string& line : lines(readText(caseDir / "hardlinks.txt"))) {
        const auto names = fields(line);
        ASSERT_EQ(names.size(), 2u) << line;
        fs::create_directories((machine.prefix() / names[0]).parent_path());
        // The existing file comes first in this call, the reverse of the order in hardlinks.txt.
        fs::create_hard_link(machine.prefix() / names[1], machine.prefix() / names[0]);
    }
    std::vector<std::unique_ptr<ChildProcess>> processes;
    for (const std::string& line : lines(readText(caseDir / "processes.txt"))) {
        const auto process = fields(line);
        ASSERT_GE(process.size(), 2u) << line;
        std::vector<std::string> environment{"WINEPREFIX=" + machine.prefix().string()};
        fs::path program = ChildProcess::wineLoader();
        if (process[0] == "decoy") {
            // The number of processes started so far gives each decoy a file of its own, so no
            // copy has to overwrite the image of a running one.
            program = machine.base() / "decoy" / std::to_string(processes.size());
            ChildProcess::copyProgram(program);
        }
        if (process.size() > 2)
            environment.push_back("NV_WINE_PROGRAM=" + (machine.prefix() / process[2]).string());
        processes.push_back(std::make_unique<ChildProcess>(program, process[1], environment));
        // Without this wait the run could begin before the loader has mapped its file.
        if (process.size() > 2) {
            ASSERT_TRUE(processes.back()->waitMapped(machine.prefix() / process[2])) << line;
        }
    }
    std::vector<std::string> arguments{(binaryDir() / "bin" / "purgovex").string()};
    for (const std::string& argument : lines(readText(caseDir / "args.txt")))
        arguments.push_back(argument);
    const fs::path input = fs::exists(caseDir / "stdin.txt") ? caseDir / "stdin.txt" : fs::path("/dev/null");

    // The environment is given in full and nothing is inherited, so the user, home and time zone
    // of the host do not reach the results. console.txt lies beside the prefix and thus stays out
    // of its tree.
    const int exitCode = runProgram(arguments, machine.base(), input, machine.base() / "console.txt",
                                    {"WINEPREFIX=" + machine.prefix().string(), "USER=ana",
                                     "HOME=" + machine.base().string(), "TZ=UTC", "PATH=/usr/bin:/bin"});

    const fs::path actual = binaryDir() / "wormclean-actual" / GetParam();
    std::error_code ignored;
    // Files left by an earlier failing run would pass for current ones; the error code keeps a
    // failed removal from throwing.
    fs::remove_all(actual, ignored);
    bool same = true;
    // EXPECT rather than ASSERT lets the test go on after a difference, so that one run shows and
    // saves all of them.
    auto compare = [&](const std::string& what, const std::string& want, const std::string& got) {
        EXPECT_EQ(want, got) << GetParam() << ": " << what;
        if (want != got) {
            same = false;
            writeText(actual / what, got);
        }
    };
    compare("exit.txt", readText(expected / "exit.txt"), std::to_string(exitCode) + "\n");
    compare("tree.txt", readText(expected / "tree.txt"), tree(machine.prefix()));
    compare("console.txt", readText(expected / "console.txt"),
            masked(readText(machine.base() / "console.txt"), machine.base()));
    compare("purgovex.LOG", readText(expected / "purgovex.LOG"),
            masked(readText(machine.base() / "purgovex.LOG"), machine.base()));
    if (fs::exists(outside))
        compare("outside.txt", readText(expected / "outside.txt"), tree(outside));
    std::string states;
    // Asked after the run but before the vector is destroyed, since its destructor kills whatever
    // still runs.
    for (const auto& process : processes)
        states += process->running() ? "running\n" : "ended\n";
    compare("processes.txt", readText(expected / "processes.txt"), states);
    // Only the files stored under expected/prefix are compared by content; the others are covered
    // by name and size through tree.txt.
    if (fs::exists(expected / "prefix")) {
        for (const auto& entry : fs::recursive_directory_iterator(expected / "prefix")) {
            if (!entry.is_regular_file())
                continue;
            const fs::path relative = fs::relative(entry.path(), expected / "prefix");
            compare(("prefix" / relative).string(), readText(entry.path()), readText(machine.prefix() / relative));
        }
    }
    if (!same)
        std::cerr << "actual results left in " << actual << "\n";
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenFolder, ::testing::ValuesIn(caseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest allows only letters, digits and underscores here:
                             // "no-drive" becomes "no_drive". Two folders that differ just in "-"
                             // and "_" would clash.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
