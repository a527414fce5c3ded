#pragma once

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One registry hive file in Wine's text format ("system.reg", "user.reg"). Lines the class
// does not change are written back as they were read. Key and value names compare
// case-insensitively; key paths use single backslashes ("Software\\SirCam").
class WineHive {
public:
    // Reads the file (never through a symbolic link); false when it is missing or unreadable.
    bool read(const std::filesystem::path& file);
    bool parse(std::string_view text);
    // Rewrites the file through a temporary file and a rename. Refuses, and returns false,
    // when the file changed on disk after it was read.
    bool write() const;
    std::string text() const;

    // A key exists when it has a section of its own or a subkey.
    bool keyExists(std::string_view key) const;
    // Deletes the key with all its subkeys; false when it does not exist.
    bool deleteKey(std::string_view key);
    bool hasValue(std::string_view key, std::string_view name) const;
    // REG_SZ and REG_EXPAND_SZ values; the empty name is the default value.
    std::optional<std::string> stringValue(std::string_view key, std::string_view name) const;
    bool deleteValue(std::string_view key, std::string_view name);
    // Sets a REG_SZ value, creating the key when needed (stamped with the given time).
    void setStringValue(std::string_view key, std::string_view name, std::string_view value, std::time_t now);

    static std::string escape(std::string_view text);

private:
    struct Section {
        std::string key;
        std::vector<std::string> lines;  // lines[0] is the "[key] stamp" header
    };
    struct ValueLine {
        size_t first = 0;
        size_t count = 0;
        std::string data;  // the text after '=', continuation lines joined
    };

    Section* findSection(std::string_view key);
    const Section* findSection(std::string_view key) const;
    static std::optional<ValueLine> findValue(const Section& section, std::string_view name);

    std::vector<std::string> m_preamble;
    std::vector<Section> m_sections;
    bool m_finalNewline = true;
    std::filesystem::path m_file;
    struct stat m_readInfo {};
};
