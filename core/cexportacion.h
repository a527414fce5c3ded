#pragma once

#include <core/listadeclaraciones.h>

#include <string>
#include <vector>

class CContexto;
class IEntornoTransferencia;

/// The export command without its windows: the list of stored declarations to choose from
/// (in-use ones marked), the names chosen, and the writing of the transfer file.
class CExportacion {
public:
    explicit CExportacion(CContexto& contexto, IEntornoTransferencia* entorno = nullptr);

    /// Fills the list from DatosDec. 0 when it cannot be read whole (the list stays empty, the
    /// failure is logged and shown).
    int Inicia();
    const std::vector<DeclaracionListada>& lineas() const { return m_lineas; }

    /// OK with the selected lines (positions from 0). 0 when none is selected (the list stays
    /// open); 1 when the chosen declarations were taken, in list order.
    int Acepta(const std::vector<int>& seleccionadas);
    /// Keys of the chosen declarations, as stored.
    const std::vector<std::string>& elegidas() const { return m_elegidas; }

    /// Writes the chosen declarations to `ruta` and says so with string 135. 1 on success.
    int Exporta(const std::string& ruta);

private:
    CContexto& m_contexto;
    IEntornoTransferencia* m_entorno;
    std::vector<DeclaracionListada> m_lineas;
    std::vector<std::string> m_elegidas;
};
