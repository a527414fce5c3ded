#pragma once

#include <vector>

class CKodalView;

/// The program-wide list of check-mark groups: one entry per 'B' cell of an open view.
struct EntradaGrupoMarca {
    int grupo;
    int campo;
    CKodalView* vista;
};

/// Appends an entry.
void RegistraMarcaEnGrupo(int grupo, int campo, CKodalView* vista);
/// Removes the first entry that matches all three.
void QuitaMarcaDeGrupo(int grupo, int campo, CKodalView* vista);
/// The entries, in registration order.
const std::vector<EntradaGrupoMarca>& GruposMarcas();
