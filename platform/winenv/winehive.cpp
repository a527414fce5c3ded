/*
 * Loads a Wine registry file as raw lines grouped by section, answers and edits by key and value
 * name, and writes the result back. Names are decoded only to compare them; the stored lines stay
 * as read, so text() gives back untouched parts byte for byte. Edits change memory alone until
 * write, which needs an earlier successful read because it compares the file on disk with the
 * details noted then. Value lookups go through findSection and findValue, and the line range
 * findValue reports is what the editing methods erase or replace.
 */
#include "winehive.h"

#include <platform/winenv/uniquefd.h>
#include <platform/winenv/winfilesystem.h>

#include <fcntl.h>
#include <strings.h>

#include <cctype>
#include <cstdio>

namespace {

// Used on views for recognising a line; the stored line keeps its carriage return and trailing
// blanks.
std::string_view trimEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

// Code points come from at most four hex digits, so three bytes are enough. For 0xE9, the two-byte
// branch gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes an escaped text from pos up to the unescaped terminator; pos ends on the terminator.
std::optional<std::string> unescape(std::string_view text, size_t& pos, char terminator)
{
    std::string out;
    while (pos < text.size() && text[pos] != terminator) {
        char c = text[pos++];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash with nothing after it makes the whole text malformed.
        if (pos >= text.size())
            return std::nullopt;
        c = text[pos++];
        switch (c) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '0':
                out += '\0';
                break;
            case 'x': {
                unsigned code = 0;
                int digits = 0;
                // Takes up to four hex digits and stops early at the first character that is not
                // one. Setting bit 0x20 lower-cases a letter, so 'F' and 'f' both give 15.
                while (digits < 4 && pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos]))) {
                    const char h = text[pos];
                    code = code * 16 + static_cast<unsigned>(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
                    ++pos;
                    ++digits;
                }
                appendUtf8(out, code);
                break;
            }
            default:
                out += c;
                break;
        }
    }
    // The text ran out before the terminator, so what was decoded is not returned.
    if (pos >= text.size())
        return std::nullopt;
    return out;
}

// A header such as [Software\\Wine] 1700000000 gives the key Software\Wine with a single
// backslash; the stamp after the bracket is not looked at.
std::optional<std::string> sectionKey(std::string_view line)
{
    if (line.empty() || line[0] != '[')
        return std::nullopt;
    size_t pos = 1;
    return unescape(line, pos, ']');
}

// Name of a value line ("" for the default value) and the position after '='.
std::optional<std::string> valueName(std::string_view line, size_t& after)
{
    if (line.size() >= 2 && line[0] == '@' && line[1] == '=') {
        after = 2;
        return std::string();
    }
    if (line.empty() || line[0] != '"')
        return std::nullopt;
    size_t pos = 1;
    auto name = unescape(line, pos, '"');
    // The '=' must follow the closing quote directly. In "Path"="x" the quote closes at 5 and '='
    // is at 6, so `after` becomes 7.
    if (!name || pos + 1 >= line.size() || line[pos + 1] != '=')
        return std::nullopt;
    after = pos + 2;
    return name;
}

// True when key lies below parent.
bool keyUnder(std::string_view key, std::string_view parent)
{
    // Requiring the backslash at the parent's length keeps SoftwareX from counting as a subkey of
    // Software; the parent itself is not below itself either.
    return key.size() > parent.size() && key[parent.size()] == '\\' && sameText(key.substr(0, parent.size()), parent);
}

// Device and inode reveal a file that was replaced, size and modification time one that was
// rewritten in place.
bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

bool WineHive::read(const std::filesystem::path& file)
{
    // Cleared first, so that after a failed read write() has no file and refuses.
    m_file.clear();
    // O_NONBLOCK keeps the open from waiting on a named pipe. The type is then checked on the open
    // descriptor, not on the path, so it applies to the very file that is read.
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid() || ::fstat(fd.get(), &m_readInfo) != 0 || !S_ISREG(m_readInfo.st_mode))
        return false;
    const auto text = WinFileSystem::readAll(fd.get());
    if (!text || !parse(*text))
        return false;
    m_file = file;
    return true;
}

bool WineHive::parse(std::string_view text)
{
    m_preamble.clear();
    m_sections.clear();
    // The final newline is remembered and cut off, since splitting would otherwise yield an extra
    // empty line; text() puts it back.
    m_finalNewline = text.empty() || text.back() == '\n';
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    // By now the old contents are gone, so a text without this header leaves the hive empty.
    if (text.rfind("WINE REGISTRY Version 2", 0) != 0)
        return false;

    size_t start = 0;
    // The comparison includes the size so that an empty last line is kept; after the last line,
    // start is one past the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string line(text.substr(start, end - start));
        // Lines before the first header form the preamble. Every other line, blank or comment,
        // belongs to the header above it, so the blank line that separates two sections is the
        // last line of the first.
        if (const auto key = sectionKey(trimEnd(line)))
            m_sections.push_back(Section{*key, {line}});
        else if (m_sections.empty())
            m_preamble.push_back(line);
        else
            m_sections.back().lines.push_back(line);
        start = end + 1;
    }
    return true;
}

std::string WineHive::text() const
{
    std::string out;
    bool first = true;
    auto add = [&](const std::string& line) {
        if (!first)
            out += '\n';
        out += line;
        first = false;
    };
    for (const auto& line : m_preamble)
        add(line);
    for (const auto& section : m_sections)
        for (const auto& line : section.lines)
            add(line);
    if (m_finalNewline)
        out += '\n';
    return out;
}

bool WineHive::write() const
{
    if (m_file.empty())
        return false;
    // A bare file name has an empty parent path, which could not be opened; the current folder
    // stands for it.
    const std::filesystem::path folder = m_file.has_parent_path() ? m_file.parent_path() : std::filesystem::path(".");
    UniqueFd folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat now;
    // The check and the replacement both go through the same folder descriptor, so renaming the
    // folder in between cannot make them refer to different places.
    if (!folderFd.valid() || ::fstatat(folderFd.get(), m_file.filename().c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(now, m_readInfo))
        return false;
    // The mask drops the file type and passes on the permission bits the file had when read.
    return WinFileSystem::writeAtomically(folderFd.get(), m_file.filename().string(), text(),
                                          m_readInfo.st_mode & 07777);
}

WineHive::Section* WineHive::findSection(std::string_view key)
{
    for (auto& section : m_sections)
        if (sameText(section.key, key))
            return &section;
    return nullptr;
}

const WineHive::Section* WineHive::findSection(std::string_view key) const
{
    // The other overload changes nothing, so both can share one search; the result is const again
    // for the caller.
    return const_cast<WineHive*>(this)->findSection(key);
}

std::optional<WineHive::ValueLine> WineHive::findValue(const Section& section, std::string_view name)
{
    for (size_t i = 1; i < section.lines.size(); ++i) {
        size_t after = 0;
        const std::string_view line = trimEnd(section.lines[i]);
        const auto lineName = valueName(line, after);
        if (!lineName)
            continue;
        ValueLine value{i, 1, std::string(line.substr(after))};
        // hex data goes on over lines that end with a backslash
        while (!value.data.empty() && value.data.back() == '\\' && value.first + value.count < section.lines.size()) {
            value.data.pop_back();
            value.data += trimEnd(section.lines[value.first + value.count]);
            ++value.count;
        }
        if (sameText(*lineName, name))
            return value;
        // Together with the loop's own step this skips the continuation lines already consumed.
        i += value.count - 1;
    }
    return std::nullopt;
}

bool WineHive::keyExists(std::string_view key) const
{
    // Sections below the key count too, because a parent may have no section of its own in the
    // file.
    for (const auto& section : m_sections)
        if (sameText(section.key, key) || keyUnder(section.key, key))
            return true;
    return false;
}

bool WineHive::deleteKey(std::string_view key)
{
    const size_t before = m_sections.size();
    // Worked out before erasing, when the last section can still be examined.
    const bool lastGoes =
        !m_sections.empty() && (sameText(m_sections.back().key, key) || keyUnder(m_sections.back().key, key));
    std::erase_if(m_sections,
                  [key](const Section& section) { return sameText(section.key, key) || keyUnder(section.key, key); });
    // the file keeps ending with the last value line, as Wine writes it
    if (lastGoes && !m_sections.empty()) {
        auto& lines = m_sections.back().lines;
        // The size limit spares the header in lines[0]. Without this trimming, the blank separator
        // of the section that is now last would end the file.
        while (lines.size() > 1 && trimEnd(lines.back()).empty())
            lines.pop_back();
    }
    return m_sections.size() != before;
}

bool WineHive::hasValue(std::string_view key, std::string_view name) const
{
    const Section* section = findSection(key);
    return section && findValue(*section, name);
}

std::optional<std::string> WineHive::stringValue(std::string_view key, std::string_view name) const
{
    const Section* section = findSection(key);
    if (!section)
        return std::nullopt;
    const auto value = findValue(*section, name);
    if (!value)
        return std::nullopt;
    std::string_view data = value->data;
    // An expandable string has the same quoted form after this seven-character prefix. Other
    // types, such as dword or hex data, do not start with a quote and give no result.
    if (data.rfind("str(2):", 0) == 0)
        data.remove_prefix(7);
    if (data.empty() || data[0] != '"')
        return std::nullopt;
    size_t pos = 1;
    return unescape(data, pos, '"');
}

bool WineHive::deleteValue(std::string_view key, std::string_view name)
{
    Section* section = findSection(key);
    if (!section)
        return false;
    const auto value = findValue(*section, name);
    if (!value)
        return false;
    const auto first = section->lines.begin() + static_cast<std::ptrdiff_t>(value->first);
    // The count covers continuation lines, so no fragment of a long value stays behind. The
    // section remains even with no values left, and the key still exists.
    section->lines.erase(first, first + static_cast<std::ptrdiff_t>(value->count));
    return true;
}

// The counterpart of unescape for the characters that would break a line or end a quoted text
// early. The value C:\a is written as C:\\a.
std::string WineHive::escape(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

void WineHive::setStringValue(std::string_view key, std::string_view name, std::string_view value, std::time_t now)
{
    // The empty name is written as a bare @, without quotes, the form valueName reads back as the
    // default value.
    const std::string line =
        (name.empty() ? std::string("@") : "\"" + escape(name) + "\"") + "=\"" + escape(value) + "\"";
    if (Section* section = findSection(key)) {
        if (const auto old = findValue(*section, name)) {
            const auto first = section->lines.begin() + static_cast<std::ptrdiff_t>(old->first);
            section->lines.erase(first, first + static_cast<std::ptrdiff_t>(old->count));
            // The position is computed again from the index because erasing invalidated `first`.
            // The new line takes the old one's place, whatever type that value had.
            section->lines.insert(section->lines.begin() + static_cast<std::ptrdiff_t>(old->first), line);
            return;
        }
        // A new value goes to the top of the section but below the lines starting with '#', which
        // stay next to the header: with one #time line it is inserted at index 2.
        size_t at = 1;
        while (at < section->lines.size() && !section->lines[at].empty() && section->lines[at][0] == '#')
            ++at;
        section->lines.insert(section->lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        return;
    }

    // a new key goes after the last section, separated by a blank line as Wine writes them
    std::vector<std::string>& tail = m_sections.empty() ? m_preamble : m_sections.back().lines;
    // Adds the separator only when the tail does not end in a blank line already, so repeated
    // additions do not pile them up.
    if (tail.empty() || !trimEnd(tail.back()).empty())
        tail.emplace_back();
    // Wine's #time counts 100-nanosecond steps from 1601, as Windows does; the constant is the
    // seconds from there to 1970. A `now` of 0 gives #time=19db1ded53e8000.
    const unsigned long long filetime = (static_cast<unsigned long long>(now) + 11644473600ULL) * 10000000ULL;
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "] %lld", static_cast<long long>(now));
    char time[64];
    std::snprintf(time, sizeof time, "#time=%llx", filetime);
    // The stamp text brings the closing bracket. The Section holds the plain key for comparisons,
    // while its header line holds the escaped one.
    m_sections.push_back(Section{std::string(key), {"[" + escape(key) + stamp, time, line}});
}
