#pragma once

#include <vector>

class IVistaPagina;

/// One 'B' cell of an open page view: its check-mark group and its field.
struct EntradaGrupoMarca {
    int grupo;
    int campo;
    const IVistaPagina* vista;
};

/// The check-mark groups of one declaration: an entry per 'B' cell of each of its open views.
class GruposMarcas {
public:
    /// Appends an entry.
    void Registra(int grupo, int campo, const IVistaPagina* vista);
    /// Removes the first entry that matches all three.
    void Quita(int grupo, int campo, const IVistaPagina* vista);
    /// The entries, in registration order.
    const std::vector<EntradaGrupoMarca>& Entradas() const { return m_entradas; }

private:
    std::vector<EntradaGrupoMarca> m_entradas;
};
