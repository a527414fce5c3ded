// Page 205: the sheet count of the activity rows, the reduction check on the yield cells, which
// cells run the section step, the checks of the information record (a repeated activity deleted,
// staff against the staff modules) and the split print listing.
#include "entornopaginas.h"

#include <pages/renta/ord005.h>
#include <pages/renta/ord005controllist.h>

#include <calc/bloquedatos100.h>
#include <core/calcularenta.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace E4 = DatosApartadoE4;
namespace IA = InfoActividad;

// The static lives inside the function and is returned by reference, so the plain function below
// and the tests work on one counter that outlives a single test; abre() sets it back to zero.
int& pasosE()
{
    static int n = 0;
    return n;
}

// Takes the place of the step E entry in the function table. It counts calls with step 4 and
// passes all its arguments on, returning the real result, so the figures in the block come out as
// in a normal run.
int cuentaE(void* e1, void* e2, void* e3, void* e4, void* e5, int paso)
{
    if (paso == 4)
        ++pasosE();
    return Calculos100E(e1, e2, e3, e4, e5, paso);
}

struct Pagina205 : ::testing::Test {
    EntornoPaginas e;
    FuncionesRenta funciones = funcionesLiquidor();
    std::unique_ptr<ORD005> pagina;

    void SetUp() override
    {
        e.CargaDeclaracion();  // the declarant's view: every row in its place
        // The entry is replaced before the table is handed to the document, and the page is opened
        // later still, by abre().
        funciones.calculos100E = &cuentaE;
        e.documento.PonFunciones(funciones);
    }
    // Tests write their rows first and then call this, so the page opens on them. Counter and
    // messages are cleared last, which keeps whatever the opening itself caused out of the
    // expectations. A second call replaces the earlier page.
    void abre()
    {
        pagina = e.Abre<ORD005>();
        pasosE() = 0;
        e.mensajes.limpia();
    }
    // Points straight into the declaration's block, so a write through it changes the stored row.
    // The tests also use fila(0) as the start of the whole table when they zero it, which relies
    // on the rows being contiguous.
    unsigned char* fila(int k) { return e.bloque() + E4::Posicion.en(E4::fila(k)); }
    // An activity of code `codigo` held by the declarant, with its identifier text.
    void actividad(int k, std::int32_t codigo, unsigned char titular = 2)
    {
        // The holder byte is 2 for the declarant, the default, and 3 for the spouse.
        fila(k)[E4::Codigo] = titular;
        // Copied byte by byte because the field sits at a byte offset in the row, with no promise
        // of alignment for a 32-bit integer.
        std::memcpy(fila(k) + E4::Epigrafe, &codigo, sizeof codigo);
        PonTexto(fila(k), E4::IdActividad, std::to_string(codigo));
    }
    // Needs an open page: before abre() the pointer is null.
    ORD005ControlList& lista() { return *pagina->ListaPagina(); }
    // Returns a copy of the row's information record. A test edits the copy as the dialog would,
    // and the row keeps its old record until the check and the store run.
    ORD005::Informacion informacionDe(int k)
    {
        ORD005::Informacion r;
        std::memcpy(r.data(), fila(k) + E4::Informacion, r.size());
        return r;
    }
};

TEST_F(Pagina205, LasHojasComplementariasCuentanLasActividadesDeLaPersona)
{
    struct Caso {
        int actividades;
        int hojas;
    };
    // One activity needs no extra sheet; from two on there is one sheet for two activities,
    // rounded up, so 3 activities give 2 sheets, the same as 4.
    for (const Caso c : {Caso{0, 0}, Caso{1, 0}, Caso{2, 1}, Caso{3, 2}, Caso{4, 2}}) {
        SCOPED_TRACE(c.actividades);
        std::memset(fila(0), 0, E4::TamanoFila * E4::NumFilas);
        for (int k = 0; k < c.actividades; ++k)
            actividad(k, 170 + k);
        abre();
        EXPECT_EQ(lista().Hojas(), c.hojas);
    }
    // A row of the spouse does not count in the declarant's view.
    std::memset(fila(0), 0, E4::TamanoFila * E4::NumFilas);
    actividad(0, 173);
    actividad(1, 174);
    // Three rows are filled but one has holder 3. Counting them all would give 2 sheets; the
    // declarant's two give 1.
    actividad(2, 175, 3);
    abre();
    EXPECT_EQ(lista().Hojas(), 1);
}

TEST_F(Pagina205, LaMinoracionQueExcedeSuLimiteSeAvisaYCorregirLaRechaza)
{
    struct Caso {
        double base, marca, importe;
        bool aviso;
    };
    // Values before the recalculation: base x 0.3 + 100 below the amount warns while the mark is on.
    const Caso casos[] = {{1000, 1, 500, true}, {1000, 1, 400, false}, {1000, 0, 500, false}, {2000, 1, 500, false}};
    // With base 1000 the limit is 1000 x 0.3 + 100 = 400: an amount of 500 warns, while 400 is
    // exactly on the limit and passes. Base 2000 raises the limit to 700, so 500 fits.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.importe);
        actividad(0, 173);
        abre();
        unsigned char* listada = lista().FilaListada(0);
        PonDoble(listada, E4::Incremento, c.base);
        PonDoble(listada, E4::RendimientoPropio, c.marca);
        PonDoble(listada, E4::MinoracionFinal, c.importe);
        // The answer is queued before the change, since the message is raised and answered inside
        // OnCellChanged.
        if (c.aviso)
            e.mensajes.responde(BOTON_CORREGIR);
        const int r = pagina->OnCellChanged(44);
        EXPECT_EQ(e.mensajes.claves(), c.aviso ? std::vector<std::string>{"100V194"} : std::vector<std::string>{});
        EXPECT_EQ(r, c.aviso ? 0 : 1) << "Corregir keeps the editor on the cell";
        e.mensajes.limpia();
    }
}

TEST_F(Pagina205, LaCantidadDeUnModuloConDialogoEsperaAlDialogoParaRecalcular)
{
    actividad(0, 173);
    // Groups 0 and 1 get kinds 2 and 3 before the page opens; cells 9 and 12 in the table below
    // are their quantities.
    fila(0)[E4::modulo(0) + E4::ModuloTipo] = 2;
    fila(0)[E4::modulo(1) + E4::ModuloTipo] = 3;
    abre();
    struct Caso {
        const char* que;
        // A pointer to member lets one table drive both entry points: a value typed in the cell
        // and a dialog that has stored its data.
        int (ORD005::*gancho)(int);
        int campo;
        int pasos;
    };
    // Typing in cell 9 adds no step because its dialog is still to come, and the same cell adds
    // one when the dialog reports back. Cell 50 is cell 9 of the second row, 41 fields further on,
    // as 46 is to 5 in the print test.
    const Caso casos[] = {
        {"typed quantity of a kind-2 module", &ORD005::OnCellChanged, 9, 0},
        {"typed quantity of a kind-3 module", &ORD005::OnCellChanged, 12, 1},
        {"its dialog stored", &ORD005::OnDetalleCambiado, 9, 1},
        {"an editable result cell", &ORD005::OnCellChanged, 31, 1},
        {"the second row's quantity from its dialog", &ORD005::OnDetalleCambiado, 50, 1},
    };
    // The full calculation that ends every change runs the step too: a cell without action of its
    // own gives the count to take away.
    pagina->OnCellChanged(99);
    const int calculo = pasosE();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        pasosE() = 0;
        (pagina.get()->*c.gancho)(c.campo);
        // The baseline is taken away, so 0 means that just the closing full calculation ran the
        // step, and 1 that the page ran it once more by itself.
        EXPECT_EQ(pasosE() - calculo, c.pasos);
    }
}

TEST_F(Pagina205, UnaActividadRepetidaSeElimina)
{
    struct Caso {
        double importe0, importe1;
        const char *nif0, *nif1;
        bool repetida;
    };
    // Both rows carry code 173, so the other data decide. Percentages of 10 and 20 with the same
    // NIF are still a repeat; with different NIFs they are not, nor is 10 beside 0.
    const Caso casos[] = {{0, 0, "", "", true},
                          {10, 20, "A11111111", "B22222222", false},
                          {10, 20, "A11111111", "A11111111", true},
                          {10, 0, "A11111111", "", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nif0) + "/" + c.nif1);
        std::memset(fila(0), 0, E4::TamanoFila * E4::NumFilas);
        actividad(0, 173);
        PonDoble(fila(0), E4::Porcentaje, c.importe0);
        PonTexto(fila(0), E4::NifEntidad, c.nif0);
        actividad(1, 173);
        // The quantity 3 marks row 1, to tell later whether its modules stayed or went with it.
        // Row 2, with code 175, shows whether the rows below moved up.
        PonDoble(fila(1) + E4::modulo(0), E4::ModuloCantidad, 3);
        PonDoble(fila(1), E4::Dias, 200);
        actividad(2, 175);
        abre();
        ORD005::Informacion nueva = informacionDe(1);
        PonDoble(nueva.data(), IA::Porcentaje, c.importe1);
        PonTexto(nueva.data(), IA::Nif, c.nif1);
        PonDoble(nueva.data(), IA::Dias, 200);

        const int r = pagina->CompruebaInfoActividad(1, nueva, 0);
        // Runs after a rejected record too. By then row 1 holds the activity that moved up, and
        // the checks below prove that the store does not write the deleted activity's data over
        // it.
        lista().Orden(1, 101, 0);  // the store that follows the dialog's OK

        EXPECT_EQ(r, c.repetida ? 0 : 1);
        EXPECT_EQ(e.mensajes.claves(), c.repetida ? std::vector<std::string>{"100M007"} : std::vector<std::string>{});
        auto codigo = [this](int k) {
            std::int32_t v = 0;
            std::memcpy(&v, fila(k) + E4::Epigrafe, sizeof v);
            return v;
        };
        EXPECT_EQ(codigo(0), 173) << "the row repeated stays";
        if (c.repetida) {
            EXPECT_EQ(codigo(1), 175) << "the repeated row is gone and the row below moves up";
            EXPECT_EQ(codigo(2), 0);
            // Had only the code moved up, the 3 of the deleted row would still be here.
            EXPECT_EQ(Doble(fila(1) + E4::modulo(0), E4::ModuloCantidad), 0);
            EXPECT_EQ(lista().reenfoca, 0) << "the row now shown there has a holder";
        } else {
            EXPECT_EQ(codigo(1), 173);
            EXPECT_EQ(Doble(fila(1) + E4::modulo(0), E4::ModuloCantidad), 3) << "with its modules";
            EXPECT_EQ(Doble(fila(1), E4::Porcentaje), c.importe1) << "and its new record";
            EXPECT_EQ(codigo(2), 175);
        }
        e.mensajes.limpia();
    }
}

TEST_F(Pagina205, ElPersonalDebeCoincidirConLosModulosDePersonal)
{
    struct Caso {
        double personal, horas0, horas1;
        unsigned char tipo1;
        bool aviso;
    };
    // Staff and staff hours must both be present or both absent: 2 with no hours warns, and so
    // does 0 with 3 hours. A staff of -1 counts as none. Hours in a kind 15 module satisfy the
    // check, but the same 4 hours under kind 2 do not. Either hours column will do, as the two
    // groups fill different ones.
    const Caso casos[] = {{2, 0, 0, 15, true},  {0, 3, 0, 1, true}, {-1, 0, 0, 1, false},
                          {2, 0, 4, 15, false}, {2, 0, 4, 2, true}, {1, 2, 0, 3, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.personal);
        actividad(0, 173);
        PonDoble(fila(0) + E4::modulo(0), E4::ModuloHoras1, c.horas0);
        fila(0)[E4::modulo(1) + E4::ModuloTipo] = c.tipo1;
        PonDoble(fila(0) + E4::modulo(1), E4::ModuloHoras2, c.horas1);
        abre();
        ORD005::Informacion nueva = informacionDe(0);
        PonDoble(nueva.data(), IA::Empleados, c.personal);
        // The result is 1 with or without the message: this mismatch is reported but does not
        // reject the record.
        EXPECT_EQ(pagina->CompruebaInfoActividad(0, nueva, 0), 1);
        EXPECT_EQ(e.mensajes.claves(), c.aviso ? std::vector<std::string>{"100M012"} : std::vector<std::string>{});
    }
}

TEST_F(Pagina205, LaPrimeraHojaSeparaLasActividadesPropiasDeLasDeEntidades)
{
    // Rows 1 and 3 get a percentage and an entity, rows 0 and 2 stay the declarant's own, so the
    // two sorts alternate and the listing has to regroup them.
    for (int k = 0; k < 4; ++k)
        actividad(k, 180 + k);
    PonDoble(fila(1), E4::Porcentaje, 50);
    PonTexto(fila(1), E4::NifEntidad, "E11111111");
    PonDoble(fila(3), E4::Porcentaje, 25);
    PonTexto(fila(3), E4::NifEntidad, "E33333333");
    abre();

    // The sheet must be prepared before the cells are read, because ReadValue then fetches the
    // rows assigned to it.
    ASSERT_EQ(lista().PrepareSheet(1, 1), 1);
    auto texto = [this](int campo) {
        ControlDescriptor* d = pagina->Campo(campo);
        d->ReadValue();
        return d->texto;
    };
    EXPECT_EQ(texto(5), "180") << "the rows of zero amount in the main cells";
    EXPECT_EQ(texto(46), "182");
    EXPECT_EQ(texto(88), Texto(fila(1), E4::EntidadNif, 9)) << "the tails of the others in the bottom cells";
    EXPECT_EQ(texto(94), Texto(fila(3), E4::EntidadNif, 9));
    // The bottom cells were compared with the row itself; this fixes the row's value, so two blank
    // texts could not pass as a match.
    EXPECT_EQ(Texto(fila(1), E4::EntidadNif, 9), "E11111111") << "the calculation gives the entity's part";
}

}  // namespace

TEST_F(Pagina205, UnaParticipacionVaciadaBorraLasHorasDelModuloDePersonasNoAsalariadas)
{
    struct Caso {
        int grupo;               // the group holding the kind-2 module
        unsigned char otroTipo;  // the kind of the other group
    };
    // The kind 2 module is placed in group 1 and then in group 2, so it has to be found by its
    // kind and not by its position.
    const Caso casos[] = {{1, 0}, {2, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        std::memset(fila(0), 0, E4::TamanoFila * E4::NumFilas);
        actividad(0, 173);
        PonDoble(fila(0), E4::Porcentaje, 50);
        const int otro = c.grupo == 1 ? 2 : 1;
        unsigned char* m = fila(0) + E4::modulo(c.grupo);
        unsigned char* n = fila(0) + E4::modulo(otro);
        m[E4::ModuloTipo] = 2;
        n[E4::ModuloTipo] = c.otroTipo;
        const double horas[] = {1800, 900, 900};
        int k = 0;
        for (std::size_t o : {E4::ModuloHoras1, E4::ModuloHoras2, E4::ModuloHorasAnuales}) {
            PonDoble(m, o, horas[k++]);
            // A figure of 7 in all three counts of the other group would reveal clearing that
            // reaches too far.
            PonDoble(n, o, 7);
        }
        PonDoble(m, E4::ModuloHoras1Anterior, 5);
        abre();
        ORD005::Informacion nueva = informacionDe(0);
        // The participation goes from the stored 50 to 0, which is what sets off the clearing.
        PonDoble(nueva.data(), IA::Porcentaje, 0);

        EXPECT_EQ(pagina->CompruebaInfoActividad(0, nueva, 0), 1);
        lista().Orden(0, 101, 0);

        // Stops the test here if there was no message, since front() on an empty vector is
        // undefined.
        ASSERT_FALSE(e.mensajes.claves().empty());
        EXPECT_EQ(e.mensajes.claves().front(), "100M011");
        for (std::size_t o : {E4::ModuloHoras1, E4::ModuloHoras2, E4::ModuloHorasAnuales}) {
            EXPECT_EQ(Doble(m, o), 0) << "hour count at +" << o;
            EXPECT_EQ(Doble(n, o), 7) << "the other group keeps its figure at +" << o;
        }
        EXPECT_EQ(Doble(m, E4::ModuloHoras1Anterior), 5) << "the previous year's hours stay";
        e.mensajes.limpia();
    }
}

// A participation emptied in the same Aceptar that raises the staff: the answer to "100M006" is what
// the row keeps when it is stored, the staff modules cleared (Aceptar) or the rise refused
// (Cancelar), beside the hours that "100M011" clears.
TEST_F(Pagina205, LaRespuestaA100M006SeGuardaAunqueLaParticipacionSeVacie)
{
    struct Caso {
        int respuesta;
        unsigned char aumento;  // the staff rise stored
        double horasPersonal;   // the staff module's hours stored
    };
    for (const Caso& c : {Caso{BOTON_ACEPTAR, 1, 0}, Caso{BOTON_CANCELAR, 0, 1800}}) {
        SCOPED_TRACE(c.respuesta);
        std::memset(fila(0), 0, E4::TamanoFila * E4::NumFilas);
        actividad(0, 173);
        PonDoble(fila(0), E4::Porcentaje, 50);
        unsigned char* personal = fila(0) + E4::modulo(0);
        personal[E4::ModuloTipo] = 1;
        // Both modules start with 1800 hours, so the outcome shows which were cleared: 0 and 0
        // after Aceptar, 1800 and 0 after Cancelar.
        PonDoble(personal, E4::ModuloHoras1, 1800);
        unsigned char* horas = fila(0) + E4::modulo(1);
        horas[E4::ModuloTipo] = 2;
        PonDoble(horas, E4::ModuloHoras1, 1800);
        abre();
        ORD005::Informacion nueva = informacionDe(0);
        PonDoble(nueva.data(), IA::Porcentaje, 0);
        nueva[IA::AumentoPersonal] = 1;
        PonDoble(nueva.data(), IA::Empleados, 1);
        e.mensajes.responde(c.respuesta);

        // Cancelar refuses the staff rise, not the record: the check still returns 1 and the store
        // goes ahead.
        EXPECT_EQ(pagina->CompruebaInfoActividad(0, nueva, 0), 1);
        lista().Orden(0, 101, 0);  // the store that follows the dialog's OK

        // The order matters too: the staff question comes before the notice about the emptied
        // participation.
        EXPECT_EQ(e.mensajes.claves(), (std::vector<std::string>{"100M006", "100M011"}));
        EXPECT_EQ(fila(0)[E4::Informacion + IA::AumentoPersonal], c.aumento);
        EXPECT_EQ(Doble(personal, E4::ModuloHoras1), c.horasPersonal);
        EXPECT_EQ(Doble(horas, E4::ModuloHoras1), 0);
        EXPECT_EQ(Doble(fila(0) + E4::Informacion, IA::Porcentaje), 0) << "the record accepted stays";
        e.mensajes.limpia();
    }
}
