#pragma once

/// Lengths of the twelve months, January first; February set by year.
class CDiasMes {
public:
    CDiasMes();
    /// February gets 29 days in a leap year (divisible by 4 and not by 100, or 2000), 28 otherwise.
    void FijaFebrero(int anio);
    /// Length of month `mes` counted from 0 (no range check).
    int DameDiasMes(int mes) const { return m_dias[mes]; }

private:
    int m_dias[12];
};
