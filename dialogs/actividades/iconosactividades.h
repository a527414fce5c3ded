#pragma once

/// Registers the button icons of the activity dialogs that the program's resources lack (124
/// accept, 128 cancel, 148 module data, 161 help). Icons already registered are left alone.
void RegistraIconosActividades();
