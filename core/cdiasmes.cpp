/*
 * Holds month lengths, with February at 28 until FijaFebrero sets the year's.
 */
#include <core/cdiasmes.h>

#include <platform/base/fecha.h>

CDiasMes::CDiasMes() : m_dias{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31} {}

void CDiasMes::FijaFebrero(int anio) { m_dias[1] = fecha::diasDelMes(2, anio, fecha::Regla::Hasta2000); }
