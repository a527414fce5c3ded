#pragma once

#include <views/filaacceso.h>

#include <QTabBar>

#include <functional>

class CArbolApartados;
class CContexto;

/// The quick-access tabs of the sections bar (tabs at the bottom); picking a tab sends 1034.
class CAccesoTab : public QTabBar {
public:
    explicit CAccesoTab(QWidget* padre);

    /// Where the rows come from, and whether a declaration is open (the tabs show only then).
    void PonEntorno(const CContexto* contexto, std::function<bool()> hayDeclaracion)
    {
        m_contexto = contexto;
        m_hayDeclaracion = std::move(hayDeclaracion);
    }

    /// The tabs, then the tree of tab 0, expanded.
    void Llena(int base, CArbolApartados* arbol);
    void LlenaSolapas(int base);
    void LlenaArbol(int solapa, int base, CArbolApartados* arbol);

    int numeroSolapas() const { return m_solapas; }
    int base() const { return m_base; }

private:
    bool lee(int base, std::vector<FilaAcceso>& filas);
    const CContexto* m_contexto = nullptr;
    std::function<bool()> m_hayDeclaracion;
    int m_solapas = 0;
    int m_base = 200;
    bool m_llenando = false;
};
