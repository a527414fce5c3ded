#pragma once

#include <platform/base/resultado.h>

#include <string>

/// The text of system error `error` (an errno value) in the interface language, to follow a
/// message's ": ": the language pack's text, else the Castellano one; an error without a text of its
/// own says its number.
std::string TextoErrorSistema(int error);

/// The system error a failure is keyed with ("errno:" and its number) in the interface language;
/// the failure's own text when it carries none.
std::string TextoFallo(const Fallo& fallo);
