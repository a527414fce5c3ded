#include <pages/clasespagina.h>

#include <pages/renta/ord001.h>
#include <pages/renta/ord001controllist.h>
#include <pages/renta/ord002.h>
#include <pages/renta/ord002controllist.h>
#include <pages/renta/ord003.h>
#include <pages/renta/ord003controllist.h>
#include <pages/renta/ord004.h>
#include <pages/renta/ord004controllist.h>

namespace {

template <class Vista, class Lista>
constexpr ClasePagina clase(const char* nombre, int pagina)
{
    return {nombre,
            pagina,
            sizeof(Vista),
            0xFFFF,
            []() -> CKodalView* { return new Vista; },
            []() -> PageControlList* { return new Lista; }};
}

// One row per page class; a new page adds its row here.
const ClasePagina kClases[] = {
    clase<ORD001, ORD001ControlList>("ORD001", 201),
    clase<ORD002, ORD002ControlList>("ORD002", 202),
    clase<ORD003, ORD003ControlList>("ORD003", 203),
    clase<ORD004, ORD004ControlList>("ORD004", 204),
};

}  // namespace

std::span<const ClasePagina> ClasesPagina() { return kClases; }

const ClasePagina* BuscaClasePagina(std::string_view nombre)
{
    for (const ClasePagina& c : kClases)
        if (nombre == c.nombre)
            return &c;
    return nullptr;
}

const ClasePagina* BuscaClasePagina(int pagina)
{
    for (const ClasePagina& c : kClases)
        if (c.pagina == pagina)
            return &c;
    return nullptr;
}

std::unique_ptr<CKodalView> CreaVistaPagina(std::string_view nombre)
{
    const ClasePagina* c = BuscaClasePagina(nombre);
    return c ? std::unique_ptr<CKodalView>(c->creaVista()) : nullptr;
}

std::unique_ptr<PageControlList> CreaListaPagina(int pagina)
{
    const ClasePagina* c = BuscaClasePagina(pagina);
    return c ? std::unique_ptr<PageControlList>(c->creaLista()) : nullptr;
}
