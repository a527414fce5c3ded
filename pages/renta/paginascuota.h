#pragma once

#include <pages/listarenta.h>

#include <span>

/// Pages 211 to 214, table entries of the page catalogue: the special taxable base, the gross quota
/// and the state deductions (211); the net quota, the credits, the payments on account and the
/// result (212); the deductions of the autonomous communities (213); the deductions with limits
/// per member and the investment reserve (214). Every change recalculates the whole declaration.
extern const DefinicionPaginaRenta kPagina211;
extern const DefinicionPaginaRenta kPagina212;
extern const DefinicionPaginaRenta kPagina213;
extern const DefinicionPaginaRenta kPagina214;

/// The fields of page 213 that an autonomous community opens, by its two-character code: they may
/// be typed only when a member of the household lives there.
struct CamposComunidad {
    const char* codigo;
    int campos[8];
    int cuantos;
};
std::span<const CamposComunidad> ComunidadesPagina213();
