#pragma once

#include <pages/patrimonio/listapatrimonio.h>

/// The wealth-tax pages that are table entries of the page catalogue: the asset and debt pages 302
/// to 308, whose value cells re-total their record; page 309, the page totals and the bases; page
/// 312, the payment document.
extern const DefinicionPaginaPatrimonio kPagina302;
extern const DefinicionPaginaPatrimonio kPagina303;
extern const DefinicionPaginaPatrimonio kPagina304;
extern const DefinicionPaginaPatrimonio kPagina305;
extern const DefinicionPaginaPatrimonio kPagina306;
extern const DefinicionPaginaPatrimonio kPagina307;
extern const DefinicionPaginaPatrimonio kPagina308;
extern const DefinicionPaginaPatrimonio kPagina309;
extern const DefinicionPaginaPatrimonio kPagina312;
