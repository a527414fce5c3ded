#pragma once

/// Registers the button icons of the declarations index and find dialogs that the program's
/// resources lack (131 add, 128 delete, 135 select, 141 cancel, 138 find, 236/240 ten rows
/// back/forward, 157/151 one row back/forward). Icons already registered are left alone.
void RegistraIconosIndice();
