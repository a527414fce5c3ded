#pragma once

#include <memory>
#include <span>
#include <string_view>

class CKodalView;
class PageControlList;
struct ServiciosPagina;

/// Run-time class record of a form page: its class name (the page's name, "ORD001"), its number
/// and the functions that create a view of it and its companion list alone (for the data-file
/// writers, which need no view).
struct ClasePagina {
    const char* nombre;
    int pagina;
    /// A new view of the page, with what the pages ask of the program.
    CKodalView* (*creaVista)(const ServiciosPagina& servicios);
    PageControlList* (*creaLista)();
};

/// Every page class the program has, in page order.
std::span<const ClasePagina> ClasesPagina();
/// The record of page class `nombre`, or null when the program has no such page.
const ClasePagina* BuscaClasePagina(std::string_view nombre);
/// The record of the page with number `pagina` (201, 202 ...), or null.
const ClasePagina* BuscaClasePagina(int pagina);
/// A new view of page class `nombre` with `servicios`; null when the class is unknown.
std::unique_ptr<CKodalView> CreaVistaPagina(std::string_view nombre, const ServiciosPagina& servicios);
/// The companion list of page `pagina`, without view; null when the page is unknown.
std::unique_ptr<PageControlList> CreaListaPagina(int pagina);
