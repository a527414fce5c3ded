/*
 * Builds the yes/no prompt from the virtual write and readKey.
 */
#include "console.h"

bool Console::askYesNo(std::string_view prompt)
{
    for (;;) {
        write(prompt);
        char key = readKey();
        if (key == '\0')
            return false;
        write(std::string_view(&key, 1));
        if (key >= 'a' && key <= 'z')
            key = static_cast<char>(key - 'a' + 'A');
        if (key == 'Y')
            return true;
        if (key == 'N')
            return false;
        // Beeps and steps back over the echoed key before the prompt is shown again.
        write("\a\b");
    }
}
