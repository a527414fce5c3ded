/*
 * Declares the functions that describe the cell dialogs and the list through which an opener finds
 * them by number. All share one signature, which is what lets them sit in a single table: they
 * take the holder set of the edit and answer a complete definition by value. A definition carries
 * layout, fields, formulas and hooks but no amounts; those are read from the dialog when it runs.
 */
#pragma once

#include <dialogs/base/aperturadetalle.h>
#include <dialogs/base/definiciondialogo.h>

#include <span>

/// The cell dialogs of holder rows and single records, for the program's detail opener.
std::span<const CreadorDialogo> DialogosCeldas();

// Capital income and work income.
DefinicionDialogo DefinicionDividendos(int conjuntoTitulares);
DefinicionDialogo DefinicionCapitalInmobiliario(int conjuntoTitulares);
DefinicionDialogo DefinicionSegurosVida(int conjuntoTitulares);
DefinicionDialogo DefinicionCesionCapitales(int conjuntoTitulares);
DefinicionDialogo DefinicionSegurosVidaReducciones(int conjuntoTitulares);
DefinicionDialogo DefinicionRendimientosTrabajo(int conjuntoTitulares);
DefinicionDialogo DefinicionPremiosEspecie(int conjuntoTitulares);
DefinicionDialogo DefinicionPremiosMetalico(int conjuntoTitulares);

// Deductions by household member.
DefinicionDialogo DefinicionGastosEstudios(int conjuntoTitulares);
// The declaration's block must reach this dialog, since it decides from it whether the common and
// spouse amounts can be typed.
DefinicionDialogo DefinicionCustodiaHijos(int conjuntoTitulares);
DefinicionDialogo DefinicionFormacionProfesional(int conjuntoTitulares);
DefinicionDialogo DefinicionFundaciones(int conjuntoTitulares);
DefinicionDialogo DefinicionSueloRustico(int conjuntoTitulares);
DefinicionDialogo DefinicionInversionCinematografica(int conjuntoTitulares);
DefinicionDialogo DefinicionInversionProtMed(int conjuntoTitulares);
DefinicionDialogo DefinicionInvestigacionDesarrollo(int conjuntoTitulares);
DefinicionDialogo DefinicionInvestigacionDesarrolloPlus(int conjuntoTitulares);
// Same form and rates as DefinicionInvestigacionDesarrollo, under another number and title.
DefinicionDialogo DefinicionModalidadID(int conjuntoTitulares);
DefinicionDialogo DefinicionPagosCuentaArrendamientos(int conjuntoTitulares);
// Expects the limit after the three assets in its block; an opener that leaves it out would make
// the checks compare with a wrong value.
DefinicionDialogo DefinicionImpuestosExtranjero(int conjuntoTitulares);
// The registry opens this dialog and the next from a list of pointers: 24 and 40 bytes travel both
// ways, and 4 more go in only.
DefinicionDialogo DefinicionPlanesPensiones(int conjuntoTitulares);
DefinicionDialogo DefinicionPlanesPensionesMinusvalidos(int conjuntoTitulares);
DefinicionDialogo DefinicionAportacionesConyuge(int conjuntoTitulares);

// Pending balances and holder amounts.
DefinicionDialogo DefinicionSaldosCartuja(int conjuntoTitulares);
DefinicionDialogo DefinicionSaldosEmpleo(int conjuntoTitulares);
DefinicionDialogo DefinicionSaldosPendientes95(int conjuntoTitulares);
DefinicionDialogo DefinicionTitularImporte(int conjuntoTitulares);
DefinicionDialogo DefinicionTransparenciaFiscal(int conjuntoTitulares);
DefinicionDialogo DefinicionPatrimonioCultural(int conjuntoTitulares);
DefinicionDialogo DefinicionTitularCantidad(int conjuntoTitulares);
DefinicionDialogo DefinicionReduccionesTransitorias(int conjuntoTitulares);
DefinicionDialogo DefinicionDeduccionTransparencia(int conjuntoTitulares);
DefinicionDialogo DefinicionDobleImposicionDividendos(int conjuntoTitulares);
DefinicionDialogo DefinicionDevolucionesAcordadas(int conjuntoTitulares);
// Registered as dialog 231, which is built without a parent window.
DefinicionDialogo DefinicionCuentasVivienda(int conjuntoTitulares);

// Single records.
DefinicionDialogo DefinicionDerechosImagen(int conjuntoTitulares);
DefinicionDialogo DefinicionEstudiosUniversitarios(int conjuntoTitulares);
DefinicionDialogo DefinicionAcogimientoMayores(int conjuntoTitulares);
// The registry gives this dialog, 248, and 1805 blocks of just 2 bytes, and both also read the
// declaration's block.
DefinicionDialogo DefinicionAyudasVivienda(int conjuntoTitulares);
DefinicionDialogo DefinicionBaseDobleImposicion(int conjuntoTitulares);
DefinicionDialogo DefinicionConveniosColaboracion(int conjuntoTitulares);
DefinicionDialogo DefinicionMinusvalidosMayores(int conjuntoTitulares);
