/*
 * Gives read access to the three optional parts of a chosen activity. Each field accessor works
 * out the address of its field, or null when the part is absent, and hands it to copia or
 * copiaTexto, which fill the destination and return that same address. Module accessors go through
 * DameModulo and DameListaModulos, where the kind and the index are checked. The pointers returned
 * lead into this object, so they stop being valid once Vacia runs or the part is replaced.
 */
#include <core/cdatosmod.h>

#include <cstring>

namespace {

template <class T>
const T* copia(const T* campo, T* destino)
{
    // With a null field the destination keeps its old value, so callers must look at the returned
    // pointer to know whether it was filled.
    if (campo && destino)
        *destino = *campo;
    return campo;
}

const char* copiaTexto(const char* campo, char* destino)
{
    // The terminator is copied too, and no size is checked: the destination must hold the whole
    // field, up to 86 bytes for descripcio. memmove allows it to overlap the field.
    if (campo && destino)
        std::memmove(destino, campo, std::strlen(campo) + 1);
    return campo;
}

}  // namespace

void CDatosMod::Vacia()
{
    iae.reset();
    irpf.reset();
    iva.reset();
}

const std::int32_t* CDatosMod::DameIdIae(std::int32_t* destino) const
{
    // The part is tested before the address is formed, because taking a member through a null
    // pointer is undefined.
    return copia(iae ? &iae->id_iae : nullptr, destino);
}

const char* CDatosMod::DameCodSector(char* destino) const
{
    return copiaTexto(iae ? iae->cod_sector : nullptr, destino);
}

const char* CDatosMod::DameDescripcion(char* destino) const
{
    return copiaTexto(iae ? iae->descripcio : nullptr, destino);
}

const char* CDatosMod::DameEpigrafe(char* destino) const { return copiaTexto(iae ? iae->epigrafe : nullptr, destino); }

const std::int32_t* CDatosMod::DameIvaOp(std::int32_t* destino) const
{
    return copia(iae ? &iae->iva_op : nullptr, destino);
}

const double* CDatosMod::DameMaxImporte(double* destino) const
{
    return copia(irpf ? &irpf->max_import : nullptr, destino);
}

const std::int32_t* CDatosMod::DameMaxPersonas(std::int32_t* destino) const
{
    return copia(irpf ? &irpf->max_person : nullptr, destino);
}

const double* CDatosMod::DamePorcentaje(double* destino) const
{
    return copia(iva ? &iva->porcentaje : nullptr, destino);
}

const double* CDatosMod::DameCuotaMinima(double* destino) const { return copia(iva ? &iva->cuota : nullptr, destino); }

const ListaModulos* CDatosMod::DameListaModulos(int tipo) const
{
    // Null has two causes here: the part is absent, or it exists with only its limits and no list.
    if (tipo == MODULOS_IRPF)
        return irpf ? irpf->modulos.get() : nullptr;
    if (tipo == MODULOS_IVA)
        return iva ? iva->modulos.get() : nullptr;
    return nullptr;
}

// Tells whether the list exists, not whether it has entries: an empty list would give 1 here and 0
// from DameNumModulos.
int CDatosMod::TieneModulos(int tipo) const { return DameListaModulos(tipo) ? 1 : 0; }

int CDatosMod::DameNumModulos(int tipo) const
{
    const ListaModulos* lista = DameListaModulos(tipo);
    return lista ? static_cast<int>(lista->size()) : 0;
}

const CModulo* CDatosMod::DameModulo(int tipo, int i) const
{
    const ListaModulos* lista = DameListaModulos(tipo);
    // The negative test must precede the cast to size_t below, which would turn -1 into a huge
    // index. The list keeps ownership of the module returned.
    if (!lista || i < 0 || i >= static_cast<int>(lista->size()))
        return nullptr;
    return (*lista)[static_cast<std::size_t>(i)].get();
}

const std::int32_t* CDatosMod::DameIdModulo(int tipo, int i, std::int32_t* destino) const
{
    // A wrong kind or index arrives here as a null module, which becomes a null field and leaves
    // the destination untouched; the other module accessors work the same way.
    const CModulo* m = DameModulo(tipo, i);
    return copia(m ? &m->id_modulo : nullptr, destino);
}

const double* CDatosMod::DameImporte(int tipo, int i, double* destino) const
{
    const CModulo* m = DameModulo(tipo, i);
    return copia(m ? &m->importe : nullptr, destino);
}

const char* CDatosMod::DameDesLarga(int tipo, int i, char* destino) const
{
    const CModulo* m = DameModulo(tipo, i);
    return copiaTexto(m ? m->des_larga : nullptr, destino);
}

const char* CDatosMod::DameDesCorta(int tipo, int i, char* destino) const
{
    const CModulo* m = DameModulo(tipo, i);
    return copiaTexto(m ? m->des_corta : nullptr, destino);
}

const char* CDatosMod::DameDesA15(int tipo, int i, char* destino) const
{
    const CModulo* m = DameModulo(tipo, i);
    return copiaTexto(m ? m->des_a_15 : nullptr, destino);
}

const char* CDatosMod::DameUniLarga(int tipo, int i, char* destino) const
{
    const CModulo* m = DameModulo(tipo, i);
    return copiaTexto(m ? m->uni_larga : nullptr, destino);
}

const char* CDatosMod::DameUniCorta(int tipo, int i, char* destino) const
{
    const CModulo* m = DameModulo(tipo, i);
    return copiaTexto(m ? m->uni_corta : nullptr, destino);
}
