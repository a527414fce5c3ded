#pragma once

#include <portfolio/coperacion.h>
#include <portfolio/registroresultado.h>

#include <span>
#include <string>
#include <vector>

namespace pradel {

class CServiciosCartera;

// Matching of one security's events with its purchase parcels, in date order. The
// operations must come sorted by date and LOCALIZADOR with every parcel reset to whole.
class CCalculoGanancias {
public:
    CCalculoGanancias(std::string descripcion, CServiciosCartera* servicios, bool& inconsistente);

    // Updates ntitulos2, valor and correcta of the operations and fills the two lists.
    void Calcula(std::span<COperacion> operaciones);

    std::vector<RegistroResultado> listaCorta;  // period of one year or less
    std::vector<RegistroResultado> listaLarga;

    static int HoldingYears(const std::string& fechaParcela, const std::string& fechaEvento);

private:
    struct Cursor {
        std::string fecha = "        ";
        std::string codigo;
        int32_t localizador = 0;
    };

    bool FindNextEvent(std::span<COperacion> ops);
    void MatchSaleToParcels(COperacion& parcela, const std::string& fechaParcela);
    void MatchRightsSale(COperacion& parcela, const std::string& fechaParcela);
    void DistributeFreeShares(COperacion& parcela, bool ultima);
    void ApplyHoldingAmount(COperacion& parcela);
    void AddResultRecord(const RegistroResultado& r);
    void AvisaInconsistencia();
    RegistroResultado Registro(double titulos, double transmision, double adquisicion, char signo, int periodo,
                               const std::string& fechaAdquisicion) const;

    std::string m_descripcion;
    CServiciosCartera* m_servicios;
    bool& m_inconsistente;
    Cursor m_cursor;
    int m_indiceEvento = -1;
    std::vector<std::string> m_fechas;  // DDMMYYYY of each operation
    size_t m_explorado = 0;             // operations the event scan has passed
    double m_sumaT = 0;                 // titles of the purchases it has passed
    int m_compras = 0;
    double m_N = 0, m_A = 0, m_T = 0, m_P = 0, m_F = 0;
};

}  // namespace pradel
