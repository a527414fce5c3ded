#pragma once

#include <functional>
#include <string>

class CMensajeDlg;

/// Tells the user that characters Windows-1252 cannot store were not written: keyed message
/// "WIN091" naming them (`caracteres`, as CaracteresSinCp1252 gives them, in UTF-8); the beep when
/// there is no message dialog or one is showing.
void AvisaSinCp1252(CMensajeDlg* mensajes, const std::string& caracteres);
/// The same, as the callback of LimitaACp1252 and AvisoDiferidoCp1252.
std::function<void(const std::string&)> AvisoSinCp1252(CMensajeDlg* mensajes);
