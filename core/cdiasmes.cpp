#include <core/cdiasmes.h>

CDiasMes::CDiasMes() : m_dias{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31} {}

void CDiasMes::FijaFebrero(int anio) { m_dias[1] = EsBisiesto(anio) ? 29 : 28; }

bool EsBisiesto(int anio) { return (anio % 4 == 0 && anio % 100 != 0) || anio == 2000; }
