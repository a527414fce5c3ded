#pragma once

#include <core/cficherotransferencia.h>

#include <string>
#include <vector>

class CContexto;
class IDlgDeclaracionExistente;
class IEntornoTransferencia;

/// The import command without its windows: the list of the file's declarations, the check of
/// each chosen name against DatosDec (asking what to do on a conflict), the declaration limit,
/// and the storing pass.
class CImportacion {
public:
    /// `nombres`: the names of the file, in file order (from CFicheroTransferencia::LeeIndice).
    CImportacion(CContexto& contexto, const std::vector<NombreTransferencia>& nombres,
                 IEntornoTransferencia* entorno = nullptr, IDlgDeclaracionExistente* pregunta = nullptr);

    /// The names listed, in file order.
    const std::vector<std::string>& lineas() const { return m_lineas; }

    /// 1 when the declaration `nombre` is to be imported (under the new-name text when the user
    /// chose to rename it). 0 for an empty name ("WIN016"), a declaration left out, any name once
    /// the rows stored and those the accepted declarations add reach the declaration limit (refused
    /// silently, before any question about the name), or after Cancel (the whole import is off).
    int CompruebaDeclaracion(const std::string& nombre);
    /// Pairs, over all names of the file, that carry a new name.
    int CuentaRenombradas() const;
    /// Rows of DatosDec; 0 when they cannot be counted (logged).
    int CuentaDeclaraciones() const;

    /// OK with the selected lines (positions from 0): 0 when none is selected (the list stays);
    /// otherwise checks each selected name in list order and returns 1 (the list ends with OK).
    /// A declaration the file holds without its data is left out with IMP0004, naming it. String
    /// 67 is shown once when the limit left declarations out.
    int Acepta(const std::vector<int>& seleccionadas);

    const std::vector<NombreTransferencia>& pares() const { return m_pares; }
    bool cancelado() const { return m_cancelado; }
    bool sobreescribirTodas() const { return m_sobreescribirTodas; }

    /// The storing pass over `fichero` (whose LeeIndice gave the names): reads and checks every
    /// declaration of the file first, then stores the chosen ones. Nothing is stored after Cancel
    /// or when the file no longer reads soundly (string 132); the pass stops at the declaration
    /// limit (string 67). The number of declarations stored.
    int Importa(CFicheroTransferencia& fichero);

private:
    CContexto& m_contexto;
    IEntornoTransferencia* m_entorno;
    IDlgDeclaracionExistente* m_pregunta;
    std::vector<std::string> m_lineas;
    std::vector<std::int32_t> m_tipos;  ///< kind of each line's declaration in the file
    std::vector<NombreTransferencia> m_pares;
    std::vector<std::string> m_elegidas;  ///< names of the lines selected at OK
    std::string m_nuevoTexto;
    bool m_sobreescribirTodas = false;
    bool m_cancelado = false;
    bool m_limiteAlcanzado = false;
    int m_altas = 0;  ///< rows the accepted declarations will add
};
