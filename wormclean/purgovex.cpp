/*
 * Cleans a Wine prefix of a worm: banner, command line, checks, log, then the repair steps and the
 * file scan. run() drives all of it in a fixed order. The steps share m_settings, filled from the
 * arguments, and m_incomplete, which a step sets when it could not finish something and which
 * decides the exit code. File, registry and process work goes through m_machine and m_processes,
 * so the paths here are Windows paths. A failed repair is reported through m_log and does not stop
 * the steps after it.
 */
#include "purgovex.h"

#include <platform/winenv/winmachine.h>
#include <wormclean/console.h>
#include <wormclean/purgovextexts.h>
#include <wormclean/uppercopy.h>
#include <wormclean/wormsignatures.h>

#include <array>

namespace {

const char kAutoexec[] = "C:\\AUTOEXEC.BAT";
const char kAutoexecBackup[] = "C:\\AUTOEXEC.CAM";
const char kSircamSys[] = "C:\\RECYCLED\\SIRCAM.SYS";
const char kRunServices[] = "Software\\Microsoft\\Windows\\CurrentVersion\\RunServices";

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

const char* yesNo(bool value) { return value ? "Yes." : "No."; }

// A path built from a folder, or empty when the folder is unknown or the path too long.
std::string buildPath(const std::string& folder, std::string_view rest)
{
    // Callers skip an empty result, so an unknown folder never turns into a path such as
    // "\SCAM32.EXE" on its own.
    if (folder.empty())
        return std::string();
    std::string path = folder + std::string(rest);
    return path.size() > TrojanScan::kMaxPath ? std::string() : path;
}

}  // namespace

// Members are initialised in the order the class declares them: m_options has to precede m_log and
// m_processes, which read it, and m_settings and m_log have to precede m_scan, which is given
// both.
Purgovex::Purgovex(const WinMachine& machine, const WormSignatures& signatures, Console& console, Options options)
    : m_machine(machine),
      m_signatures(signatures),
      m_console(console),
      m_options(std::move(options)),
      m_log(console, m_options.clock),
      m_scan(machine.files(), signatures, m_log, console, m_settings),
      m_processes(machine, m_options.grace)
{}

Purgovex::Purgovex(const WinMachine& machine, const WormSignatures& signatures, Console& console)
    : Purgovex(machine, signatures, console, Options())
{}

void Purgovex::ShowBanner()
{
    m_console.write(PurgovexTexts::startBanner());
    m_console.write(" \n Press any key to continue....");
    m_console.waitKey();
    m_console.write("\n\n\n\n");
}

void Purgovex::ShowUsage()
{
    m_console.write(PurgovexTexts::shortBanner());
    m_console.write(PurgovexTexts::usage());
    m_console.awaitKey();
    m_console.write("\n\n\n\n");
}

int Purgovex::run(const std::vector<std::string>& arguments)
{
    ShowBanner();

    bool havePath = false;
    for (const std::string& argument : arguments) {
        if (!argument.empty() && argument[0] == '/') {
            // Only the character after the slash counts, in either case, so "/a" and "/Autodelete"
            // are the same option. A lone "/" becomes '\0' and ends up as an unknown option.
            switch (argument.size() > 1 ? upper(argument[1]) : '\0') {
                case '?':
                    ShowUsage();
                    return kExitOk;
                case 'A':
                    m_settings.autodelete = true;
                    break;
                case 'N':
                    m_settings.scanFiles = false;
                    break;
                case 'S':
                    m_settings.recurse = false;
                    break;
                default:
                    // The log is not open yet, so this reaches the console only.
                    m_log.LogPrint("\n\nUnknown option:  " + argument);
                    return kExitUsage;
            }
        } else if (!havePath) {
            if (argument.size() > TrojanScan::kMaxPath) {
                m_console.write("\n\nPath too long:  " + argument);
                return kExitUsage;
            }
            m_settings.scanPath = argument;
            havePath = true;
        } else {
            // A second path is reported and ignored; the run goes on with the first one.
            m_console.write("\nIllegal parameter:  " + argument);
        }
    }
    // Only a call without any argument asks for confirmation. A single option such as "/S" is
    // enough to start the repairs directly.
    m_settings.interactive = arguments.empty();
    if (m_settings.interactive)
        ShowUsage();

    // Tested ahead of valid() so that a linked drive gets its own message; both cases stop before
    // the log is created.
    if (m_machine.files().rootIsLink()) {
        m_console.write("\n\nError:  Drive C: of the Wine prefix " + m_machine.prefix().string() +
                        " is a symbolic link (drive_c).\n        Nothing was changed; drive_c must be a"
                        " real folder inside the prefix.\n");
        return kExitUsage;
    }
    if (!m_machine.valid()) {
        m_console.write("\n\nError:  No drive C: found in the Wine prefix " + m_machine.prefix().string() + ".\n");
        return kExitUsage;
    }
    if (!m_signatures.loaded()) {
        m_console.write("\n\nError:  Unable to read the worm signatures.\n");
        return kExitUsage;
    }

    // A missing log is not fatal: after a key press the run continues and LogPrint writes to the
    // console alone.
    if (m_log.OpenLog(m_options.logFile) != 0) {
        m_console.write("\n\nError:  Unable to create log file.");
        m_console.waitKey();
    }

    m_log.LogPrint("\n\nSettings:");
    m_log.LogPrint(std::string("\n    Autodelete detected trojans:  ") + yesNo(m_settings.autodelete));
    m_log.LogPrint(std::string("\n    Scan subdirectories:          ") + yesNo(m_settings.recurse));
    m_log.LogPrint(std::string("\n    Scan files:                   ") + yesNo(m_settings.scanFiles));
    m_log.LogPrint("\n    Path to be scanned:           " + m_settings.scanPath);

    if (m_settings.interactive) {
        askToContinue();
        // No repair has run at this point, so the log is closed without its End line.
        if (m_declined) {
            m_log.abandon();
            return kExitDeclined;
        }
    }

    m_log.LogPrint("\n\nStart system clean.");
    // Running copies are ended before the later steps and the scan deal with files, and the scan
    // comes last because it can be switched off without affecting the repairs.
    repairAutoexec();
    endRunningCopies();
    restoreRundll32();
    deleteOtherDroppedFiles();
    fixRegistry();
    if (m_settings.scanFiles)
        scanSystem();

    m_log.CloseLog();
    // Failures come from two places: the steps here record theirs in m_incomplete, the scan keeps
    // its own flag for failed deletions.
    return m_incomplete || m_scan.deleteFailed() ? kExitIncomplete : kExitOk;
}

void Purgovex::askToContinue()
{
    // the key that left the usage screen is the first answer read
    m_declined = !m_console.askYesNo("\n      Continue (Y/N)?");
}

void Purgovex::reportRefused(std::string_view path)
{
    m_log.LogPrint("\n   Refused [" + std::string(path) + "]: the path leaves drive C:.");
    m_incomplete = true;
}

void Purgovex::repairAutoexec()
{
    m_log.LogPrint("\n\nProcessing AUTOEXEC.BAT");
    const WinFileSystem& files = m_machine.files();

    const WinLocation location = files.locate(kAutoexec);
    const auto content = files.readFile(kAutoexec);
    if (location.isLink())
        reportRefused(kAutoexec);
    // The backup must be written before anything is changed; if reading or copying fails,
    // AUTOEXEC.BAT stays as it is. The copy is made before the search, so it exists even when no
    // entry is found.
    if (!content || files.replaceFile(kAutoexecBackup, *content) != WinFileResult::Done) {
        // A file that does not exist leaves nothing to repair, so only an existing one makes the
        // run incomplete.
        if (location.status == WinPathStatus::Found)
            m_incomplete = true;
        m_log.LogPrint("\n  Unable to modify AUTOEXEC.BAT");
        return;
    }

    // whole lines, each with its own line end
    std::string kept;
    bool found = false;
    size_t start = 0;
    while (start < content->size()) {
        // For "A\r\nB" the first pass finds '\n' at 2 and takes [0, 3), the second finds none and
        // takes [3, 4). A last line without a line end is therefore kept as it was, and empty
        // content skips the loop.
        size_t end = content->find('\n', start);
        end = end == std::string::npos ? content->size() : end + 1;
        const std::string_view line = std::string_view(*content).substr(start, end - start);
        // Comparing an uppercase copy makes the match ignore case, while the kept lines retain
        // their original spelling. A matching line is dropped whole, with anything else on it.
        if (UpperCopy(line).find("RECYCLED\\SIRC") != std::string::npos)
            found = true;
        else
            kept += line;
        start = end;
    }

    // Without a match the file is not rewritten at all.
    if (found && files.replaceFile(kAutoexec, kept) != WinFileResult::Done) {
        m_incomplete = true;
        m_log.LogPrint("\n  Unable to open C:\\AUTOEXEC.BAT.");
        return;
    }
    m_log.LogPrint(found ? "\n  Trojan entry in AUTOEXEC.BAT has been deleted."
                         : "\n  Trojan entry not found in AUTOEXEC.BAT.");
}

int Purgovex::KillProcessByPath(std::string_view path)
{
    // Several processes can run from one path. With 3 matched and 2 ended the result is still
    // kKilled, but the run counts as incomplete; with none matched it is kNotKilled and nothing is
    // recorded.
    const WinEndResult result = m_processes.endRunning(path);
    if (!result.listed)
        return kNoProcessList;
    if (result.ended < result.matched)
        m_incomplete = true;
    return result.ended > 0 ? kKilled : kNotKilled;
}

void Purgovex::endRunningCopies()
{
    m_log.LogPrint("\n\nKilling trojan program.");
    const std::string startup = m_machine.startupFolder();
    // tempPath() is joined without a backslash and so has to end in one, unlike the other folders.
    // An empty entry marks a folder that is unknown or a path that is too long.
    const std::array<std::string, 5> paths{
        std::string("C:\\RECYCLED\\SIRC32.EXE"),
        buildPath(m_machine.systemDirectory(), "\\SCAM32.EXE"),
        buildPath(m_machine.tempPath(), "SIRC32.EXE"),
        buildPath(m_machine.windowsDirectory(), "\\SCMX32.EXE"),
        buildPath(startup, "\\Microsoft Internet Office.exe"),
    };

    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        switch (KillProcessByPath(path)) {
            case kKilled:
                m_log.LogPrint("\n   Killed [" + path + "]");
                break;
            // Without a process list the file below is still looked up and deleted.
            case kNoProcessList:
                m_log.LogPrint("\n   Needed DLL to kill the process not found.");
                break;
            default:
                break;
        }

        // Located before the removal because the link count can no longer be read from the path
        // afterwards. Links are reported, not deleted, and a missing file passes silently.
        const WinLocation location = m_machine.files().locate(path);
        if (location.status == WinPathStatus::Outside || location.isLink()) {
            reportRefused(path);
        } else if (location.isFile()) {
            if (m_machine.files().removeFile(path) == WinFileResult::Done) {
                m_log.LogPrint("\n   Deleted [" + path + "]");
                m_log.LogPrint(PurgovexTexts::otherLinks(location.info.st_nlink));
            } else {
                m_incomplete = true;
                m_log.LogPrint("\n   Unable to delete [" + path + "]");
            }
        }
    }
}

void Purgovex::restoreRundll32()
{
    const std::string windows = m_machine.windowsDirectory();
    const std::string path = buildPath(windows, "\\RUNDLL32.EXE");
    const std::string backup = buildPath(windows, "\\RUN32.EXE");
    if (path.empty() || backup.empty())
        return;
    // The return value is not needed: processes that could not be ended are already recorded in
    // m_incomplete.
    KillProcessByPath(path);

    const WinLocation location = m_machine.files().locate(path);
    if (location.status == WinPathStatus::Outside) {
        reportRefused(path);
        return;
    }
    // Unlike the fixed worm paths above, this name belongs to a Windows program, so the file goes
    // only when the check calls it infected.
    if (m_scan.CheckTrojanFile(path) != TrojanScan::kInfected)
        return;
    if (m_machine.files().removeFile(path) == WinFileResult::Done) {
        m_log.LogPrint("\n   Deleted [" + path + "]");
        m_log.LogPrint(PurgovexTexts::otherLinks(location.info.st_nlink));
        // RUN32.EXE takes the place of the deleted file, so it is moved only once that name is
        // free. If the move fails there is no RUNDLL32.EXE left, hence the advice to restore it.
        if (m_machine.files().moveFile(backup, path) != WinFileResult::Done) {
            m_incomplete = true;
            m_log.LogPrint("\n  Please restore RUNDLL32.EXE from the Windows Setup Disks.");
        }
    } else {
        m_incomplete = true;
        m_log.LogPrint("\n   Unable to delete [" + path + "].  ");
        m_log.LogPrint("\n   Please delete this file manually and rename RUN32.EXE into RUNDLL32.EXE");
    }
}

void Purgovex::deleteOtherDroppedFiles()
{
    m_log.LogPrint("\n\nDeleting other dropped files.");
    // Read before the removal and used only in the Done case.
    const nlink_t links = m_machine.files().locate(kSircamSys).info.st_nlink;
    switch (m_machine.files().removeFile(kSircamSys)) {
        case WinFileResult::Done:
            m_log.LogPrint("\n  Deleted:  C:\\RECYCLED\\SIRCAM.SYS");
            m_log.LogPrint(PurgovexTexts::otherLinks(links));
            break;
        case WinFileResult::Missing:
            m_log.LogPrint("\n  Dropped files not found.");
            break;
        case WinFileResult::Refused:
            reportRefused(kSircamSys);
            break;
        case WinFileResult::Failed:
            m_incomplete = true;
            m_log.LogPrint("\n  Unable to delete [C:\\RECYCLED\\SIRCAM.SYS]");
            break;
    }
}

void Purgovex::fixRegistry()
{
    const WinRegistry& registry = m_machine.registry();
    // Every result but Ok prints the failure text, yet only RegResult::Failed makes the run
    // incomplete.
    auto outcome = [this](RegResult result, const char* ok, const char* failed) {
        if (result == RegResult::Failed)
            m_incomplete = true;
        m_log.LogPrint(result == RegResult::Ok ? ok : failed);
    };

    m_log.LogPrint("\n\nFixing trojan registry entries.");

    m_log.LogPrint("\n  Removing:\n\t\t[HKLM\\Software\\SirCam]  ");
    outcome(registry.deleteKey(RegRoot::LocalMachine, "Software\\SirCam"), "OK.", "Failed.");

    m_log.LogPrint(
        "\n  Removing:\n\t\t[HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\RunServices, "
        "Driver32]  ");
    // If the key is absent, the heading above stays without a result and the exit code is
    // unaffected.
    if (registry.keyExists(RegRoot::LocalMachine, kRunServices))
        outcome(registry.deleteValue(RegRoot::LocalMachine, kRunServices, "Driver32"), " OK.", " Failed.");

    m_log.LogPrint("\n  Resetting:\n\t\t[HKCR\\exefile\\shell\\open\\command]  ");
    // Written without looking at the current value. "%1" stands for the opened program and %* for
    // its arguments, so .exe files start directly again instead of through another program.
    outcome(registry.setString(RegRoot::ClassesRoot, "exefile\\shell\\open\\command", "", "\"%1\" %*"), "OK.",
            "Failed.");
}

void Purgovex::scanSystem()
{
    m_log.LogPrint("\n\nScan system for other copies of the trojan.");
    const WinLocation location = m_machine.files().locate(m_settings.scanPath);
    // A refused path makes the run incomplete, while a folder that is not found is only logged.
    // The statistics are printed in all three cases.
    if (location.status == WinPathStatus::Outside || location.isLink())
        reportRefused(m_settings.scanPath);
    else if (!location.isFolder())
        m_log.LogPrint("\n   Folder not found [" + m_settings.scanPath + "]");
    else
        m_scan.ScanFolder(m_settings.scanPath);
    m_scan.PrintStatistics();
}
