// Every cell that holds a value per person reads, in each person view, a value of its own: on every
// page of both forms, in every view and on every sheet that output prepares, a cell bound into the
// data block keeps its five values inside the record where they start, and a mark that the page keeps
// for print reads alike in every view.
#include "entornopaginas.h"

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <core/c714doc.h>
#include <pages/clasespagina.h>
#include <views/controldescriptor.h>
#include <views/pagecontrollist.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace {

// Bytes of one of the values of a cell, by its type letter; 0 for a type without values per person.
std::size_t bytesValor(const ControlDescriptor& d)
{
    switch (d.Tipo()) {
        case 'B':
            return 1;
        case 'C':
        case 'I':
            return 4;
        case 'F':
        case 'M':
        case 'R':
            return 8;
        case 'A':
        case 'D':
        case 'E':
        case 'G':
        case 'L':
        case 'P':
        case 'S':
        case 'Z':
            return static_cast<std::size_t>(std::max(d.digitos, 0));
        default:
            return 0;
    }
}

// The record of `registros` that holds block offset `offset`, or null.
const Registro* registroDe(std::span<const RegistroNombrado> registros, std::size_t offset)
{
    for (const RegistroNombrado& r : registros)
        if (offset >= r.posicion.offset && offset < r.posicion.fin())
            return &r.posicion;
    return nullptr;
}

struct Barrido {
    EntornoPaginas e;
    C714Doc patrimonio{e.contexto};

    Barrido()
    {
        e.CargaDeclaracion();
        e.PonSujetos(true, true, 1);
    }
    CKodalDoc& documento(int pagina) { return pagina >= 300 ? static_cast<CKodalDoc&>(patrimonio) : e.documento; }
    // The wealth-tax form has no person views.
    void ponVista(int pagina, int vista)
    {
        if (pagina < 300)
            e.documento.PonVistaPersona(vista);
    }

    std::unique_ptr<PageControlList> lista(int pagina)
    {
        auto l = CreaListaPagina(pagina);
        l->m_pDocumento = &documento(pagina);
        EXPECT_EQ(l->LoadControlsScaled(pagina, 0, 1.0, &e.contexto.baseDatosLocal()), 1) << pagina;
        l->ResetRows();
        return l;
    }

    // Checks every cell with values per person of `l` (page `pagina`, view `vista`) as it is bound now.
    void compruebaCeldas(PageControlList& l, int pagina, int vista, const std::string& donde)
    {
        CKodalDoc& doc = documento(pagina);
        const auto* bloque = doc.Bloque();
        const std::span<const RegistroNombrado> registros = pagina >= 300
                                                                ? std::span<const RegistroNombrado>(Registros714)
                                                                : std::span<const RegistroNombrado>(Registros100);
        for (int i = 0; i < l.GetSize(); ++i) {
            ControlDescriptor* d = l.GetAt(i);
            const std::size_t ancho = bytesValor(*d);
            if (!d->valor || d->valoresPersona < 2 || ancho == 0)
                continue;
            SCOPED_TRACE(donde + ", field " + std::to_string(i + 1) + " " + d->Identifica);
            const auto* p = static_cast<const unsigned char*>(d->valor);
            const std::size_t bytes = ancho * static_cast<std::size_t>(d->valoresPersona);
            if (p >= bloque && p < bloque + doc.TamanioBloque()) {
                const std::size_t offset = static_cast<std::size_t>(p - bloque);
                const Registro* r = registroDe(registros, offset);
                ASSERT_NE(r, nullptr) << "block offset " << offset << " in no record";
                EXPECT_LE(offset + bytes, r->fin())
                    << "the values from block offset " << offset << " run past the record that ends at " << r->fin();
            } else if (d->PintarEn == 2) {
                // A mark of the page's own that only paper shows: the same in every person's view.
                d->ReadValue();
                const std::string propio = d->texto;
                for (int v = 1; v <= 5; ++v) {
                    ponVista(pagina, v);
                    d->ReadValue();
                    EXPECT_EQ(d->texto, propio) << "read in view " << v;
                }
                ponVista(pagina, vista);
            }
        }
    }
};

TEST(CeldasPorPersona, EachViewReadsAValueOfItsOwnOnEveryPageAndSheet)
{
    Barrido b;
    for (const ClasePagina& c : ClasesPagina()) {
        const int vistas = c.pagina >= 300 ? 1 : 5;
        for (int vista = 1; vista <= vistas; ++vista) {
            b.ponVista(c.pagina, vista);
            const std::string donde = std::string(c.nombre) + ", view " + std::to_string(vista);
            // As the submission file and the print prepare the sheets: in order on one list.
            auto escritura = b.lista(c.pagina);
            b.compruebaCeldas(*escritura, c.pagina, vista, donde + ", on screen");
            for (int hoja = 1; hoja <= 6 && escritura->PrepareSheet(hoja, 0) == 1; ++hoja) {
                escritura->SetPrintMarks(hoja);
                b.compruebaCeldas(*escritura, c.pagina, vista, donde + ", sheet " + std::to_string(hoja));
            }
            // As the draft prepares one sheet: on a list of its own.
            for (int hoja = 1; hoja <= 6; ++hoja) {
                auto borrador = b.lista(c.pagina);
                if (borrador->PrepareSheet(hoja, 1) != 1)
                    break;
                b.compruebaCeldas(*borrador, c.pagina, vista, donde + ", draft sheet " + std::to_string(hoja));
            }
        }
    }
}

}  // namespace
