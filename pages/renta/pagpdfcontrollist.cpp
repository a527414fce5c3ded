/*
 * Ties the fields of page 222 to places in the declaration's data block: a constant table gives
 * the plain links, and EnlazaPagina adds paired links and the mark character. ResetRows binds
 * first, then has the document, when there is one, prepare the identification, and applies the
 * rules last.
 */
#include <pages/renta/pagpdfcontrollist.h>

#include <calc/bloquedatos100.h>
#include <core/crentadoc.h>
#include <views/controldescriptor.h>

namespace {

namespace DF = DatosFamiliares;

constexpr std::size_t df(std::size_t c) { return DF::Posicion.en(c); }

constexpr EnlaceCampos kTabla[] = {
    {1, 1, OrigenValor::Bloque, df(DF::Delegacion)},
    {2, 2, OrigenValor::Bloque, df(DF::Administracion)},
    {3, 3, OrigenValor::Bloque, df(DF::CodigoDelegacion)},
    {4, 4, OrigenValor::Bloque, df(DF::CodigoAdministracion)},
    {5, 5, OrigenValor::Bloque, df(DF::nif(1))},
    {6, 6, OrigenValor::Bloque, df(DF::apellido1(1))},
    {7, 7, OrigenValor::Bloque, df(DF::apellido2(1))},
    {8, 8, OrigenValor::Bloque, df(DF::nombre(1))},
    {9, 9, OrigenValor::Bloque, df(DF::marcaAsignacion1(1))},
    {10, 10, OrigenValor::Bloque, df(DF::marcaAsignacion2(1))},
    {11, 11, OrigenValor::Bloque, df(DF::nifOtroConyuge(1))},
    {12, 12, OrigenValor::Bloque, df(DF::apellido1OtroConyuge(1))},
    {13, 13, OrigenValor::Bloque, df(DF::apellido2OtroConyuge(1))},
    {14, 14, OrigenValor::Bloque, df(DF::nombreOtroConyuge(1))},
    {15, 15, OrigenValor::Bloque, df(DF::LugarDeclaracion)},
    {16, 16, OrigenValor::Bloque, df(DF::DiaDeclaracion)},
    {17, 17, OrigenValor::Bloque, df(DF::MesDeclaracion)},
    {18, 18, OrigenValor::Bloque, df(DF::AnioDeclaracion)},
    {19, 19, OrigenValor::Bloque, df(DF::referencia(1))},
    {20, 20, OrigenValor::Ejemplar},
};

}  // namespace

std::span<const EnlaceCampos> PAGPDFControlList::TablaEnlaces() const { return kTabla; }

char PAGPDFControlList::MarcaAsignacion(const unsigned char* b, int p)
{
    if (!b || p < 1 || p > 5)
        return ' ';
    // One mark set is enough for a blank; with both bytes 0 the result is 166, cast because it
    // exceeds a signed char.
    return b[df(DF::marcaAsignacion1(p))] != 0 || b[df(DF::marcaAsignacion2(p))] != 0 ? ' ' : static_cast<char>(166);
}

void PAGPDFControlList::EnlazaPagina(int)
{
    unsigned char* b = Bloque();
    if (b) {
        unsigned char* codigoDelegacion = b + df(DF::CodigoDelegacion);
        // Fields 1 and 3 cross: the table ties 1 to Delegacion and this link adds
        // CodigoDelegacion, while 3 gets the reverse. Fields 2 and 4 cross likewise and also
        // receive the delegation code.
        EnlaceDoble(1, codigoDelegacion, nullptr);
        EnlaceDoble(2, b + df(DF::CodigoAdministracion), codigoDelegacion);
        EnlaceDoble(3, b + df(DF::Delegacion), nullptr);
        EnlaceDoble(4, b + df(DF::Administracion), codigoDelegacion);
        EnlaceDoble(17, b + df(DF::MesDeclaracion), nullptr);
    }
    // Runs without a block too, which gives a blank. Only the first character is written, so the
    // second stays zero and ends the text.
    m_marca[0] = MarcaAsignacion(b, DameModalidadDeclaracion(m_pDocumento));
    if (ControlDescriptor* d = Campo(21))
        d->valor = m_marca;
}

void PAGPDFControlList::ResetRows()
{
    BindControls(1);
    if (CRentaDoc* d = Renta())
        d->PreparaIdentificacion();
    AplicaReglas(0);
}
