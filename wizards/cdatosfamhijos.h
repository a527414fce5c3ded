#pragma once

#include <wizards/cfilasfamiliares.h>

/// Page 265 "HIJOS Y OTROS DESCENDIENTES SOLTEROS": the 12 descendant rows of the declaration.
class CDatosFamHijos : public CFilasFamiliares {
public:
    /// `hoja` null: the page runs on its own over the rows its opener gives it.
    CDatosFamHijos(CDatosFam* hoja, CKodalDoc* documento, QWidget* padre = nullptr);
    static DisenoFilasFamiliares Diseno();
};
