/*
 * Keeps the list in a function-local static, built on first use, so views may register even during
 * static initialisation.
 */
#include <views/grupomarcas.h>

#include <algorithm>

namespace {

std::vector<EntradaGrupoMarca>& lista()
{
    static std::vector<EntradaGrupoMarca> entradas;
    return entradas;
}

}  // namespace

// Duplicates are kept, so each registration needs its own removal.
void RegistraMarcaEnGrupo(int grupo, int campo, CKodalView* vista) { lista().push_back({grupo, campo, vista}); }

void QuitaMarcaDeGrupo(int grupo, int campo, CKodalView* vista)
{
    auto& l = lista();
    const auto it = std::find_if(l.begin(), l.end(), [&](const EntradaGrupoMarca& e) {
        return e.grupo == grupo && e.campo == campo && e.vista == vista;
    });
    if (it != l.end())
        l.erase(it);
}

// This is the live list: adding or removing entries can invalidate iterators.
const std::vector<EntradaGrupoMarca>& GruposMarcas() { return lista(); }
