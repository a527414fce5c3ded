#pragma once

/// Icon of the information and partners buttons of the activity pages.
inline constexpr int IDI_INFORMACION = 227;

/// Registers the pages' button icon when the program's resources lack it.
void RegistraIconosPagina();
