#pragma once

#include <core/cficherotransferencia.h>
#include <core/listadeclaraciones.h>

#include <string>
#include <vector>

class CContexto;
class IEntornoTransferencia;

/// Choices of the name-conflict question.
constexpr int ELECCION_NINGUNA = -1;
constexpr int ELECCION_SOBREESCRIBIR = 0;
constexpr int ELECCION_SOBREESCRIBIR_TODAS = 1;
constexpr int ELECCION_RENOMBRAR = 2;
constexpr int ELECCION_NO_IMPORTAR = 3;

/// The question asked when a declaration to import has the name of a stored one: overwrite it,
/// overwrite all, import it under a new name, or leave it out. The window shows it; this holds
/// the choice and checks the new name.
class CDeclaracionExistente {
public:
    /// `pares`: the file's name pairs as the import list holds them so far; `elegidas`: the names of
    /// the file's declarations chosen for import.
    CDeclaracionExistente(const std::string& nombre, CContexto& contexto, const std::vector<NombreTransferencia>& pares,
                          const std::vector<std::string>& elegidas, IEntornoTransferencia* entorno = nullptr);

    /// Reads the stored declarations (with the in-use mark); their number. A list that cannot be read
    /// whole is logged, shown as incomplete and left empty.
    int LeeDeclaraciones();
    /// 1 when `nuevo` names no stored declaration, no new name already given to a declaration of
    /// the file and no declaration chosen for import; compared as the database compares keys.
    int NombreLibre(const std::string& nuevo) const;

    /// OK with `eleccion` and the typed name (cut to 50 characters). True when the question ends
    /// with OK; false keeps it open after "IMP0002" (no new name) or "IMP0001" (name taken).
    bool Acepta(int eleccion, const std::string& nuevo);
    /// Cancel: the whole import is called off.
    void Cancela() { m_cancelado = true; }

    const std::string& nombre() const { return m_nombre; }
    int eleccion() const { return m_eleccion; }
    const std::string& nuevoNombre() const { return m_nuevo; }
    bool cancelado() const { return m_cancelado; }
    const std::vector<DeclaracionListada>& almacenadas() const { return m_almacenadas; }

private:
    std::string m_nombre;
    int m_eleccion = ELECCION_NINGUNA;
    std::string m_nuevo;
    CContexto& m_contexto;
    std::vector<NombreTransferencia> m_pares;
    std::vector<std::string> m_elegidas;
    std::vector<DeclaracionListada> m_almacenadas;
    IEntornoTransferencia* m_entorno;
    bool m_cancelado = false;
};

/// The window that asks the question: runs it modally over `pregunta`, whose Acepta and Cancela
/// its buttons call. BOTON_ACEPTAR (1) or BOTON_CANCELAR (2).
class IDlgDeclaracionExistente {
public:
    virtual ~IDlgDeclaracionExistente() = default;
    virtual int Ejecuta(CDeclaracionExistente& pregunta) = 0;
};
