#pragma once

#include <wizards/cfilasfamiliares.h>

/// Page 268 "ASCENDIENTES MAYORES DE 65 AÑOS O DISCAPACITADOS": the 4 ascendant rows.
class CDatosFamAscendientes : public CFilasFamiliares {
public:
    /// `hoja` null: the page runs on its own over the rows its opener gives it.
    CDatosFamAscendientes(CDatosFam* hoja, CKodalDoc* documento, QWidget* padre = nullptr);
    static DisenoFilasFamiliares Diseno();
    bool OnInitDialog() override;

protected:
    bool CompruebaColumna(ColumnaFamiliar tipo, int fila, QWidget* celda) override;
};
