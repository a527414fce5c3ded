#pragma once

#include <portfolio/ccartera.h>

#include <map>
#include <string>

namespace pradel {

// What an operation to find carries (description and DD/MM/YYYY date).
struct CBusquedaOperacion {
    std::string descripcion;
    std::string fecha;
};

// The object that goes with an update hint; at most one member is set.
struct CObjetoAviso {
    const CCartera* cartera = nullptr;
    const std::map<std::string, CCartera>* titulares = nullptr;
    const CBusquedaOperacion* busqueda = nullptr;
};

// A view of the document: the holder tree and the operations grid sit here.
class CObservadorDoc {
public:
    virtual ~CObservadorDoc() = default;
    // Negative hints: -1 holder added ... -11 language changed.
    virtual void OnUpdate(int hint, const CObjetoAviso& objeto) = 0;
    // A field was set on a row being added (the grid may append its blank row).
    virtual void AnadiendoFila() {}
};

}  // namespace pradel
