/*
 * Builds page 222 and hands its base the control list.
 */
#include <pages/renta/pagpdf.h>

#include <pages/renta/pagpdfcontrollist.h>

PAGPDF::PAGPDF() : CPaginaRenta(222, "PAGPDF", std::make_unique<PAGPDFControlList>()) {}
