/*
 * Holds the table that ties each page's name and number to the code that creates its view and its
 * control list. Small templates build the rows: some pages have classes of their own, others use a
 * general view and list over a definition or a design. Callers look a row up by name or number,
 * and the two Crea functions go on to make the object. Views are created by name and lists by page
 * number, so a row needs both to be right.
 */
#include <pages/clasespagina.h>

#include <pages/patrimonio/pat001.h>
#include <pages/patrimonio/pat001controllist.h>
#include <pages/patrimonio/pat010.h>
#include <pages/patrimonio/pat011.h>
#include <pages/patrimonio/pat011controllist.h>
#include <pages/patrimonio/tablaspatrimonio.h>
#include <pages/renta/disenoactividades.h>
#include <pages/renta/identificacion.h>
#include <pages/renta/ord001.h>
#include <pages/renta/ord001controllist.h>
#include <pages/renta/ord002.h>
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
#include <pages/renta/ord015.h>
#include <pages/renta/ord015controllist.h>
#include <pages/renta/ord020.h>
#include <pages/renta/ord020controllist.h>
#include <pages/renta/paginaactividades.h>
#include <pages/renta/paginascuota.h>
#include <pages/serviciospagina.h>

#include <type_traits>

namespace {

// A page of a class of its own, with a list class of its own.
template <class Vista, class Lista>
constexpr ClasePagina clase(const char* nombre, int pagina)
{
    // The creating functions capture nothing: what differs between pages is fixed by the template
    // arguments. Name and number are written by hand here, whereas the other templates take them
    // from the definition or design.
    return {nombre, pagina,
            [](const ServiciosPagina& servicios) -> CKodalView* {
                // Decided at compile time, so a view class without a constructor for the services
                // still compiles and is created without them.
                if constexpr (std::is_constructible_v<Vista, ServiciosPagina>)
                    return new Vista(servicios);
                else
                    return new Vista;
            },
            []() -> PageControlList* { return new Lista; }};
}

// A page of a class of its own whose list is its definition's.
template <class Vista, const DefinicionPaginaRenta& definicion>
ClasePagina conTabla()
{
    // The definition is a template argument by reference, so it must be an object with static
    // storage. That keeps the pointer given to the list valid for the whole run.
    return {definicion.nombre, definicion.numero, [](const ServiciosPagina&) -> CKodalView* { return new Vista; },
            []() -> PageControlList* { return new ListaRenta(&definicion); }};
}

// Shares its name with the template above; the type of the definition given in the row selects
// which of the two applies.
template <class Vista, const DefinicionPaginaPatrimonio& definicion>
ClasePagina conTabla()
{
    return {definicion.nombre, definicion.numero, [](const ServiciosPagina&) -> CKodalView* { return new Vista; },
            []() -> PageControlList* { return new ListaPatrimonio(&definicion); }};
}

// A page with no class of its own: the page view and list over its definition.
template <const DefinicionPaginaRenta& definicion>
ClasePagina tabla()
{
    // View and list are built over the same definition object, so they work from the same data.
    return {definicion.nombre, definicion.numero,
            [](const ServiciosPagina&) -> CKodalView* { return new CPaginaRenta(definicion); },
            []() -> PageControlList* { return new ListaRenta(&definicion); }};
}

template <const DefinicionPaginaPatrimonio& definicion>
ClasePagina tabla()
{
    return {definicion.nombre, definicion.numero,
            [](const ServiciosPagina&) -> CKodalView* { return new CPaginaPatrimonio(definicion); },
            []() -> PageControlList* { return new ListaPatrimonio(&definicion); }};
}

// Pages 203 and 204, told apart by their design.
template <const DisenoActividades& (*diseno)()>
ClasePagina actividades()
{
    // The design is a function, called for the name and number when the row is built and again
    // each time a view or a list is created.
    return {diseno().nombre, diseno().pagina,
            [](const ServiciosPagina&) -> CKodalView* { return new PaginaActividades(diseno()); },
            []() -> PageControlList* { return new ListaActividades(diseno()); }};
}

// One row per page, in page order; a new page adds its row here.
const ClasePagina kClases[] = {
    clase<ORD001, ORD001ControlList>("ORD001", 201),
    conTabla<ORD002, kPagina202>(),
    actividades<DisenoORD003>(),
    actividades<DisenoORD004>(),
    clase<ORD005, ORD005ControlList>("ORD005", 205),
    clase<ORD006, ORD006ControlList>("ORD006", 206),
    clase<ORD007, ORD007ControlList>("ORD007", 207),
    clase<ORD008, ORD008ControlList>("ORD008", 208),
    clase<ORD009, ORD009ControlList>("ORD009", 209),
    clase<ORD010, ORD010ControlList>("ORD010", 210),
    tabla<kPagina211>(),
    tabla<kPagina212>(),
    tabla<kPagina213>(),
    tabla<kPagina214>(),
    clase<ORD015, ORD015ControlList>("ORD015", 215),
    clase<ORD020, ORD020ControlList>("ORD020", 220),
    tabla<kPagina222>(),
    clase<PAT001, PAT001ControlList>("PAT001", 301),
    tabla<kPagina302>(),
    tabla<kPagina303>(),
    tabla<kPagina304>(),
    tabla<kPagina305>(),
    tabla<kPagina306>(),
    tabla<kPagina307>(),
    tabla<kPagina308>(),
    tabla<kPagina309>(),
    conTabla<PAT010, kPagina310>(),
    clase<PAT011, PAT011ControlList>("PAT011", 311),
    tabla<kPagina312>(),
};

}  // namespace

// The span and the pointers returned by the searches refer to the static table, so they stay valid
// and must not be deleted. Some rows may be filled during static initialisation, so searches
// belong after the program has started.
std::span<const ClasePagina> ClasesPagina() { return kClases; }

// Compares the whole name, with case: "ORD005" finds page 205 and "ord005" finds nothing. Null
// means that no row matches, and callers have to check for it.
const ClasePagina* BuscaClasePagina(std::string_view nombre)
{
    for (const ClasePagina& c : kClases)
        if (nombre == c.nombre)
            return &c;
    return nullptr;
}

// Returns the first row with the number, so a page number should appear only once in the table.
const ClasePagina* BuscaClasePagina(int pagina)
{
    for (const ClasePagina& c : kClases)
        if (c.pagina == pagina)
            return &c;
    return nullptr;
}

// Each call makes a new view, owned by the caller; an unknown name gives null. The services reach
// only views whose row passes them on, which here are those built by `clase` with a matching
// constructor.
std::unique_ptr<CKodalView> CreaVistaPagina(std::string_view nombre, const ServiciosPagina& servicios)
{
    const ClasePagina* c = BuscaClasePagina(nombre);
    return c ? std::unique_ptr<CKodalView>(c->creaVista(servicios)) : nullptr;
}

// Each call makes a separate list, owned by the caller, or null for an unknown page. Nothing here
// joins it to a view, so that is left to the caller.
std::unique_ptr<PageControlList> CreaListaPagina(int pagina)
{
    const ClasePagina* c = BuscaClasePagina(pagina);
    return c ? std::unique_ptr<PageControlList>(c->creaLista()) : nullptr;
}
