#pragma once

/// Registers the icons of the sheets' own buttons and pages that the program's resources lack (124
/// accept, 141 cancel, 161 help, 219 death information, 233 apply). Icons already registered stay.
void RegistraIconosAsistente();
