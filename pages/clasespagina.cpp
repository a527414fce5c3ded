#include <pages/clasespagina.h>

#include <pages/patrimonio/pat001.h>
#include <pages/patrimonio/pat001controllist.h>
#include <pages/patrimonio/pat002.h>
#include <pages/patrimonio/pat002controllist.h>
#include <pages/patrimonio/pat003.h>
#include <pages/patrimonio/pat003controllist.h>
#include <pages/patrimonio/pat004.h>
#include <pages/patrimonio/pat004controllist.h>
#include <pages/patrimonio/pat005.h>
#include <pages/patrimonio/pat005controllist.h>
#include <pages/patrimonio/pat006.h>
#include <pages/patrimonio/pat006controllist.h>
#include <pages/patrimonio/pat007.h>
#include <pages/patrimonio/pat007controllist.h>
#include <pages/patrimonio/pat008.h>
#include <pages/patrimonio/pat008controllist.h>
#include <pages/patrimonio/pat009.h>
#include <pages/patrimonio/pat009controllist.h>
#include <pages/patrimonio/pat010.h>
#include <pages/patrimonio/pat010controllist.h>
#include <pages/patrimonio/pat011.h>
#include <pages/patrimonio/pat011controllist.h>
#include <pages/patrimonio/pat012.h>
#include <pages/patrimonio/pat012controllist.h>
#include <pages/renta/ord001.h>
#include <pages/renta/ord001controllist.h>
#include <pages/renta/ord002.h>
#include <pages/renta/ord002controllist.h>
#include <pages/renta/ord003.h>
#include <pages/renta/ord003controllist.h>
#include <pages/renta/ord004.h>
#include <pages/renta/ord004controllist.h>
#include <pages/renta/ord005.h>
#include <pages/renta/ord005controllist.h>
#include <pages/renta/ord006.h>
#include <pages/renta/ord006controllist.h>
#include <pages/renta/ord007.h>
#include <pages/renta/ord007controllist.h>
#include <pages/renta/ord008.h>
#include <pages/renta/ord008controllist.h>
#include <pages/renta/ord009.h>
#include <pages/renta/ord009controllist.h>
#include <pages/renta/ord010.h>
#include <pages/renta/ord010controllist.h>
#include <pages/renta/ord011.h>
#include <pages/renta/ord011controllist.h>
#include <pages/renta/ord012.h>
#include <pages/renta/ord012controllist.h>
#include <pages/renta/ord013.h>
#include <pages/renta/ord013controllist.h>
#include <pages/renta/ord014.h>
#include <pages/renta/ord014controllist.h>
#include <pages/renta/ord015.h>
#include <pages/renta/ord015controllist.h>
#include <pages/renta/ord020.h>
#include <pages/renta/ord020controllist.h>
#include <pages/renta/pagpdf.h>
#include <pages/renta/pagpdfcontrollist.h>
#include <pages/serviciospagina.h>

#include <type_traits>

namespace {

template <class Vista, class Lista>
constexpr ClasePagina clase(const char* nombre, int pagina)
{
    return {nombre, pagina,
            [](const ServiciosPagina& servicios) -> CKodalView* {
                if constexpr (std::is_constructible_v<Vista, ServiciosPagina>)
                    return new Vista(servicios);
                else
                    return new Vista;
            },
            []() -> PageControlList* { return new Lista; }};
}

// One row per page class; a new page adds its row here.
const ClasePagina kClases[] = {
    clase<ORD001, ORD001ControlList>("ORD001", 201), clase<ORD002, ORD002ControlList>("ORD002", 202),
    clase<ORD003, ORD003ControlList>("ORD003", 203), clase<ORD004, ORD004ControlList>("ORD004", 204),
    clase<ORD005, ORD005ControlList>("ORD005", 205), clase<ORD006, ORD006ControlList>("ORD006", 206),
    clase<ORD007, ORD007ControlList>("ORD007", 207), clase<ORD008, ORD008ControlList>("ORD008", 208),
    clase<ORD009, ORD009ControlList>("ORD009", 209), clase<ORD010, ORD010ControlList>("ORD010", 210),
    clase<ORD011, ORD011ControlList>("ORD011", 211), clase<ORD012, ORD012ControlList>("ORD012", 212),
    clase<ORD013, ORD013ControlList>("ORD013", 213), clase<ORD014, ORD014ControlList>("ORD014", 214),
    clase<ORD015, ORD015ControlList>("ORD015", 215), clase<ORD020, ORD020ControlList>("ORD020", 220),
    clase<PAGPDF, PAGPDFControlList>("PAGPDF", 222),
    clase<PAT001, PAT001ControlList>("PAT001", 301), clase<PAT002, PAT002ControlList>("PAT002", 302),
    clase<PAT003, PAT003ControlList>("PAT003", 303), clase<PAT004, PAT004ControlList>("PAT004", 304),
    clase<PAT005, PAT005ControlList>("PAT005", 305), clase<PAT006, PAT006ControlList>("PAT006", 306),
    clase<PAT007, PAT007ControlList>("PAT007", 307), clase<PAT008, PAT008ControlList>("PAT008", 308),
    clase<PAT009, PAT009ControlList>("PAT009", 309), clase<PAT010, PAT010ControlList>("PAT010", 310),
    clase<PAT011, PAT011ControlList>("PAT011", 311), clase<PAT012, PAT012ControlList>("PAT012", 312),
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

std::unique_ptr<CKodalView> CreaVistaPagina(std::string_view nombre, const ServiciosPagina& servicios)
{
    const ClasePagina* c = BuscaClasePagina(nombre);
    return c ? std::unique_ptr<CKodalView>(c->creaVista(servicios)) : nullptr;
}

std::unique_ptr<PageControlList> CreaListaPagina(int pagina)
{
    const ClasePagina* c = BuscaClasePagina(pagina);
    return c ? std::unique_ptr<PageControlList>(c->creaLista()) : nullptr;
}
