// Every cell of pages 201 to 204 lands on its place in the data block: one table per page, the
// places written as the block layout gives them (block offsets), checked on a block of distinct
// bytes so that a cell bound one byte off reads something else.
#include "entornopaginas.h"

#include <pages/clasespagina.h>
#include <pages/renta/ord001controllist.h>
#include <views/controldescriptor.h>
#include <views/pagecontrollist.h>

#include <calc/bloquedatos100.h>
#include <controls/enlacedosdirecciones.h>
#include <core/cbasedatos.h>

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

// Cells `desde` to `hasta` hold the bytes at `offset`, `paso` more for each next cell.
struct Tramo {
    int desde;
    int hasta;
    std::size_t offset;
    std::size_t paso = 0;
};

// Cells whose link is the address `detalle` of the block.
struct Detalle {
    int campo;
    std::size_t detalle;
};

void llenaAlAzar(unsigned char* b, std::size_t n)
{
    std::mt19937 azar(2000);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(azar());
}

struct Pagina {
    EntornoPaginas e;
    std::unique_ptr<PageControlList> lista;

    explicit Pagina(int numero)
    {
        llenaAlAzar(e.bloque(), BloqueDatos100::kTamanio);
        // Birth years, not full dates, in the family rows.
        e.bloque()[DatosPersonales::Posicion.en(DatosPersonales::MarcaFallecimiento)] = 0;
        e.documento.PonVistaPersona(1);
        lista = CreaListaPagina(numero);
        lista->m_pDocumento = &e.documento;
        EXPECT_EQ(lista->LoadControls(numero, 1.0, &e.contexto.baseDatosLocal()), 1);
        lista->ResetRows();
    }
    ControlDescriptor* campo(int n) const { return lista->GetAt(n - 1); }

    void compruebaTramos(std::initializer_list<Tramo> tramos)
    {
        const unsigned char* b = e.bloque();
        for (const Tramo& t : tramos)
            for (int n = t.desde; n <= t.hasta; ++n) {
                const std::size_t offset = t.offset + t.paso * static_cast<std::size_t>(n - t.desde);
                ASSERT_NE(campo(n), nullptr) << n;
                ASSERT_NE(campo(n)->valor, nullptr) << "field " << n << " unbound";
                EXPECT_EQ(std::memcmp(campo(n)->valor, b + offset, 4), 0)
                    << "field " << n << " should show block offset " << offset;
            }
    }
    void compruebaDirectos(std::initializer_list<Tramo> tramos)
    {
        for (const Tramo& t : tramos)
            for (int n = t.desde; n <= t.hasta; ++n)
                EXPECT_EQ(campo(n)->valor, e.bloque() + t.offset + t.paso * static_cast<std::size_t>(n - t.desde))
                    << "field " << n;
    }
    void compruebaDetalles(std::initializer_list<Detalle> detalles)
    {
        for (const Detalle& d : detalles)
            EXPECT_EQ(campo(d.campo)->DatosEnlace, e.bloque() + d.detalle) << "link of field " << d.campo;
    }
    void compruebaDocumento(int nif, int nombre, int ejemplar)
    {
        EXPECT_EQ(campo(nif)->valor, e.documento.m_nifPrimero);
        EXPECT_EQ(campo(nombre)->valor, e.documento.m_nombrePrimero);
        EXPECT_EQ(campo(ejemplar)->valor, e.documento.m_ejemplar);
    }
};

TEST(EnlacesPagina201, CadaCampoEnSuSitio)
{
    Pagina p(201);
    ASSERT_EQ(p.lista->GetSize(), 154);
    const auto identificacion = {
        Tramo{1, 1, 1039},
        Tramo{2, 2, 1060},
        Tramo{3, 3, 1037},
        Tramo{4, 4, 1057},
        Tramo{5, 5, 1098},
        Tramo{6, 6, 1218},
        Tramo{7, 7, 1293},
        Tramo{8, 8, 1143},
        Tramo{9, 9, 1383},
        Tramo{10, 10, 1513},
        Tramo{11, 11, 1533},
        Tramo{12, 12, 1543},
        Tramo{13, 13, 1553},
        Tramo{14, 14, 1563},
        Tramo{15, 15, 1638},
        Tramo{16, 16, 1703},
        Tramo{17, 20, 1078, 5},
        Tramo{21, 21, 1728},
        Tramo{22, 22, 1752},
        Tramo{23, 23, 1792},
        Tramo{24, 24, 1847},
        Tramo{25, 25, 1967},
        Tramo{26, 26, 2042},
        Tramo{27, 27, 1892},
        Tramo{28, 28, 2117},
        Tramo{29, 29, 2247},
        Tramo{30, 30, 2267},
        Tramo{31, 31, 2277},
        Tramo{32, 32, 2287},
        Tramo{33, 33, 2297},
        Tramo{34, 34, 2372},
        Tramo{35, 35, 2437},
        Tramo{36, 36, 2462},
        // The spouse's disability degree: the three items the family data write (not 2488).
        Tramo{37, 37, 2504},
        Tramo{38, 38, 997},
        Tramo{39, 39, 1837},
        Tramo{40, 40, 1842},
        Tramo{137, 137, 2528},
        Tramo{138, 138, 2538},
        Tramo{139, 139, 2583},
        Tramo{140, 140, 2743},
        Tramo{141, 141, 2873},
        Tramo{142, 142, 2893},
        Tramo{143, 143, 2968},
        Tramo{144, 144, 3033},
        Tramo{145, 145, 3058},
        Tramo{146, 146, 3063},
        Tramo{147, 147, 3073},
        Tramo{148, 148, 3078},
        Tramo{149, 149, 4368},
        Tramo{150, 150, 4388},
        Tramo{151, 151, 4390},
        Tramo{152, 152, 4400},
        Tramo{153, 153, 697},
    };
    p.compruebaDirectos(identificacion);
    EXPECT_EQ(p.campo(154)->valor, p.e.documento.m_ejemplar);
    EXPECT_NE(p.campo(38)->SoloLectur, 0);
    // The tax-assignment marks hand the marks themselves to their dialog.
    EXPECT_EQ(p.campo(145)->DatosEnlace, p.campo(145)->valor);
    EXPECT_EQ(p.campo(146)->DatosEnlace, p.campo(146)->valor);
    // Links of two places: code target and filter value.
    struct Doble {
        int campo;
        std::size_t primera;
        std::size_t segunda;  // 0: none
    };
    for (const Doble& d :
         {Doble{1, 1037, 0}, Doble{2, 1057, 1037}, Doble{3, 1039, 0}, Doble{4, 1060, 1037}, Doble{151, 4390, 0}}) {
        auto* enlace = static_cast<EnlaceDosDirecciones*>(p.campo(d.campo)->DatosEnlace);
        ASSERT_NE(enlace, nullptr) << d.campo;
        EXPECT_EQ(enlace->primera, p.e.bloque() + d.primera) << d.campo;
        EXPECT_EQ(enlace->segunda, d.segunda ? p.e.bloque() + d.segunda : nullptr) << d.campo;
    }
    // In the family unit's view every family row is shown in its place: descendant rows of 80 at
    // 3088 (NIF, name, birth year, degree, attribution of the unit, code), ascendants at 4048.
    std::vector<Tramo> familia;
    for (int k = 0; k < 12; ++k) {
        const std::size_t fila = 3088 + 80 * static_cast<std::size_t>(k);
        for (auto [c, byte] : {std::pair{0, 0}, {1, 9}, {2, 42}, {3, 56}, {4, 65}, {5, 70}})
            familia.push_back({41 + 6 * k + c, 41 + 6 * k + c, fila + static_cast<std::size_t>(byte)});
    }
    for (int k = 0; k < 4; ++k) {
        const std::size_t fila = 4048 + 80 * static_cast<std::size_t>(k);
        for (auto [c, byte] : {std::pair{0, 0}, {1, 9}, {2, 42}, {3, 56}, {4, 65}, {5, 72}})
            familia.push_back({113 + 6 * k + c, 113 + 6 * k + c, fila + static_cast<std::size_t>(byte)});
    }
    for (const Tramo& t : familia)
        p.compruebaTramos({t});
    // The first cell of each list opens the list's dialog over the whole copy.
    for (int n : {41, 113}) {
        EXPECT_EQ(p.campo(n)->DatosEnlace, p.campo(n)->valor);
        EXPECT_EQ(p.campo(n)->decimales, -1);
    }
}

TEST(EnlacesPagina202, CadaCampoEnSuSitio)
{
    Pagina p(202);
    ASSERT_EQ(p.lista->GetSize(), 47);
    p.compruebaDocumento(1, 2, 46);
    p.compruebaDirectos({{3, 13, 5072, 40},
                         {14, 17, 5512, 40},
                         {18, 18, 5672},
                         {19, 19, 5952},
                         {20, 20, 6280},
                         {21, 21, 6416},
                         {22, 22, 6696},
                         {23, 23, 6976},
                         {24, 31, 7256, 40},
                         {32, 33, 7576, 40},
                         {34, 34, 7752},
                         {35, 35, 8080},
                         {36, 36, 8552},
                         {37, 37, 8592},
                         {38, 41, 8632, 40},
                         {42, 44, 8792, 40},
                         {45, 45, 8952},
                         {47, 47, 697}});
    std::vector<Detalle> detalles;
    for (int n = 3; n <= 13; ++n)
        detalles.push_back({n, 4448});
    for (const Detalle& d : detalles)
        p.compruebaDetalles({d});
    p.compruebaDetalles({{18, 5712},
                         {19, 5992},
                         {20, 6320},
                         {21, 6456},
                         {22, 6736},
                         {23, 7016},
                         {32, 7656},
                         {33, 7656},
                         {34, 7792},
                         {35, 8120},
                         {36, 8120},
                         {38, 8120},
                         {39, 8120},
                         {40, 8120},
                         {41, 8120}});
    for (int n : {14, 24, 31, 37, 42, 45})
        EXPECT_EQ(p.campo(n)->DatosEnlace, nullptr) << n;
}

std::initializer_list<int> kImportes = {8,  16,  24,  32,  40,  48,  56,  64,  72,  80,  88,
                                        96, 104, 112, 120, 128, 136, 144, 152, 160, 168, 176};

std::vector<int> con(std::initializer_list<int> cabeza)
{
    std::vector<int> r(cabeza);
    r.insert(r.end(), kImportes.begin(), kImportes.end());
    return r;
}

void compruebaSecciones(Pagina& p, std::size_t registro, const std::vector<std::pair<int, std::vector<int>>>& secciones)
{
    const std::size_t inicios[] = {0, 368, 736, 1104, 1216, 1328};
    for (std::size_t s = 0; s < secciones.size(); ++s) {
        int n = secciones[s].first;
        for (int b : secciones[s].second) {
            if (b >= 0)
                p.compruebaTramos({{n, n, registro + inicios[s] + static_cast<std::size_t>(b)}});
            ++n;
        }
    }
}

TEST(EnlacesPagina203, CadaCampoEnSuSitio)
{
    Pagina p(203);
    ASSERT_EQ(p.lista->GetSize(), 104);
    p.compruebaDocumento(1, 2, 104);
    // -1: a choice flag of the row (checked by the choice tests).
    compruebaSecciones(p, 8992,
                       {{4, con({0, 1})},
                        {28, con({0, -1, -1, 2})},
                        {54, con({0, 1, 5})},
                        {79, {0, 1, 16, 24, 32, 40, 48}},
                        {86, {0, 1, 16, -1, -1, 32, 40, 48}},
                        {94, {0, 1, 16, 24, 32, 40, 48}}});
    p.compruebaDirectos({{101, 101, 10432}, {102, 102, 697}});
    EXPECT_EQ(p.campo(3)->valor, nullptr);    // the sheet mark, bound for output only
    EXPECT_EQ(p.campo(103)->valor, nullptr);  // the continuation label, on continuation sheets only
}

TEST(EnlacesPagina204, CadaCampoEnSuSitio)
{
    Pagina p(204);
    ASSERT_EQ(p.lista->GetSize(), 109);
    p.compruebaDocumento(1, 2, 109);
    compruebaSecciones(p, 10472,
                       {{4, con({0, 1, 6})},
                        {29, con({0, -1, -1, 2})},
                        {55, con({0, 1, 5})},
                        {80, {0, 1, 16, 24, 32, 40, 48}},
                        {87, {0, 1, 16, -1, -1, 32, 40, 48}},
                        {95, {0, 1, 16, 24, 32, 40, 48}}});
    p.compruebaDirectos({{102, 102, 11912}, {103, 105, 11952, 56}, {106, 106, 12120}, {107, 107, 697}});
    p.compruebaDetalles({{103, 11992}, {104, 12048}, {105, 12104}});
}

TEST(EnlacesPaginas, LosEnlacesDeSeccionSeLiberanYSeRehacen)
{
    // Section links (two places) are the list's own: rebinding hands out new ones that point into
    // the rows shown, and the list frees them when it goes.
    Pagina p(203);
    auto* a = static_cast<EnlaceDosDirecciones*>(p.campo(5)->DatosEnlace);
    auto* c = static_cast<EnlaceDosDirecciones*>(p.campo(55)->DatosEnlace);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a->primera, p.campo(5)->valor);
    EXPECT_EQ(c->primera, p.campo(55)->valor);
    EXPECT_EQ(std::memcmp(c->segunda, p.e.bloque() + 8992 + 736 + 4, 1), 0);
    EXPECT_EQ(p.campo(5)->decimales, -1);
    p.lista->BindControls(1);
    p.lista->ResetRows();
    EXPECT_NE(p.campo(5)->DatosEnlace, nullptr);
    p.lista->DeleteControls();
    EXPECT_EQ(p.lista->GetSize(), 0);
}

TEST(EnlacesPaginas, LasPaginasSinReferenciaNiEjemplarNoEnlazanNinguno)
{
    // Pages 201 to 204 and 206 show the person's reference and the copy label; pages 205, 207, 208
    // and 209 bind neither, on screen or while output prepares the first sheet. Their EJEMPLAR box is
    // filled by the print alone.
    namespace DF = DatosFamiliares;
    const std::size_t referencias = DF::Posicion.en(DF::referencia(1));
    const std::size_t finReferencias = DF::Posicion.en(DF::referencia(6));
    for (int numero : {205, 207, 208, 209}) {
        SCOPED_TRACE(numero);
        Pagina p(numero);
        const unsigned char* b = p.e.bloque();
        auto compruebaCeldas = [&](const char* cuando) {
            for (int n = 1; n <= p.lista->GetSize(); ++n) {
                const ControlDescriptor* d = p.campo(n);
                const auto* v = static_cast<const unsigned char*>(d->valor);
                EXPECT_NE(d->valor, static_cast<void*>(p.e.documento.m_ejemplar)) << cuando << ", field " << n;
                EXPECT_FALSE(v >= b + referencias && v < b + finReferencias) << cuando << ", field " << n;
                if (std::string(d->Identifica) == "EJEMPLAR") {
                    EXPECT_EQ(d->valor, nullptr) << cuando << ", field " << n;
                }
            }
        };
        compruebaCeldas("on screen");
        ASSERT_EQ(p.lista->PrepareSheet(1, 0), 1);
        p.lista->SetPrintMarks(1);
        compruebaCeldas("first sheet");
    }
}

}  // namespace
