#pragma once

#include <views/filaacceso.h>

#include <QTabBar>

class CArbolApartados;

/// The quick-access tabs of the sections bar (tabs at the bottom); picking a tab sends 1034.
class CAccesoTab : public QTabBar {
public:
    explicit CAccesoTab(QWidget* padre);

    /// The tabs, then the tree of tab 0, expanded.
    void Llena(int base, CArbolApartados* arbol);
    void LlenaSolapas(int base);
    void LlenaArbol(int solapa, int base, CArbolApartados* arbol);

    int numeroSolapas() const { return m_solapas; }
    int base() const { return m_base; }

private:
    bool lee(int base, std::vector<FilaAcceso>& filas);
    int m_solapas = 0;
    int m_base = 200;
    bool m_llenando = false;
};
