// The family-data sheet and its personal-data and exempt-income pages: the basic answers and their
// confirmation, what they clear, the birth-year correction and what goes back to the document.
#include "entornoasistente.h"

#include <calc/bloquedatos100.h>
#include <controls/cdoubleedit.h>
#include <controls/choverbutton.h>
#include <controls/cmarcaedit.h>
#include <core/cmensajedlg.h>
#include <platform/ui/constantes.h>
#include <wizards/casistentefamiliar.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>
#include <wizards/cdatosfam4.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace DP = DatosPersonales;

namespace {

// Takes exactly `n` bytes and keeps any zero bytes among them, so a cleared four-byte year reads
// as four zeros and compares unequal to "1950".
std::string texto(const unsigned char* p, std::size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// The cells are doubles at byte offsets of the record. Copying the bytes avoids the alignment and
// aliasing trouble a pointer cast would bring.
double doble(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Counterpart of `doble`: it overwrites sizeof(double) bytes from `p`, so `p` must be the start of
// a cell.
void ponDoble(unsigned char* p, double v) { std::memcpy(p, &v, sizeof v); }

/// A running sheet over a personal record prepared by `prepara`.
struct HojaEnMarcha {
    // The mode and the record have to be in place before Arranca, because the pages open on what
    // the sheet's copy holds at that moment. The sheet works on the document of `e`, so `e` must
    // be declared first and outlive it.
    HojaEnMarcha(EntornoAsistente& e, int nueva, void (*prepara)(unsigned char*))
        : hoja("DATOS PERSONALES Y FAMILIARES AL 31/12/2000", nullptr, 0, &e.documento)
    {
        hoja.m_nuevaDeclaracion = nueva;
        // A null `prepara` leaves the record as the sheet's constructor filled it.
        if (prepara)
            prepara(hoja.personales());
        hoja.Arranca();
        Activa(&hoja);
    }
    // Looks only on the personal-data page; the boxes of the exempt-income page are reached
    // through their own page's `Importe`.
    QWidget* control(int id) { return hoja.paginaPersonales()->Control(id); }
    void marca(int id)
    {
        // A real click runs the same path as the user's, including any question it raises. The
        // answer to that question must therefore be queued with `responde` before calling this.
        QTest::mouseClick(control(id), Qt::LeftButton);
        QApplication::processEvents();
    }
    CDatosFam hoja;
};

// Code 1 is the married answer, shown by the X in control 413; 0 is single and 2 the widowed state
// set below.
void casado(unsigned char* p) { p[DP::CodigoConyuge] = 1; }

// Children in the unit, as the document last determined them too.
void conHijos(unsigned char* p) { p[DP::Hijos] = p[DP::CopiaHijos] = 1; }

// Widowed, with the declarant's own death marked and dated 10 May 2000. The mark and the date go
// together: the tests below expect clearing the one to blank the other.
void viudoConMarca(unsigned char* p)
{
    p[DP::CodigoConyuge] = 2;
    p[DP::MarcaFallecimiento] = 1;
    // Dates are eight digits, day first, with no separators and no terminating zero, hence the
    // fixed length.
    std::memcpy(p + DP::FechaFallecimientoDeclarante, "10052000", 8);
}

}  // namespace

// Enter sent to the page, Enter sent to the sheet and the hidden standard OK are tried on each of
// the four pages. An end code of -1 means the sheet is still running, and only its own Aceptar
// turns it into IDOK.
TEST(CDatosFam, EnterOnAnyPageNeverClosesTheSheet)
{
    EntornoAsistente e;
    HojaEnMarcha h(e, 1, casado);
    for (int pagina = 0; pagina < 4; ++pagina) {
        h.hoja.SetActivePage(pagina);
        QApplication::processEvents();
        QTest::keyClick(h.hoja.GetActivePage(), Qt::Key_Return);
        QTest::keyClick(&h.hoja, Qt::Key_Return);
        h.hoja.BotonEstandar(IDOK)->click();
    }
    EXPECT_EQ(h.hoja.codigoFin(), -1);
    EXPECT_TRUE(h.hoja.isVisible());
    h.hoja.BotonPropio(ID_ASISTENTE_ACEPTAR)->click();
    EXPECT_EQ(h.hoja.codigoFin(), IDOK);
}

// Escape, typed in a box of any page or on the sheet's own buttons, ends the sheet with IDCANCEL.
TEST(CDatosFam, EscapeAnywhereEndsTheSheetCancelled)
{
    EntornoAsistente e;
    // Values 0 to 3 are the pages, 4 and 5 the sheet's own Aceptar and Cancelar. Escape ends the
    // sheet, so each turn needs a fresh one.
    for (int pagina = 0; pagina < 6; ++pagina) {
        SCOPED_TRACE(pagina);
        HojaEnMarcha h(e, 0, casado);
        QWidget* destino = nullptr;
        if (pagina < 4) {
            h.hoja.SetActivePage(pagina);
            QApplication::processEvents();
            // Without a box that takes the focus, the key would go to whatever widget held it
            // before, and the page would not be tested.
            ASSERT_TRUE(h.hoja.GetActivePage()->EnfocaCaja(true));
            destino = QApplication::focusWidget();
        } else {
            destino = h.hoja.BotonPropio(pagina == 4 ? ID_ASISTENTE_ACEPTAR : ID_ASISTENTE_CANCELAR);
            destino->setFocus();
        }
        QTest::keyClick(destino, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(h.hoja.codigoFin(), IDCANCEL);
        EXPECT_FALSE(h.hoja.isVisible());
    }
}

TEST(CDatosFam, LeavingMarriedAsksOnlyOnAnExistingDeclarationAndCancelarKeepsIt)
{
    struct Caso {
        const char* que;
        int nueva;
        // Answers queued before the click, in the order the questions come; empty where no
        // question is expected.
        std::vector<int> respuestas;
        std::vector<std::string> claves;
        int estado;
        int cambiados;
    };
    const Caso casos[] = {
        {"new declaration", 1, {}, {}, 0, 0},
        {"existing, go on", 0, {BOTON_ACEPTAR}, {"100W002"}, 0, 1},
        {"existing, Cancelar", 0, {BOTON_CANCELAR}, {"100W002"}, 1, 0},
    };
    // With Cancelar the stored code goes back to 1, the changed flag stays 0 and the X returns to
    // the married cell. With Aceptar the code becomes 0 and the flag 1. A new declaration takes
    // code 0 without asking and leaves the flag at 0.
    for (const Caso& c : casos) {
        EntornoAsistente e;
        HojaEnMarcha h(e, c.nueva, casado);
        for (int r : c.respuestas)
            e.mensajes.responde(r);
        h.marca(1383);  // Soltero/a
        EXPECT_EQ(e.mensajes.claves(), c.claves) << c.que;
        EXPECT_EQ(h.hoja.personales()[DP::CodigoConyuge], c.estado) << c.que;
        EXPECT_EQ(h.hoja.m_datosBasicosCambiados, c.cambiados) << c.que;
        // The cell is checked as well as the record, since a refused change has to be undone in
        // both.
        const auto* casadoMarca = dynamic_cast<QLineEdit*>(h.control(413));
        EXPECT_EQ(casadoMarca->text().contains(QLatin1Char('X')), c.estado == 1) << c.que;
    }
}

TEST(CDatosFam, ClearingTheDeathMarkOnAnExistingDeclarationAsksAndCancelarSetsItAgain)
{
    struct Caso {
        int respuesta;
        unsigned char marca;
        int cambiados;
        bool fechas;
    };
    // Cancelar keeps mark, date and flag as they were; Aceptar clears the mark, blanks the date
    // with it and sets the changed flag.
    for (const Caso& c : {Caso{BOTON_CANCELAR, 1, 0, true}, Caso{BOTON_ACEPTAR, 0, 1, false}}) {
        EntornoAsistente e;
        HojaEnMarcha h(e, 0, viudoConMarca);
        e.mensajes.responde(c.respuesta);
        // The mark is already set, so this click is the one that removes it.
        h.marca(524);
        EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"100W002"});
        EXPECT_EQ(h.hoja.personales()[DP::MarcaFallecimiento], c.marca);
        EXPECT_EQ(dynamic_cast<QLineEdit*>(h.control(524))->text().contains(QLatin1Char('X')), c.marca != 0);
        EXPECT_EQ(h.hoja.m_datosBasicosCambiados, c.cambiados);
        EXPECT_EQ(!EsBlancoDato(h.hoja.personales() + DP::FechaFallecimientoDeclarante), c.fechas);
    }
}

TEST(CDatosFam, MarriedClearsAndDisablesTheDeathMarkAfterWin079)
{
    EntornoAsistente e;
    // Opened as a new declaration, so the 100W002 confirmation stays out of the way and WIN079 is
    // the only key expected.
    HojaEnMarcha h(e, 1, viudoConMarca);
    e.mensajes.responde(BOTON_CORREGIR);
    h.marca(413);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"WIN079"});
    // One entry for each marital-status code: the 1 at index 2 is the widowed state, so Corregir
    // has put the previous answer back.
    EXPECT_EQ(h.hoja.paginaPersonales()->m_estados, (std::array<unsigned char, 4>{0, 0, 1, 0})) << "Corregir";

    // Forgets the first WIN079, so the next comparison proves that the same click asks again after
    // a Corregir.
    e.mensajes.limpia();
    e.mensajes.responde(BOTON_CONTINUAR);
    h.marca(413);
    EXPECT_EQ(e.mensajes.claves(), std::vector<std::string>{"WIN079"});
    EXPECT_EQ(h.hoja.personales()[DP::CodigoConyuge], 1);
    EXPECT_EQ(h.hoja.personales()[DP::MarcaFallecimiento], 0);
    EXPECT_TRUE(EsBlancoDato(h.hoja.personales() + DP::FechaFallecimientoDeclarante));
    EXPECT_FALSE(h.control(524)->isEnabled());
}

TEST(CDatosFam, WhatTheAnswersMakeInapplicableIsCleared)
{
    struct Caso {
        const char* que;
        unsigned char estado, hijos;
        // Which groups of data survive: the joint declaration's needs a spouse or children, the
        // spouse's needs code 1, and the children's needs the children answer.
        bool conjunta, conyuge, hijo;
    };
    const Caso casos[] = {
        {"single, no children", 0, 0, false, false, false},
        {"single with children", 0, 1, true, false, true},
        {"married, no children", 1, 0, true, true, false},
    };
    for (const Caso& c : casos) {
        EntornoAsistente e;
        // The cleaning works on the sheet's copy alone, so the sheet is never started here.
        CDatosFam hoja("T", nullptr, 0, &e.documento);
        unsigned char* p = hoja.personales();
        p[DP::CodigoConyuge] = c.estado;
        p[DP::Hijos] = c.hijos;
        p[DP::IndicadorHogar] = 1;
        // Entry 0 is the joint declaration's community, 1 the declarant's, 2 the spouse's, and 3
        // and 4 the children's. The text is two digits of code and the name, 16 bytes in all.
        for (int s = 0; s < 5; ++s)
            std::memcpy(p + DP::comunidad(s), "07ISLAS BALEARES", 16);
        std::memcpy(p + DP::AnioNacimientoConyuge, "1950", 4);
        for (int celda : {256, 408, 512})
            ponDoble(p + celda, 2);
        ponDoble(p + DP::otrasRentas(2), 1000);
        ponDoble(p + DP::otrasRentas(3), 1000);
        hoja.LimpiaDatosNoAplicables();
        EXPECT_EQ(p[DP::comunidad(0)] != 0, c.conjunta) << c.que;
        EXPECT_EQ(doble(p + 408) != 0, c.conjunta) << c.que;
        EXPECT_EQ(p[DP::comunidad(2)] != 0, c.conyuge) << c.que;
        EXPECT_EQ(doble(p + 256) != 0, c.conyuge) << c.que;
        EXPECT_EQ(texto(p + DP::AnioNacimientoConyuge, 4) == "1950", c.conyuge) << c.que;
        EXPECT_EQ(doble(p + DP::otrasRentas(2)) != 0, c.conyuge) << c.que;
        EXPECT_EQ(doble(p + DP::otrasRentas(3)) != 0, c.hijo) << c.que;
        EXPECT_EQ(p[DP::comunidad(3)] != 0, c.hijo) << c.que;
        // The indicator starts at 1 in every case and survives only for a single declarant with
        // children; a spouse clears it as surely as having no children does.
        EXPECT_EQ(p[DP::IndicadorHogar], c.que == std::string("single with children") ? 1 : 0) << c.que;
        EXPECT_EQ(texto(p + DP::comunidad(1), 16), "07ISLAS BALEARES") << "the declarant's entry stays";
    }
}

// The stored year has to give the age reached at death. Born 20 September 1950 and dead on 15 June
// 2000, the spouse was 49, and 2000 - 49 = 1951. Born on 10 March the spouse was already 50, and
// dying on the birthday itself counts as having reached it, so 1950 stays in both cases.
TEST(CDatosFam, ADeathBeforeTheBirthdayMovesTheBirthYearOnAceptar)
{
    struct Caso {
        const char* nacimiento;
        const char* muerte;
        const char* anio;
    };
    const Caso casos[] = {
        {"20091950", "15062000", "1951"},
        {"10031950", "15062000", "1950"},
        {"15061950", "15062000", "1950"},
    };
    for (const Caso& c : casos) {
        EntornoAsistente e;
        CDatosFam hoja("T", nullptr, 0, &e.documento);
        unsigned char* p = hoja.personales();
        p[DP::CodigoConyuge] = 2;
        std::memcpy(p + DP::FechaNacimientoConyuge, c.nacimiento, 8);
        std::memcpy(p + DP::FechaFallecimientoConyuge, c.muerte, 8);
        std::memcpy(p + DP::AnioNacimientoConyuge, "1950", 4);
        // The declarant gets the same birth date but no death date, which shows that the
        // correction needs the death and not just a late birthday.
        std::memcpy(p + DP::FechaNacimientoDeclarante, c.nacimiento, 8);
        std::memcpy(p + DP::AnioNacimientoDeclarante, "1950", 4);
        hoja.OnBoton(ID_ASISTENTE_ACEPTAR);
        EXPECT_EQ(hoja.codigoFin(), IDOK);
        EXPECT_EQ(texto(p + DP::AnioNacimientoConyuge, 4), c.anio) << c.nacimiento;
        EXPECT_EQ(texto(p + DP::AnioNacimientoDeclarante, 4), "1950") << "the declarant did not die";
    }
}

TEST(CDatosFam, AceptarWaitsForTheWholeDataCheck)
{
    EntornoAsistente e;
    CDatosFam hoja("T", nullptr, 0, &e.documento);
    int pasa = 0;
    // A result of 0 keeps the sheet open and 1 lets Aceptar end it. `pasa` is captured by
    // reference, so the same hook can refuse first and accept later.
    hoja.m_comprueba = [&pasa](CDatosFam& h) {
        // The check itself chooses the page to show; Aceptar must leave the sheet there when it is
        // refused.
        if (!pasa)
            h.OnActivaPagina(PAGINA_DESCENDIENTES);
        return pasa;
    };
    hoja.Arranca();
    hoja.OnBoton(ID_ASISTENTE_ACEPTAR);
    EXPECT_EQ(hoja.codigoFin(), -1);
    EXPECT_EQ(hoja.GetActiveIndex(), PAGINA_DESCENDIENTES);
    pasa = 1;
    hoja.OnBoton(ID_ASISTENTE_ACEPTAR);
    EXPECT_EQ(hoja.codigoFin(), IDOK);
}

// The children's exempt incomes go by the children the declaration had when the sheet opened (byte 1,
// as the document last determined them), not by the answer changed in the sheet.
TEST(CDatosFam, TheExemptIncomesOfTheChildrenFollowTheChildrenAsTheSheetOpened)
{
    struct Caso {
        const char* que;
        int nueva;
        bool conHijos;  ///< the declaration had children when the sheet opened
        int radio;      ///< the answer clicked in the sheet (0: none)
        bool abiertos;
    };
    const Caso casos[] = {
        {"new declaration answered Si", 1, false, 1647, false},
        {"without children, unchanged", 0, false, 0, false},
        {"with children, unchanged", 0, true, 0, true},
        {"with children, answered No", 0, true, 1069, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EntornoAsistente e;
        // Queued in every case, for the question that changing an answer on an existing
        // declaration may raise.
        e.mensajes.responde(BOTON_ACEPTAR);
        HojaEnMarcha h(e, c.nueva, c.conHijos ? conHijos : nullptr);
        if (c.radio)
            dynamic_cast<QRadioButton*>(h.control(c.radio))->click();

        // The page is opened after the answer, so boxes that followed the new answer would show it
        // here.
        h.hoja.SetActivePage(PAGINA_RENTAS_EXENTAS);

        CDatosFam4* exentas = h.hoja.paginaRentasExentas();
        // The record does take the new answer: answered No, it holds 0 while the children's boxes
        // stay open.
        EXPECT_EQ(h.hoja.personales()[DP::Hijos] == 1, c.radio ? c.radio == 1647 : c.conHijos) << "the answer";
        EXPECT_TRUE(exentas->Importe(1169)->isEnabled());
        EXPECT_FALSE(exentas->Importe(1182)->isEnabled()) << "no spouse";
        // Boxes 1192 and 1207 are the children's, 1169 the declarant's and 1182 the spouse's.
        EXPECT_EQ(exentas->Importe(1192)->isEnabled(), c.abiertos);
        EXPECT_EQ(exentas->Importe(1207)->isEnabled(), c.abiertos);
    }
}

TEST(CAsistenteFamiliar, TheCopiesGoBackOnlyOnAceptarWithTheClearRequest)
{
    for (int acepta : {1, 0}) {
        EntornoAsistente e;
        // Built without a check, so Aceptar ends the sheet although the record prepared below is
        // far from complete.
        CAsistenteFamiliar asistente;
        // Stands in for the interactive run: it receives the sheet, changes its copies, presses a
        // button and returns the end code by which Ejecuta decides whether to copy back.
        asistente.m_ejecuta = [acepta](CDatosFam& hoja) {
            hoja.Arranca();
            hoja.personales()[DP::CodigoConyuge] = 3;
            hoja.m_descendientes[9] = 'A';
            hoja.m_datosBasicosCambiados = 1;
            hoja.OnBoton(acepta ? ID_ASISTENTE_ACEPTAR : ID_ASISTENTE_CANCELAR);
            return hoja.codigoFin();
        };
        DatosAsistenteFamiliar datos;
        datos.documento = &e.documento;
        EXPECT_EQ(asistente.Ejecuta("T", datos), acepta);
        EXPECT_EQ(datos.personales[DP::CodigoConyuge], acepta ? 3 : 0);
        EXPECT_EQ(datos.descendientes[9], acepta ? 'A' : 0);
        // The sheet asks for the clearing in both turns, but the request gets out only with
        // Aceptar, like the data.
        EXPECT_EQ(datos.borraDatos, acepta);
    }
}
