#pragma once

#include <platform/ui/mensajes.h>
#include <views/cbarrapro.h>

#include <functional>

class CAccesoTab;
class CArbolApartados;
class CContexto;

/// The sections bar (control bar 134): quick-access tabs and the sections tree of the open
/// declaration's form. 1034 rebuilds the tree for a tab; 1035 goes on to the bar's owner.
class CBarraApartados : public CBarraPro, public CReceptorMensajes {
public:
    explicit CBarraApartados(QMainWindow* marco);

    /// Keeps the page base (200 income tax, 300 wealth tax), fills the tabs and the tree of tab 0.
    int PonTipoDeclaracion(int base);
    void PresetBase(int base) { m_base = base; }
    int base() const { return m_base; }

    intptr_t WindowProc(unsigned mensaje, uintptr_t wParam, intptr_t lParam) override;
    int OnCambiaSolapa(int solapa);

    CAccesoTab* solapas() const { return m_solapas; }
    CArbolApartados* arbol() const { return m_arbol; }
    /// Where 1035 goes: the main frame.
    void PonPropietario(QObject* propietario) { m_propietario = propietario; }
    /// The settings and databases the tabs and tree are read from, and whether a declaration is open.
    void PonEntorno(const CContexto* contexto, std::function<bool()> hayDeclaracion);

private:
    CAccesoTab* m_solapas;
    CArbolApartados* m_arbol;
    QObject* m_propietario = nullptr;
    int m_base = 200;
};
