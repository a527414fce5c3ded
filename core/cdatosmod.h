#pragma once

#include <core/cdatosiae.h>
#include <core/cdatosirpf.h>
#include <core/cdatosiva.h>

#include <cstdint>
#include <memory>

/// Module kinds of the accessors.
constexpr int MODULOS_IVA = 0;
constexpr int MODULOS_IRPF = 1;

/// An activity chosen from the catalogue: its record, its income-tax and its VAT modules, each
/// part possibly absent (a new one holds none). Each accessor answers a pointer to the stored
/// field, or null when the part that holds it is absent; with a destination it also copies the
/// value there (texts with their terminator).
class CDatosMod {
public:
    CDatosMod() = default;
    CDatosMod(const CDatosMod&) = delete;
    CDatosMod& operator=(const CDatosMod&) = delete;

    /// Deletes the three parts.
    void Vacia();

    const std::int32_t* DameIdIae(std::int32_t* destino = nullptr) const;
    const char* DameCodSector(char* destino = nullptr) const;
    const char* DameDescripcion(char* destino = nullptr) const;
    const char* DameEpigrafe(char* destino = nullptr) const;
    const std::int32_t* DameIvaOp(std::int32_t* destino = nullptr) const;
    const double* DameMaxImporte(double* destino = nullptr) const;
    const std::int32_t* DameMaxPersonas(std::int32_t* destino = nullptr) const;
    const double* DamePorcentaje(double* destino = nullptr) const;
    const double* DameCuotaMinima(double* destino = nullptr) const;

    /// 1 when the part of that kind and its module list exist, else 0 (also for other kinds).
    int TieneModulos(int tipo) const;
    const ListaModulos* DameListaModulos(int tipo) const;
    int DameNumModulos(int tipo) const;
    /// The module at `i` of the list of that kind; null outside 0..n-1.
    const CModulo* DameModulo(int tipo, int i) const;
    const std::int32_t* DameIdModulo(int tipo, int i, std::int32_t* destino = nullptr) const;
    const double* DameImporte(int tipo, int i, double* destino = nullptr) const;
    const char* DameDesLarga(int tipo, int i, char* destino = nullptr) const;
    const char* DameDesCorta(int tipo, int i, char* destino = nullptr) const;
    const char* DameDesA15(int tipo, int i, char* destino = nullptr) const;
    const char* DameUniLarga(int tipo, int i, char* destino = nullptr) const;
    const char* DameUniCorta(int tipo, int i, char* destino = nullptr) const;

    std::unique_ptr<CDatosIae> iae;
    std::unique_ptr<CDatosIrpf> irpf;
    std::unique_ptr<CDatosIva> iva;
};
