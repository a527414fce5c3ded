#pragma once

/// Tool bar images are registered under this base plus the command id.
constexpr int BASE_IMAGEN_COMANDO = 100000;
/// Image i of the caption-button strip (bitmap 123) and of the tree images (bitmap 130).
constexpr int BASE_IMAGEN_BOTONES_BARRA = 12300;
constexpr int BASE_IMAGEN_ARBOL = 13000;
/// The agency's logo.
constexpr int IDB_ORVA = 9000;

/// Loads the program's own texts and registers its images (once).
void InstalaRecursosNelvar();
/// Draws every image of the program into the resources.
void RegistraIconosNelvar();
