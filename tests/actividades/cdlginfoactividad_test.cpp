/*
 * Drives the activity information dialogs as a user would and checks what they show, refuse and
 * store. Data starts as a raw byte record with fields at fixed offsets, goes into the dialog
 * before it is created, and is read back from the dialog or, in the last test, from the document's
 * block. A refusal leaves three traces: a message key in the catalogue's log, a box that gets the
 * focus back, and an end code still at -1 because the dialog is open. The log accumulates, so a
 * new catalogue or a cleared log precedes steps whose messages are compared alone.
 */
#include "catalogoprueba.h"

#include <dialogs/actividades/aperturaactividades.h>
#include <dialogs/actividades/cdlginfoactividad221.h>

#include <calc/bloquedatos100.h>
#include <controls/choverbutton.h>
#include <controls/csinoedit.h>
#include <core/crentadoc.h>
#include <platform/ui/constantes.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

using namespace infoactividad;
namespace IA = InfoActividad;

namespace {

using Registro88 = CDlgInfoActividad221::Registro88;

// `campo` is a byte offset into the record, not an index of doubles. memcpy avoids any alignment
// demand on that offset; nothing checks the range, so the offset plus the size of a double must
// stay inside the record.
void pon(Registro88& r, std::size_t campo, double v) { std::memcpy(r.data() + campo, &v, sizeof v); }

/// A record the general form accepts: single premises answered, one vehicle with its load
/// answered, municipality class 1.
Registro88 completo()
{
    // The braces zero every byte, so the numeric fields not set below, such as the percentage, the
    // days and the start year, read as 0.
    Registro88 r{};
    // The NIF is fixed-width text, so an empty one is a run of spaces and not zero bytes.
    std::memset(r.data() + IA::Nif, ' ', AnchoNif);
    r[IA::AumentoPersonal] = r[IA::AumentoPlantilla] = 0;
    r[IA::LocalUnico] = 1;
    // One vehicle is the count that opens the load question, so the answer on the next line is
    // needed for the record to validate.
    pon(r, IA::Vehiculos, 1);
    r[IA::CargaVehiculo] = 0;
    pon(r, IA::Municipio, 1);
    return r;
}

/// The information dialog of activity `id` opened (modeless) on `registro`.
std::unique_ptr<CDlgInfoActividad221> abre(CatalogoPrueba& f, std::int32_t id, const Registro88& registro)
{
    // The record goes in before Create, so the boxes come up already showing it. Create returns at
    // once, which leaves the test free to type and press buttons on the open dialog; the caller
    // owns it through the pointer.
    auto d = CreaDlgInfoActividad(id, f.contexto, nullptr);
    d->PonRegistro(registro);
    d->Create();
    return d;
}

TEST(CDlgInfoActividad, EachActivityHasItsDialog)
{
    CatalogoPrueba f;
    // Pairs of activity id and expected dialog template. Three ids share 224, while 174 and 143
    // have one each; 7 and 0 are expected to get the general form, 221.
    const std::pair<std::int32_t, int> casos[] = {{173, 224}, {175, 224}, {178, 224}, {174, 226},
                                                  {143, 229}, {7, 221},   {0, 221}};
    // The template is read straight from the factory's result; the dialogs are never created on
    // screen.
    for (auto [id, dialogo] : casos)
        EXPECT_EQ(CreaDlgInfoActividad(id, f.contexto, nullptr)->plantilla().id, dialogo) << id;
}

// Each of the four is a form-cell dialog: the base's icon buttons, its light yellow for a closed
// box, the focus on the first box when it opens, yes/no edits for the questions it asks.
TEST(CDlgInfoActividad, EachDialogHasTheLookOfTheFormCellDialogs)
{
    CatalogoPrueba f;
    // One activity for each template: 221, 224, 226 and 229 in this order.
    for (std::int32_t id : {7, 173, 174, 143}) {
        SCOPED_TRACE(id);
        auto d = abre(f, id, completo());

        for (auto [boton, icono] : {std::pair{IDOK, 124}, std::pair{IDCANCEL, 141}, std::pair{AYUDA, 161}}) {
            auto* b = d->item<CHoverButton>(boton);
            ASSERT_NE(b, nullptr) << boton;
            EXPECT_EQ(b->idIcono(), icono) << boton;
        }
        auto* nif = d->item<QLineEdit>(NIF);
        // The record's percentage is 0, which keeps the NIF box closed, so the colour looked up
        // below is the one Qt paints while the box is disabled.
        ASSERT_FALSE(nif->isEnabled()) << "no percentage, no NIF";
        EXPECT_EQ(nif->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 255, 192));
        EXPECT_EQ(d->focusWidget(), d->GetDlgItem(PORCENTAJE));
        // A template need not contain all four questions: a missing control is skipped, and one
        // that exists must be a yes/no edit.
        for (int pregunta : {AUMENTO_PERSONAL, AUMENTO_PLANTILLA, LOCAL_UNICO, CARGA})
            if (QWidget* w = d->GetDlgItem(pregunta)) {
                EXPECT_NE(dynamic_cast<CSiNoEdit*>(w), nullptr) << pregunta;
            }
    }
}

// A percentage above zero opens the NIF box and makes its content compulsory. Going back to 0
// closes the box and lifts the demand, so the same dialog can then end with OK.
TEST(CDlgInfoActividad, PercentageWithoutNifIsRefusedByOk)
{
    CatalogoPrueba f;
    auto d = abre(f, 7, completo());
    EXPECT_FALSE(d->GetDlgItem(NIF)->isEnabled());

    // The decimal separator is a comma: "0,50" is stored as 0.5. Typing alone opens the NIF box,
    // without leaving the percentage.
    d->Escribe(PORCENTAJE, "0,50");
    EXPECT_TRUE(d->GetDlgItem(NIF)->isEnabled());
    d->OnOK();

    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"100M009"});
    EXPECT_EQ(d->campoReenfocado(), NIF);
    EXPECT_EQ(d->codigoFin(), -1);
    // The typed percentage is in the record even though OK was refused; a refusal does not roll
    // the data back.
    EXPECT_EQ(d->doble(IA::Porcentaje), 0.5);

    d->Escribe(PORCENTAJE, "0");
    EXPECT_FALSE(d->GetDlgItem(NIF)->isEnabled());
    d->OnOK();
    EXPECT_EQ(d->codigoFin(), IDOK);
}

TEST(CDlgInfoActividad, SeasonDaysAgainstDeathAndLimits)
{
    // The limit is the day of the year of death, capped at 180. Dates are written day, month,
    // year: 15032000 gives 31 + 29 + 15 = 75, so 80 days are refused and 75 pass, while 30122000
    // is day 365 and falls to the cap. Eight spaces mean no date.
    const struct {
        const char* nombre;
        // Selects whose date counts: 2 takes the declarant's, 3 the spouse's.
        int titular;
        const char* muerteDeclarante;
        const char* muerteConyuge;
        const char* dias;
        const char* clave;  ///< null: accepted
        // The limit quoted with the message, with a leading space; empty for the message about the
        // general limit.
        const char* extra;
    } casos[] = {
        {"declarant died on day 75", 2, "15032000", "        ", "80", "WIN077", " 75"},
        {"within the days lived", 2, "15032000", "        ", "75", nullptr, ""},
        {"the spouse's date for the spouse", 3, "        ", "15032000", "80", "WIN077", " 75"},
        {"the other's date does not count", 3, "15032000", "        ", "80", nullptr, ""},
        {"died late in the year: at most 180", 2, "30122000", "        ", "181", "WIN077", " 180"},
        {"no death: more than 180", 2, "        ", "        ", "181", "100M002", ""},
        {"no death: 180", 2, "        ", "        ", "180", nullptr, ""},
        // A date of death that cannot be used (no date, or before the year) leaves the year's limits.
        {"a date that is no date", 2, "31022000", "        ", "180", nullptr, ""},
        {"a date before the year", 2, "15061999", "        ", "181", "100M002", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CatalogoPrueba f;
        // Not opened through abre, because the holder and the dates of death have to be set before
        // Create.
        auto d = CreaDlgInfoActividad(7, f.contexto, nullptr);
        d->PonRegistro(completo());
        d->PonTitular(c.titular);
        d->PonFechasFallecimiento(c.muerteDeclarante, c.muerteConyuge);
        d->Create();

        d->Escribe(DIAS, c.dias);
        d->OnSalidaCampo(DIAS);

        if (c.clave) {
            // Stops the case if the log differs, since the next line indexes its first entry.
            ASSERT_EQ(f.mensajes.claves(), std::vector<std::string>{c.clave});
            EXPECT_EQ(f.mensajes.mostrados()[0].extra, c.extra);
            // A refused number is wiped from both the box and the record, and the focus returns to
            // the box.
            EXPECT_EQ(d->TextoCampo(DIAS), "");
            EXPECT_EQ(d->doble(IA::Dias), 0.0);
            EXPECT_EQ(d->campoReenfocado(), DIAS);
        } else {
            EXPECT_TRUE(f.mensajes.claves().empty());
            EXPECT_EQ(d->TextoCampo(DIAS), c.dias);
        }
    }
}

/// Answers the question about new activities without showing it.
class Info221SinPregunta : public CDlgInfoActividad221 {
public:
    using CDlgInfoActividad221::CDlgInfoActividad221;
    // Counting the calls lets a test prove when the question was asked and when it was not. IDOK
    // stands for confirming the year and IDCANCEL for going back to correct it.
    int PreguntaNuevaActividad() override
    {
        ++preguntas;
        return respuesta;
    }
    int preguntas = 0;
    int respuesta = IDOK;
};

// Runs the exclusion in both directions: first with a start year that came in the record, then
// with one typed by the user, where the confirmation question also takes part.
TEST(CDlgInfoActividad, StartYearAndSeasonExcludeEachOther)
{
    CatalogoPrueba f;
    Registro88 r = completo();
    pon(r, IA::AnioInicio, 2000);
    Info221SinPregunta d(f.contexto);
    d.PonRegistro(r);
    d.Create();
    EXPECT_EQ(d.TextoCampo(ANIO), "2000");

    d.Escribe(DIAS, "30");
    d.OnSalidaCampo(DIAS);
    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"100M003"});
    EXPECT_EQ(d.TextoCampo(DIAS), "");

    f.mensajes.limpia();
    // Blanking the year and leaving its box frees the days. After that the 30 days are accepted
    // and it is the year's turn to be refused.
    d.Escribe(ANIO, "");
    d.OnSalidaCampo(ANIO);
    d.Escribe(DIAS, "30");
    d.OnSalidaCampo(DIAS);
    d.Escribe(ANIO, "2000");
    d.OnSalidaCampo(ANIO);

    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"100M003"});
    EXPECT_EQ(d.TextoCampo(ANIO), "");
    EXPECT_EQ(d.TextoCampo(DIAS), "30");
    // The clash with the days is detected before the question about a new activity, so the refused
    // year asked nothing.
    EXPECT_EQ(d.preguntas, 0);
    d.OnOK();
    EXPECT_EQ(d.codigoFin(), IDOK);
    EXPECT_EQ(d.doble(IA::Dias), 30.0);
    EXPECT_EQ(d.doble(IA::AnioInicio), 0.0);

    // A new activity: the year typed and confirmed, then the days. The year the box shows refuses
    // them, though the record takes it only at OK.
    Info221SinPregunta n(f.contexto);
    n.PonRegistro(completo());
    n.Create();
    f.mensajes.limpia();
    n.Escribe(ANIO, "2000");
    n.OnSalidaCampo(ANIO);
    ASSERT_EQ(n.preguntas, 1);
    n.Escribe(DIAS, "30");
    n.OnSalidaCampo(DIAS);
    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"100M003"});
    EXPECT_EQ(n.TextoCampo(DIAS), "");
    // The year typed stays the user's: leaving its box again asks again, and Corregir blanks it.
    n.OnSalidaCampo(ANIO);
    // Nothing was typed since the last exit, yet the count goes from 1 to 2: the exit itself
    // triggers the question while the year is the user's.
    EXPECT_EQ(n.preguntas, 2);
    n.respuesta = IDCANCEL;
    n.OnSalidaCampo(ANIO);
    EXPECT_EQ(n.preguntas, 3);
    EXPECT_EQ(n.TextoCampo(ANIO), "");
    n.OnSalidaCampo(ANIO);
    EXPECT_EQ(n.preguntas, 3) << "a blank year asks nothing";
    n.respuesta = IDOK;
    n.Escribe(ANIO, "00");
    n.OnSalidaCampo(ANIO);
    n.OnSalidaCampo(ANIO);
    EXPECT_EQ(n.TextoCampo(ANIO), "2000");
    // Three questions so far plus one for each of the two exits. The first exit turned "00" into
    // "2000", and the second still treats that text as typed by the user.
    EXPECT_EQ(n.preguntas, 5) << "00 typed is the user's 2000";
    n.OnOK();
    EXPECT_EQ(n.codigoFin(), IDOK);
    // The refused days left 0 behind, so the record ends with the year only.
    EXPECT_EQ(n.doble(IA::Dias), 0.0);
    EXPECT_EQ(n.doble(IA::AnioInicio), 2000.0);
}

TEST(CDlgInfoActividad, YearTexts)
{
    // "00" and "99" are completed to 2000 and 1999 and then need confirming. "98" and "2001" are
    // refused with CVANO1, keep their text and ask nothing. An empty year is accepted in silence
    // and stored as 0.
    const struct {
        const char* escrito;
        const char* mostrado;
        const char* clave;
        int respuesta;
        int preguntas;
        double guardado;
    } casos[] = {
        {"00", "2000", nullptr, IDOK, 1, 2000}, {"99", "1999", nullptr, IDOK, 1, 1999},
        {"98", "98", "CVANO1", IDOK, 0, 0},     {"2001", "2001", "CVANO1", IDOK, 0, 0},
        {"00", "", nullptr, IDCANCEL, 1, 0},    {"", "", nullptr, IDOK, 0, 0},
    };
    for (const auto& c : casos) {
        // "00" appears twice in the table with different answers, so the trace tells the two
        // apart.
        SCOPED_TRACE(std::string(c.escrito) + (c.respuesta == IDCANCEL ? " corrected" : ""));
        CatalogoPrueba f;
        Info221SinPregunta d(f.contexto);
        d.respuesta = c.respuesta;
        d.PonRegistro(completo());
        d.Create();

        d.Escribe(ANIO, c.escrito);
        d.OnSalidaCampo(ANIO);

        EXPECT_EQ(d.TextoCampo(ANIO), c.mostrado);
        EXPECT_EQ(f.mensajes.claves(), c.clave ? std::vector<std::string>{c.clave} : std::vector<std::string>{});
        EXPECT_EQ(d.preguntas, c.preguntas);
        // The stored year is checked only where no message was expected, because a refused text is
        // still standing in the box.
        if (!c.clave) {
            d.OnOK();
            EXPECT_EQ(d.codigoFin(), IDOK);
            EXPECT_EQ(d.doble(IA::AnioInicio), c.guardado);
        }
    }
}

TEST(CDlgInfoActividad, LoadQuestionOnlyWithOneVehicle)
{
    CatalogoPrueba f;
    Registro88 r = completo();
    r[IA::CargaVehiculo] = 1;
    auto d = abre(f, 7, r);
    EXPECT_TRUE(d->GetDlgItem(CARGA)->isEnabled());

    // A second vehicle makes the question inapplicable: its box closes and the answer held in the
    // record is erased, not just hidden.
    d->Escribe(VEHICULOS, "2");

    EXPECT_FALSE(d->GetDlgItem(CARGA)->isEnabled());
    EXPECT_EQ(d->registro()[IA::CargaVehiculo], IA::SinRespuesta);
    EXPECT_TRUE(d->ValidaDatos());
    // Going back to one vehicle reopens the question but does not bring the old answer back, so
    // validation now fails until it is answered.
    d->Escribe(VEHICULOS, "1");
    EXPECT_TRUE(d->GetDlgItem(CARGA)->isEnabled());
    EXPECT_FALSE(d->ValidaDatos(false));
    // One key for two validations: the earlier one, with two vehicles, logged nothing.
    EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{"100M001"});
}

// A count typed into the vehicles box asks the load again, also one that reads as one vehicle.
TEST(CDlgInfoActividad, TypingTheVehiclesAsksTheLoadAgain)
{
    for (const char* escrito : {"1", "01", "2"}) {
        SCOPED_TRACE(escrito);
        CatalogoPrueba f;
        Registro88 r = completo();
        r[IA::CargaVehiculo] = 1;
        auto d = abre(f, 7, r);
        auto* vehiculos = d->item<QLineEdit>(VEHICULOS);
        // Selecting the whole text makes the first key replace the count already there; otherwise
        // the digits would be added to it.
        vehiculos->setFocus();
        vehiculos->selectAll();

        QTest::keyClicks(vehiculos, QString::fromLatin1(escrito));

        // With "1" the count ends up as it began, and the answer must be cleared all the same.
        EXPECT_EQ(d->registro()[IA::CargaVehiculo], IA::SinRespuesta);
        EXPECT_EQ(d->TextoCampo(CARGA), " ") << "not answered";
        EXPECT_EQ(d->GetDlgItem(CARGA)->isEnabled(), std::string(escrito) != "2");
    }
}

TEST(CDlgInfoActividad, MunicipalityClassesOfEachDialog)
{
    // The highest class accepted depends on the dialog. The general form takes 3 and refuses 4
    // with 100R020; activity 174 takes 4 and 143 takes 5, and both refuse 6 with 100R021.
    const struct {
        std::int32_t actividad;
        const char* escrito;
        const char* clave;
    } casos[] = {{7, "4", "100R020"},   {7, "3", nullptr},   {174, "4", nullptr},
                 {174, "6", "100R021"}, {143, "5", nullptr}, {143, "6", "100R021"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.actividad) + " " + c.escrito);
        CatalogoPrueba f;
        auto d = abre(f, c.actividad, completo());

        // The class is judged as it is typed, with no need to leave the box, and a refused one is
        // blanked.
        d->Escribe(MUNICIPIO, c.escrito);

        EXPECT_EQ(f.mensajes.claves(), c.clave ? std::vector<std::string>{c.clave} : std::vector<std::string>{});
        EXPECT_EQ(d->TextoCampo(MUNICIPIO), c.clave ? "" : c.escrito);
    }
}

TEST(CDlgInfoActividad, RequiredDataOfEachDialog)
{
    // For an all-zero record, the message and the box each dialog stops at. Only one key is
    // expected, so checking ends at the first missing item.
    const struct {
        std::int32_t actividad;
        const char* clave;
        int campo;
    } casos[] = {{7, "100M001", LOCAL_UNICO},
                 {143, "100M001", LOCAL_UNICO},
                 {173, "100M008", VEHICULOS},
                 {174, "100M001", MUNICIPIO}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.actividad);
        CatalogoPrueba f;
        Registro88 vacio{};
        auto d = abre(f, c.actividad, vacio);

        d->OnOK();

        EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{c.clave});
        EXPECT_EQ(d->campoReenfocado(), c.campo);
        EXPECT_EQ(d->codigoFin(), -1);

        // Incomplete when it opened: Cancel shows the same message and the dialog stays open.
        f.mensajes.limpia();
        d->OnCancel();
        EXPECT_EQ(d->codigoFin(), -1);
        EXPECT_EQ(f.mensajes.claves(), std::vector<std::string>{c.clave});
    }
}

// Cancel judges the record as it was when the dialog opened: complete, it closes whatever was typed
// since; incomplete, it stays open even when what is typed completes it (OK stores that); read-only,
// where nothing can be completed, it closes.
TEST(CDlgInfoActividad, CancelClosesOnlyWhatWasCompleteWhenItOpened)
{
    struct Caso {
        const char* nombre;
        std::int32_t actividad;
        bool completo;
        int vista;
        const char* vehiculos;  // typed before Cancel (null: nothing)
        // Expected end code; -1 means Cancel did not close the dialog.
        int fin;
        std::vector<std::string> claves;
    };
    const Caso casos[] = {
        {"complete", 7, true, 1, nullptr, IDCANCEL, {}},
        {"complete, then the vehicles emptied", 173, true, 1, "", IDCANCEL, {}},
        {"incomplete, then completed", 173, false, 1, "2", -1, {"100M008"}},
        {"incomplete, read-only", 173, false, 2, nullptr, IDCANCEL, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CatalogoPrueba f;
        auto d = CreaDlgInfoActividad(c.actividad, f.contexto, nullptr);
        d->PonRegistro(c.completo ? completo() : Registro88{});
        d->PonVista(c.vista, true);
        d->Create();
        // Null skips the typing, while an empty string does type and clears the box.
        if (c.vehiculos)
            d->Escribe(VEHICULOS, c.vehiculos);

        d->OnCancel();

        EXPECT_EQ(d->codigoFin(), c.fin);
        EXPECT_EQ(f.mensajes.claves(), c.claves);
    }
}

TEST(CDlgInfoActividad, ReadOnlyForAnotherPersonWhenMembersArePresent)
{
    CatalogoPrueba f;
    auto d = CreaDlgInfoActividad(7, f.contexto, nullptr);
    d->PonRegistro(completo());
    d->PonVista(2, true);
    d->Create();

    for (int id : {DIAS, LOCAL_UNICO, NIF}) {
        EXPECT_TRUE(d->item<QLineEdit>(id)->isReadOnly()) << id;
        EXPECT_FALSE(d->item<QLineEdit>(id)->isEnabled()) << id;
    }
    // OK on a read-only dialog ends as a cancel, so a caller that stores data only on IDOK leaves
    // the record alone.
    d->OnOK();
    EXPECT_EQ(d->codigoFin(), IDCANCEL);
}

// The page's way in: the row's record goes into the dialog and comes back through the document.
TEST(AbreInfoActividad, TakesTheRowRecordBackOnOk)
{
    CatalogoPrueba f;
    CRentaDoc documento(f.contexto);
    namespace E4 = DatosApartadoE4;
    // Byte offset of row 1 inside the document's block; the field offsets below are added to it.
    const std::size_t fila = E4::Posicion.en(E4::fila(1));
    const std::int32_t taxi = 174;
    documento.EscribeBloque(fila + E4::Epigrafe, &taxi, sizeof taxi);
    // Starts from an unmodified document, so that the flag checked later can only come from the
    // dialog's data.
    documento.SetModifiedFlag(false);

    // AbreInfoActividad blocks in a modal loop. The timer is queued beforehand and fires inside
    // that loop, where it finds the dialog, fills it in and closes it.
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<CDlgInfoActividad221*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->plantilla().id, 226);
        d->Escribe(MUNICIPIO, "2");
        d->OnOK();
    });
    bool cambiado = false;

    EXPECT_EQ(AbreInfoActividad(documento, 1, nullptr, &cambiado), IDOK);

    EXPECT_TRUE(cambiado);
    EXPECT_TRUE(documento.IsModified());
    double municipio = 0;
    // Three offsets add up: the row in the block, the information record in the row, and the
    // municipality in that record.
    std::memcpy(&municipio, documento.Bloque() + fila + E4::Informacion + IA::Municipio, sizeof municipio);
    EXPECT_EQ(municipio, 2.0);

    // The record is complete by now, so Cancel is allowed to close, and the 3 typed must not reach
    // the document.
    QTimer::singleShot(0, [] {
        auto* d = dynamic_cast<CDlgInfoActividad221*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->Escribe(MUNICIPIO, "3");
        d->OnCancel();
    });
    EXPECT_EQ(AbreInfoActividad(documento, 1, nullptr), IDCANCEL);
    std::memcpy(&municipio, documento.Bloque() + fila + E4::Informacion + IA::Municipio, sizeof municipio);
    EXPECT_EQ(municipio, 2.0);
}

}  // namespace
