#pragma once

#include <string>
#include <string_view>

/// Reader of the RTF subset our texts use: groups, \par, \line, \tab, \b, \i, \ul(none),
/// \fs, \cf with a colour table, \qc/\ql/\qr/\pard, \'hh (Windows-1252), \uN with its
/// substitute, escaped braces and backslashes; font tables and other destinations are skipped.
/// Returns HTML (UTF-8). Anything it does not know is ignored, never fatal.
std::string RtfAHtml(std::string_view rtf);
