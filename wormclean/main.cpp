/*
 * Wires signatures, Wine prefix and terminal into one Purgovex run, whose result is the process
 * exit code.
 */
#include <platform/winenv/winmachine.h>
#include <wormclean/purgovex.h>
#include <wormclean/terminalconsole.h>
#include <wormclean/wormsignatures.h>

#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::error_code error;
    // The error_code overload does not throw; on failure the path is empty, and so is its parent.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    WormSignatures signatures;
    signatures.load(WormSignatures::installedFile(program.parent_path()));

    const WinMachine machine(WinMachine::defaultPrefix());
    TerminalConsole console;
    Purgovex tool(machine, signatures, console);
    return tool.run(std::vector<std::string>(argv + 1, argv + argc));
}
