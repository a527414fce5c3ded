/*
 * Serves keys from a prepared string, '\0' once it is empty, and records each call as a letter.
 */
#include "scriptedconsole.h"

void ScriptedConsole::waitKey() { m_calls += 'W'; }

char ScriptedConsole::readKey()
{
    m_calls += 'R';
    if (m_keys.empty())
        return '\0';
    const char key = m_keys.front();
    m_keys.erase(0, 1);
    return key;
}
