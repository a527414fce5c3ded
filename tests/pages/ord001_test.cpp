// Page 201: one page for five person views. The identification of the person shown and of that
// person's spouse is kept once per view and copied into its twins; the family rows shown are the
// ones that belong to the person shown.
#include "entornopaginas.h"

#include <pages/renta/ord001.h>
#include <pages/renta/ord001controllist.h>

#include <calc/bloquedatos100.h>
#include <core/cmensajedlg.h>
#include <views/controldescriptor.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace DF = DatosFamiliares;
namespace DP = DatosPersonales;

constexpr std::size_t df(std::size_t c) { return DF::Posicion.en(c); }

struct Pagina201 : ::testing::Test {
    EntornoPaginas e;
    std::unique_ptr<ORD001> pagina;

    void abre(bool conyuge, bool hijos, int vista)
    {
        e.CargaDeclaracion();
        e.PonSujetos(conyuge, hijos, vista);
        pagina = e.Abre<ORD001>();
    }
    ORD001ControlList& lista() { return *pagina->ListaPagina(); }
    // What the editor does: the typed text into the item of the view, then the page's check.
    int teclea(int campo, const std::string& texto, std::size_t ancho)
    {
        ControlDescriptor* d = pagina->Campo(campo);
        const int v = e.documento.modalidad();
        auto* item = static_cast<unsigned char*>(d->valor) + (d->valoresPersona >= 2 ? ancho * (v - 1) : 0);
        std::memset(item, ' ', ancho);
        std::memcpy(item, texto.data(), texto.size());
        return pagina->OnCellChanged(campo);
    }
};

TEST_F(Pagina201, ElNifDeXYOchoCerosSoloSeAdmiteSinComprobarDondeCorresponde)
{
    struct Caso {
        int vista;
        int campo;
        bool comprobado;                                  // the check runs (and refuses the number)
        std::vector<std::pair<std::size_t, int>> copias;  // twins: array, view
    };
    const Caso casos[] = {
        // Field 5 in the spouse view is the spouse: the Cónyuge items of the unit and declarant views.
        {3, 5, false, {{df(DF::nifOtroConyuge(1)), 1}, {df(DF::nifOtroConyuge(1)), 2}}},
        // Field 24 in the unit and declarant views is the spouse too.
        {1, 24, false, {{df(DF::nifOtroConyuge(1)), 2}, {df(DF::nif(1)), 3}}},
        {2, 24, false, {{df(DF::nifOtroConyuge(1)), 1}, {df(DF::nif(1)), 3}}},
        // Elsewhere the number is checked: refused, blanked, copied nowhere.
        {2, 5, true, {}},
        {3, 24, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("view " + std::to_string(c.vista) + " field " + std::to_string(c.campo));
        abre(true, false, c.vista);
        for (const auto& [array, vista] : c.copias)
            PonTexto(e.bloque(), array + 9 * static_cast<std::size_t>(vista - 1), "11111111H");

        EXPECT_EQ(teclea(c.campo, "X00000000", 9), 1);

        const bool mensaje = !e.mensajes.claves().empty();
        EXPECT_EQ(mensaje, c.comprobado);
        if (c.comprobado) {
            EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"NIFE001"});
        }
        for (const auto& [array, vista] : c.copias)
            EXPECT_EQ(Texto(e.bloque(), array + 9 * static_cast<std::size_t>(vista - 1), 9), "X00000000")
                << "twin in view " << vista;
        if (!c.comprobado) {
            EXPECT_EQ(std::string(c.campo == 5 ? e.documento.m_nifPrimero : e.documento.m_nifSegundo, 9), "X00000000");
        }
    }
}

TEST_F(Pagina201, UnaEdicionSeCopiaASusGemelosPorLaReglaDeSecciones)
{
    // The first surname: Declarante section at 1218, Cónyuge section at 1967, 15 characters.
    const std::size_t declarante = df(DF::apellido1(1)), conyuge = df(DF::apellido1OtroConyuge(1));
    auto item = [](std::size_t array, int vista) { return array + 15 * static_cast<std::size_t>(vista - 1); };
    struct Caso {
        int vista;
        int campo;
        std::vector<std::size_t> gemelos;
    };
    const Caso casos[] = {
        {1, 6, {item(declarante, 2), item(conyuge, 3)}},
        {2, 6, {item(declarante, 1), item(conyuge, 3)}},
        {3, 6, {item(conyuge, 1), item(conyuge, 2)}},
        {1, 25, {item(conyuge, 2), item(declarante, 3)}},
        {2, 25, {item(conyuge, 1), item(declarante, 3)}},
        {3, 25, {item(declarante, 1), item(declarante, 2)}},
        {4, 6, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("view " + std::to_string(c.vista) + " field " + std::to_string(c.campo));
        abre(true, true, c.vista);
        const std::string antes = Texto(e.bloque(), DF::Posicion.offset, DF::Posicion.tamano);

        EXPECT_EQ(teclea(c.campo, "PEREZ", 15), 1);

        for (std::size_t g : c.gemelos)
            EXPECT_EQ(Texto(e.bloque(), g, 5), "PEREZ") << g;
        // Nothing else of the record changed but the item typed and its twins.
        const std::string despues = Texto(e.bloque(), DF::Posicion.offset, DF::Posicion.tamano);
        int distintos = 0;
        for (std::size_t i = 0; i < antes.size(); ++i)
            distintos += antes[i] != despues[i];
        EXPECT_LE(distintos, 15 * static_cast<int>(1 + c.gemelos.size()));
    }
}

TEST_F(Pagina201, ElAnioSeComprueba_AntesDeCopiarse)
{
    // A refused year stays in the view typed: its twins keep their value, and the cell is refused.
    abre(true, false, 1);
    PonTexto(e.bloque(), df(DF::anioNacimiento(2)), "1960");
    PonTexto(e.bloque(), df(DF::anioOtroConyuge(3)), "1960");

    EXPECT_EQ(teclea(21, "2050", 4), 0);

    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"CVANO1"});
    EXPECT_EQ(Texto(e.bloque(), df(DF::anioNacimiento(2)), 4), "1960");
    EXPECT_EQ(Texto(e.bloque(), df(DF::anioOtroConyuge(3)), 4), "1960");

    // A valid one is copied.
    EXPECT_EQ(teclea(21, "1958", 4), 1);
    EXPECT_EQ(Texto(e.bloque(), df(DF::anioNacimiento(2)), 4), "1958");
    EXPECT_EQ(Texto(e.bloque(), df(DF::anioOtroConyuge(3)), 4), "1958");
}

TEST_F(Pagina201, ElAnioYLaMinusvaliaDelConyugeRechazadosSeBorranEnLasTresVistas)
{
    // Field 36 (the spouse's year) and field 37 (the spouse's degree), typed in the unit view: the
    // check blanks the refused value, which then reaches its twins of the declarant and spouse views.
    struct Caso {
        int campo;
        const char* clave;
    };
    for (const Caso& c : {Caso{36, "CVANO1"}, Caso{37, "100R158"}}) {
        SCOPED_TRACE(c.campo);
        abre(true, false, 1);
        const bool anio = c.campo == 36;
        const std::size_t propio = anio ? df(DF::anioOtroConyuge(1)) : df(DF::minusvaliaOtroConyuge(1));
        const std::size_t gemelos[] = {anio ? df(DF::anioOtroConyuge(2)) : df(DF::minusvaliaOtroConyuge(2)),
                                       anio ? df(DF::anioNacimiento(3)) : df(DF::minusvalia(3))};
        for (const std::size_t g : gemelos) {
            if (anio)
                PonTexto(e.bloque(), g, "1960");
            else
                PonDoble(e.bloque(), g, 45);
        }
        ControlDescriptor* d = pagina->Campo(c.campo);
        if (anio)
            PonTexto(static_cast<unsigned char*>(d->valor), 0, "2050");
        else
            PonDoble(static_cast<unsigned char*>(d->valor), 0, 20);

        EXPECT_EQ(pagina->OnCellChanged(c.campo), 0) << "the cell is refused";

        EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{c.clave});
        for (const std::size_t g : {propio, gemelos[0], gemelos[1]}) {
            if (anio)
                EXPECT_EQ(Texto(e.bloque(), g, 4), std::string(4, '\0')) << g;
            else
                EXPECT_EQ(Doble(e.bloque(), g), 0) << g;
        }
    }
}

TEST_F(Pagina201, LaMinusvaliaDelConyugeEsLaQueEscribenLosDatosFamiliares)
{
    // The spouse's degree that the family data copy for the unit and declarant views, and the
    // declarant's that they copy for the spouse view.
    abre(true, false, 1);
    for (std::size_t copia : DF::CopiasMinusvaliaConyuge)
        PonDoble(e.bloque(), df(copia), 45);
    PonDoble(e.bloque(), df(DF::CopiaMinusvaliaDeclarante), 70);
    for (auto [vista, texto] : {std::pair{1, "45"}, {2, "45"}, {3, "70"}}) {
        e.documento.PonVistaPersona(vista);
        pagina->ActualizaDatos();
        ControlDescriptor* d = pagina->Campo(37);
        d->ReadValue();
        EXPECT_EQ(d->texto, texto) << "view " << vista;
    }
}

// A descendant row: NIF, year (4 characters at +42), code byte +70, flags +71, attribution +66.
void ponDescendiente(unsigned char* b, int k, const char* nif, const char* anio, char codigo, unsigned char sinMinimo,
                     char atribucionDeclarante)
{
    const std::size_t f = df(DF::descendiente(k));
    std::memset(b + f, 0, DF::TamanoFila);
    PonTexto(b, f + DF::Nif, nif);
    PonTexto(b, f + DF::Anio, anio);
    b[f + DF::Relacion] = static_cast<unsigned char>(codigo);
    b[f + DF::SinMinimo] = sinMinimo;
    b[f + DF::ClaveDeclarante] = static_cast<unsigned char>(atribucionDeclarante);
}

std::vector<std::string> nifsMostrados(ORD001& pagina)
{
    std::vector<std::string> r;
    for (int k = 0; k < 12; ++k) {
        ControlDescriptor* d = pagina.Campo(41 + 6 * k);
        const std::string nif(static_cast<const char*>(d->valor), 9);
        if (nif[0] != '\0')
            r.push_back(nif);
    }
    return r;
}

TEST_F(Pagina201, LasFilasDeFamiliaSonLasDeLaPersonaMostrada)
{
    struct Caso {
        int vista;
        bool conyuge;
        std::vector<std::string> nifs;
    };
    const Caso casos[] = {
        // Declarant with a spouse: the 1982 child without minimum is left out; the 1981 one with
        // code '1' and a blank attribution is shown; one attributed elsewhere ('2') is not.
        {2, true, {"22222222J"}},
        // Unit view, and the declarant alone: every row in its place.
        {1, true, {"11111111H", "22222222J", "33333333P"}},
        {2, false, {"11111111H", "22222222J", "33333333P"}},
        // A child shows no family rows.
        {4, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("view " + std::to_string(c.vista));
        e.CargaDeclaracion();
        unsigned char* b = e.bloque();
        ponDescendiente(b, 0, "11111111H", "1982", '1', 1, ' ');
        ponDescendiente(b, 1, "22222222J", "1981", '1', 0, ' ');
        ponDescendiente(b, 2, "33333333P", "1990", '1', 0, '2');
        e.PonSujetos(c.conyuge, c.vista >= 4, c.vista);
        pagina = e.Abre<ORD001>();

        EXPECT_EQ(nifsMostrados(*pagina), c.nifs);
    }
}

TEST_F(Pagina201, LasVistasDeHijosNoMuestranAscendientes)
{
    e.CargaDeclaracion();
    PonTexto(e.bloque(), df(DF::ascendiente(0)) + DF::Nif, "44444444A");
    e.bloque()[df(DF::ascendiente(0)) + DF::ClaveUnidad + 1] = '1';
    e.PonSujetos(true, true, 4);
    pagina = e.Abre<ORD001>();
    EXPECT_EQ(lista().m_ascendientes[0], 0);
    e.documento.PonVistaPersona(2);
    pagina->ActualizaDatos();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(lista().m_ascendientes.data()), 9), "44444444A");
}

TEST_F(Pagina201, LasFilasDeFamiliaEditadasSeGuardanEnLaDeclaracion)
{
    // In a view that shows every row in its place, what the user changes in a family row (by typing
    // or through the list's dialog) reaches the declaration; a rebinding keeps it.
    abre(true, false, 1);
    unsigned char* copia = lista().m_descendientes.data();
    PonTexto(copia, DF::NombreFila, "RUIZ SOLA, ANA");

    pagina->OnCellChanged(42);
    pagina->ActualizaDatos();

    EXPECT_EQ(Texto(e.bloque(), df(DF::descendiente(0)) + DF::NombreFila, 14), "RUIZ SOLA, ANA");
    EXPECT_EQ(Texto(copia, DF::NombreFila, 14), "RUIZ SOLA, ANA");

    // The dialog of field 41 changed the whole copy.
    PonTexto(copia + DF::TamanoFila, DF::Nif, "55555555K");
    EXPECT_EQ(pagina->OnDetalleCambiado(41), 0);
    EXPECT_EQ(Texto(e.bloque(), df(DF::descendiente(1)) + DF::Nif, 9), "55555555K");
}

TEST_F(Pagina201, SolteroYViudoSeExcluyen)
{
    abre(false, false, 2);
    unsigned char* b = e.bloque();
    const std::size_t soltero = df(DF::marcaEstadoCivil(1, 2)), viudo = df(DF::marcaEstadoCivil(3, 2));
    for (auto [campo, marcado, otro] : {std::tuple{17, soltero, viudo}, {19, viudo, soltero}}) {
        b[otro] = 1;
        b[marcado] = 1;
        EXPECT_EQ(pagina->OnSeleccionCampo(campo), 0);
        EXPECT_EQ(b[otro], 0) << campo;
        EXPECT_EQ(b[marcado], 1) << campo;
    }
    // Unmarking leaves the other alone.
    b[viudo] = 1;
    b[soltero] = 0;
    pagina->OnSeleccionCampo(17);
    EXPECT_EQ(b[viudo], 1);
}

TEST_F(Pagina201, ElEstadoCivilSeImprimeComoUnDigito)
{
    abre(false, false, 2);
    for (int m = 0; m <= 4; ++m) {
        for (int k = 1; k <= 4; ++k)
            e.bloque()[df(DF::marcaEstadoCivil(k, 2))] = 0;
        if (m > 0)
            e.bloque()[df(DF::marcaEstadoCivil(m, 2))] = 1;
        // The third mark too, so that the first one set counts.
        if (m == 2)
            e.bloque()[df(DF::marcaEstadoCivil(3, 2))] = 1;

        lista().SetPrintMarks(1);

        ControlDescriptor* d = pagina->Campo(17);
        d->ReadValue();
        EXPECT_EQ(d->texto, m == 0 ? "" : std::string(1, static_cast<char>('0' + m))) << m;
        EXPECT_STREQ(d->FmInternet, "010X");
        EXPECT_EQ(d->FormatForInternet(d->FmInternet), m == 0 ? " " : std::string(1, static_cast<char>('0' + m)));
    }
}

TEST_F(Pagina201, ImprimeLaReferenciaYElTipoDeDeclaracion)
{
    abre(true, false, 2);
    PonTexto(e.bloque(), df(DF::referencia(2)), "Ref.: 9999.2345678Z.00.04321.5");
    e.bloque()[df(DF::marcaIndividual(2))] = 'x';

    lista().SetPrintMarks(1);

    ControlDescriptor* ref = pagina->Campo(153);
    ref->ReadValue();
    EXPECT_EQ(ref->texto, "99992345678Z00043215T");
    ControlDescriptor* tipo = pagina->Campo(39);
    tipo->ReadValue();
    EXPECT_EQ(tipo->texto, "1");
}

TEST_F(Pagina201, ElRefrescoMarcaLaModalidadYComponeLaIdentificacion)
{
    abre(true, true, 1);
    unsigned char* b = e.bloque();
    PonTexto(b, df(DF::nifOtroConyuge(1)), "22222222J");
    PonTexto(b, df(DF::apellido1OtroConyuge(1)), "RUIZ           ");
    PonTexto(b, df(DF::apellido2OtroConyuge(1)), "SOLA           ");
    PonTexto(b, df(DF::nombreOtroConyuge(1)), "ANA            ");
    PonTexto(b, df(DF::apellido1(1)), "GARCIA         ");
    PonTexto(b, df(DF::apellido2(1)), "LOPEZ          ");
    PonTexto(b, df(DF::nombre(1)), "JUAN           ");
    struct Caso {
        int vista;
        unsigned char individual, conjunta, soltero;
        const char* nombre;
        const char* segundo;
    };
    const Caso casos[] = {
        {1, 0, 'x', 0, "GARCIA LOPEZ, JUAN", "RUIZ SOLA, ANA"},
        {4, 'x', 0, 1, "", ""},
    };
    for (const Caso& c : casos) {
        e.documento.PonVistaPersona(c.vista);
        pagina->ActualizaDatos();
        EXPECT_EQ(b[df(DF::marcaIndividual(c.vista))], c.individual);
        EXPECT_EQ(b[df(DF::marcaConjunta(c.vista))], c.conjunta);
        EXPECT_EQ(b[df(DF::marcaEstadoCivil(1, c.vista))], c.soltero);
        EXPECT_STREQ(e.documento.m_nombrePrimero, c.nombre) << c.vista;
        EXPECT_STREQ(e.documento.m_nombreSegundo, c.segundo) << c.vista;
    }
}

TEST_F(Pagina201, LaComplementariaDesmarcadaLimpiaLaOtraMarcaYLosImportes)
{
    namespace DL = DatosLiquidacion;
    abre(false, false, 2);
    unsigned char* b = e.bloque();
    b[df(DF::marca147(2))] = 1;
    b[df(DF::marca146(2))] = 0;

    EXPECT_EQ(pagina->OnSeleccionCampo(147), 0);

    EXPECT_EQ(b[df(DF::marca147(2))], 0);
    EXPECT_EQ(b[DL::Posicion.en(DL::opcion21(2))], 1);
    EXPECT_EQ(b[DL::Posicion.en(DL::opcion24(2))], 1);
    EXPECT_EQ(b[DL::Posicion.en(DL::opcion25(2))], 0);

    // Marking the second one marks the first.
    b[df(DF::marca147(2))] = 1;
    pagina->OnSeleccionCampo(148);
    EXPECT_EQ(b[df(DF::marca146(2))], 1);
}

TEST_F(Pagina201, LaDelegacionNuevaBorraLaAdministracion)
{
    abre(false, false, 2);
    PonTexto(e.bloque(), df(DF::CodigoAdministracion), "281MADRID-CENTRO     ");
    pagina->OnCellChanged(3);
    EXPECT_EQ(Texto(e.bloque(), df(DF::CodigoAdministracion), 21), std::string(21, ' '));
}

}  // namespace
