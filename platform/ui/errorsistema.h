#pragma once

#include <string>

/// The text of system error `error` (an errno value) in the interface language, to follow a
/// message's ": ": the language pack's text, else the Castellano one; an error without a text of its
/// own says its number.
std::string TextoErrorSistema(int error);
