#pragma once

#include <dialogs/base/definiciondialogo.h>

class CDialogoDeclarado;

/// Acquisition value of a short capital-gains row, non-affected (304) and affected (1773) assets.
DefinicionDialogo DefinicionValorAdquisicionNoAfectos(int conjuntoTitulares);
DefinicionDialogo DefinicionValorAdquisicionAfectos(int conjuntoTitulares);
/// Acquisition value of a long row of a non-affected asset, with the updated values (306).
DefinicionDialogo DefinicionValorAdquisicionNoAfectos2(int conjuntoTitulares);
/// Yearly amortisation of an affected long row: up to 1993 (1837), 1994 and 1995 (1839).
DefinicionDialogo DefinicionAmortizacionesAfectos2(int conjuntoTitulares);
DefinicionDialogo DefinicionAmortizacionesAfectos(int conjuntoTitulares);

/// The long-row template of 306 (`afectos` false) and 319 (`afectos` true: the deferral).
PlantillaDialogo PlantillaValorAdquisicion2(bool afectos);
/// The long-row fields of 306 and 319 (the two amortisation totals left out with `sinTotales`).
std::vector<CampoDeclarado> CamposValorAdquisicion2(bool afectos, bool sinTotales);

/// Step 4 of the capital-gains calculation for one long row (672 bytes) over a zeroed scratch
/// section, the row at its index (0-14): the updated values come back into `fila`.
void RecalculaFilaLarga(unsigned char* fila, int indice);

/// Leaving a field of a long row (306, 319): years completed and checked, expense dates checked
/// against the transfer date, then the row recomputed.
int SalidaFilaLarga(CDialogoDeclarado& d, int id);
/// Enabling of the line amounts and the amortisation totals by the years of a long row.
void HabilitaFilaLarga(CDialogoDeclarado& d, bool porTipo);
/// "100R179" when the amortisations exceed the acquisition amount and expenses of a long row.
bool AmortizacionExcesiva(const CDialogoDeclarado& d);
