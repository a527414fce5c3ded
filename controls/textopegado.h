#pragma once

#include <string>

/// A pasted number as the cells show it ("-1.200.000,50": a sign, the thousands grouped by '.' in
/// threes, ',' before the decimals) or as it is typed ("1200000,5"), made into what typing it gives:
/// no grouping points, no '+'. False when the text is no such number ("1.5", "12abc").
bool NumeroPegado(const std::string& texto, std::string& tecleado);
