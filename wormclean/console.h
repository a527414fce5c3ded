#pragma once

#include <string_view>

// The console of the tool: its output, and keys read from the user.
class Console {
public:
    virtual ~Console() = default;

    virtual void write(std::string_view text) = 0;
    // Waits for one key and reads it without echo ("Press any key").
    virtual void waitKey() = 0;
    // Waits until a key is typed and leaves it unread: the next prompt reads it.
    virtual void awaitKey() = 0;
    // One key for a prompt, not echoed; 0 at the end of input.
    virtual char readKey() = 0;

    // Shows the prompt until Y or N is typed (either case, echoed); the end of input is N.
    bool askYesNo(std::string_view prompt);
};
