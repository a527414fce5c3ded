#pragma once

#include <core/verificacion.h>

class CValidador;

/// Whole-declaration check of a wealth-tax block (21,960 bytes): deletes the declaration's
/// findings in Corregix and records one row per failing rule through `validador`. With a
/// positive final quota and no payment mark it sets the account payment mark (through
/// `entorno`, so the document is marked modified). Returns 1 when nothing was recorded, else 0.
int Verifica714(const unsigned char* bloque, CValidador& validador, IEntornoVerificacion& entorno);
