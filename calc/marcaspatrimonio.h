#pragma once

// The three marks that Calculos714DP copies from page 1 of form 714 and keeps between calls
// (0 until the first call). Internal to the library.

unsigned char primeraMarcaPatrimonio();
unsigned char segundaMarcaPatrimonio();
unsigned char terceraMarcaPatrimonio();
