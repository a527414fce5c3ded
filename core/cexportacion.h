#pragma once

#include <core/listadeclaraciones.h>

#include <string>
#include <vector>

class CBaseDatos;
class IEntornoTransferencia;

/// The export command without its windows: the list of stored declarations to choose from
/// (in-use ones marked), the names chosen, and the writing of the transfer file.
class CExportacion {
public:
    CExportacion(CBaseDatos* red, CBaseDatos* local, IEntornoTransferencia* entorno = nullptr);

    /// Fills the list from DatosDec. 0 when the table cannot be opened (the list stays empty).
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
    CBaseDatos* m_red;
    CBaseDatos* m_local;
    IEntornoTransferencia* m_entorno;
    std::vector<DeclaracionListada> m_lineas;
    std::vector<std::string> m_elegidas;
};
