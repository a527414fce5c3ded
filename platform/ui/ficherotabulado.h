#pragma once

#include <functional>
#include <string>
#include <vector>

/// Text files of tab-separated fields (the program's own texts and translations): blank lines and
/// lines starting with '#' are skipped; "\n", "\t" and "\\" in a field stand for a line break, a tab
/// and a backslash. False when the file cannot be opened.
bool LeeFicheroTabulado(const std::string& ruta, const std::function<void(const std::vector<std::string>&)>& fila);
