// The selection edits: the dialog a cell names opens instead of typing, the page hears of an
// accepted dialog, and the activity edits write the chosen activity into their record.
#include "entornoedits.h"

#include <calc/bloquedatos100.h>
#include <controls/casignacionedit.h>
#include <controls/cmarcaedit.h>
#include <controls/cselclaveedit.h>
#include <controls/cselepigraf.h>
#include <controls/cseliaeedit.h>
#include <controls/cselstredit.h>
#include <controls/iseleccioncelda.h>
#include <core/cdatosmod.h>
#include <platform/ui/constantes.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;

// The program's dialogs as a script: what was asked, and the answer.
struct SeleccionGuion : ISeleccionCelda {
    // Records the request as "name*variant;title" whatever the answer. Only an accepted dialog
    // with a link and a text to write touches the linked data, and it copies the bytes without a
    // terminator, so the linked buffer must hold at least that many.
    int AbreDialogo(CEditEx&, const std::string& nombre, int variante, const std::string& titulo, void* enlace) override
    {
        abiertos.push_back(nombre + "*" + std::to_string(variante) + ";" + titulo);
        if (fin == IDOK && enlace && !escribe.empty())
            std::memcpy(enlace, escribe.data(), escribe.size());
        return fin;
    }
    // Notes the request before looking at the answer, so cancelled choices are counted too. On
    // acceptance it hands back newly made activity data; on any other answer the result is left
    // untouched.
    int SeleccionaActividad(CEditEx&, std::int32_t modo, std::int32_t id, const std::string& clave,
                            CDatosMod& resultado) override
    {
        actividades.push_back({modo, id, clave});
        if (finActividad != IDOK)
            return finActividad;
        resultado.iae = std::make_unique<CDatosIae>();
        resultado.iae->id_iae = idElegido;
        std::strcpy(resultado.iae->cod_sector, sector);
        std::strcpy(resultado.iae->epigrafe, epigrafe);
        resultado.irpf = std::make_unique<CDatosIrpf>();
        resultado.irpf->max_import = 9000000;
        resultado.irpf->modulos = std::make_unique<ListaModulos>();
        // Modules are numbered from 1 with amounts 1000, 2000 and so on, so a row's number tells
        // which module was written there.
        for (int m = 0; m < modulos; ++m) {
            auto modulo = std::make_unique<CModulo>();
            modulo->id_modulo = m + 1;
            modulo->importe = 1000.0 * (m + 1);
            std::strcpy(modulo->des_a_15, "PERSONAL");
            resultado.irpf->modulos->push_back(std::move(modulo));
        }
        return IDOK;
    }

    struct Peticion {
        std::int32_t modo, id;
        std::string clave;
    };
    int fin = IDOK;
    // Left empty, an accepted dialog changes no linked data.
    std::string escribe;
    std::vector<std::string> abiertos;
    int finActividad = IDOK;
    std::int32_t idElegido = 142;
    const char* sector = "1";
    const char* epigrafe = "659.4";
    // With the default of 0 the module list exists but is empty.
    int modulos = 0;
    std::vector<Peticion> actividades;
};

// Every test gets its own environment and script. The script is shared with the edits, so a test
// can change the next answer after an edit has been built.
struct Seleccion : ::testing::Test {
    EntornoEdits e;
    std::shared_ptr<SeleccionGuion> guion = std::make_shared<SeleccionGuion>();

    // Describes a cell that names a dialog. The link is the record the dialog works on and is
    // separate from the offset of the cell's own value in the block; a null link stands for a cell
    // without data.
    ControlDescriptor* celda(const char* validacion, const char* nombre, void* enlace, int desplazamiento = 0)
    {
        ControlDescriptor* d = e.Descriptor(validacion, desplazamiento);
        std::strncpy(d->NombreVent, nombre, sizeof d->NombreVent - 1);
        std::strcpy(d->TituloVent, "Titulo");
        d->DatosEnlace = enlace;
        return d;
    }
    // Gives the edit the scripted dialogs before any key can reach it.
    template <class T>
    T* edit(ControlDescriptor* d)
    {
        auto* t = e.Pon(new T(d));
        t->PonSeleccion(guion);
        return t;
    }
    // Keeps only the notice codes, in order, and leaves out text and focus notices, which arise
    // from placing and typing rather than from a choice.
    std::vector<int> avisos() const
    {
        std::vector<int> r;
        for (const auto& a : e.padre.avisos)
            if (a.second != EN_CHANGE && a.second != EN_UPDATE && a.second != EN_SETFOCUS && a.second != EN_KILLFOCUS)
                r.push_back(a.second);
        return r;
    }
};

// The name ends at the first '*' and the variant is the number after it, so "IDD_PERIMPO*1*3"
// gives 1 and the 3 is not used here. Without a '*' the variant is 0.
TEST_F(Seleccion, TheNameAndVariantComeFromTheCell)
{
    struct Caso {
        const char* nombreVent;
        const char* nombre;
        int variante;
    };
    for (const Caso& c : {Caso{"IDD_EPIGRAFE*2", "IDD_EPIGRAFE", 2}, Caso{"IDD_PERIMPO*1*3", "IDD_PERIMPO", 1},
                          Caso{"IDD_NOMAPE", "IDD_NOMAPE", 0}}) {
        unsigned char datos[4] = {};
        CSelStrEdit edit(celda("S9", c.nombreVent, datos));
        EXPECT_EQ(edit.NombreDialogo(), c.nombre);
        EXPECT_EQ(edit.Variante(), c.variante) << c.nombreVent;
    }
}

// The key that opens the dialog is consumed, so the text stays empty while "GARCIA" goes to the
// linked record. The order of the three notices is checked as well as their presence.
TEST_F(Seleccion, ALetterOpensTheDialogAndOkTellsThePageThreeTimes)
{
    unsigned char nombre[47] = {};
    auto* s = edit<CSelStrEdit>(celda("S9", "IDD_NOMAPE", nombre));
    guion->escribe = "GARCIA";
    QTest::keyClick(s, 'a');
    EXPECT_EQ(guion->abiertos, std::vector<std::string>{"IDD_NOMAPE*0;Titulo"});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(nombre), 6), "GARCIA");
    EXPECT_EQ(s->Texto(), "") << "the letter is not typed";
    EXPECT_EQ(avisos(), (std::vector<int>{EN_VALORCAMBIADO, EN_DETALLECAMBIADO, EN_SELECCION}));

    // Cancel: nothing is told.
    e.padre.avisos.clear();
    guion->fin = IDCANCEL;
    // A double click takes the same route as a letter. The second entry in the script shows that
    // the dialog did open before it was cancelled.
    QTest::mouseDClick(s, Qt::LeftButton);
    EXPECT_EQ(guion->abiertos.size(), 2u);
    EXPECT_TRUE(avisos().empty());
}

// Without a link or a name a message box says so ("No existe dato a editar", "No existe esa caja de
// dialogo registrada") and ends as an accepted dialog: the page hears of it as after OK, without a
// name only through 0x403.
TEST_F(Seleccion, WithoutLinkOrNameNothingOpensAndTheMessageEndsAsOk)
{
    auto* sinEnlace = edit<CSelStrEdit>(celda("S9", "IDD_NOMAPE", nullptr));
    // Calling Selecciona directly gives only the first two notices. The third, EN_SELECCION,
    // appears when the choice is started by a key, as the next step shows.
    EXPECT_EQ(sinEnlace->Selecciona(0), 1);
    EXPECT_EQ(avisos(), (std::vector<int>{EN_VALORCAMBIADO, EN_DETALLECAMBIADO}));
    e.padre.avisos.clear();
    QTest::keyClick(sinEnlace, 'a');
    EXPECT_EQ(avisos(), (std::vector<int>{EN_VALORCAMBIADO, EN_DETALLECAMBIADO, EN_SELECCION}));
    EXPECT_EQ(sinEnlace->Texto(), "") << "the letter is not typed";

    e.padre.avisos.clear();
    unsigned char datos[4] = {};
    // This cell has a link, so the missing name alone decides the outcome.
    auto* sinNombre = edit<CSelStrEdit>(celda("S9", "", datos));
    QTest::keyClick(sinNombre, 'a');
    EXPECT_EQ(avisos(), std::vector<int>{EN_SELECCION});

    // The tax-assignment mark says the same, with no link or with a name it does not know.
    unsigned char marcas[10] = {};
    edit<CAsignacionEdit>(celda("B0", "IDD_IGLESIAS", nullptr))->AbreDialogo();
    // Here the link is valid and the name is the unknown part, so the other message is expected.
    edit<CAsignacionEdit>(celda("B0", "IDD_OTRAS", marcas))->AbreDialogo();

    std::vector<std::string> cajas;
    for (const auto& c : e.servicios.cajas) {
        cajas.push_back(c.texto);
        EXPECT_EQ(c.titulo, "");
        EXPECT_EQ(c.tipo, MB_OK);
    }
    const std::string sinDato = "No existe dato a editar", sinDialogo = "No existe esa caja de dialogo registrada";
    // In order: the direct call, the key on the same cell, the cell without a name, the mark
    // without a link, and the mark with an unknown name.
    EXPECT_EQ(cajas, (std::vector<std::string>{sinDato, sinDato, sinDialogo, sinDato, sinDialogo}));
    EXPECT_TRUE(e.Mensajes().empty()) << "plain message boxes, no keyed message";
    EXPECT_TRUE(guion->abiertos.empty());
}

// Edición > Pegar puts nothing into a check mark or a cell its dialog fills: it beeps, and the commit
// that follows stores what the cell held. A pasted "X" would tick a mark without the page hearing of
// it; a pasted text would stand for the name or code the dialog fills.
TEST_F(Seleccion, ThePasteCommandPutsNothingIntoAMarkOrADialogCell)
{
    QApplication::clipboard()->setText(QStringLiteral("X"));
    unsigned char nombre[47] = {};
    // The two cells lie side by side: nine blanks for the text at 0 to 8 and the mark at 9. One
    // ten-byte snapshot therefore covers both.
    std::memset(e.documento.bloque.data(), ' ', 9);
    e.documento.bloque[9] = 0;
    CEditEx* celdas[] = {edit<CSelStrEdit>(celda("S9", "IDD_NOMAPE", nombre)),
                         e.Pon(new CMarcaEdit(e.Descriptor("B0", 9)))};
    const std::string bloque = e.Bytes(0, 10);
    for (CEditEx* c : celdas) {
        const std::string texto = c->Texto();
        // Both cells share the beep list, so each paste is measured against the count just before
        // it.
        const std::size_t pitidos = e.servicios.pitidos.size();
        c->Pega();
        // Forces a store even though the paste was refused. Any pasted text left in the edit would
        // then reach the block and show up in the comparison.
        c->SetModify(1);
        c->DoDataExchange(1);
        EXPECT_EQ(c->Texto(), texto);
        EXPECT_EQ(e.servicios.pitidos.size(), pitidos + 1);
    }
    EXPECT_EQ(e.Bytes(0, 10), bloque);
    EXPECT_TRUE(avisos().empty());
}

// Both edits use the same five bytes at offset 0. The plain field beeps at a blank and keeps
// "ABCDE"; the heading field accepts Delete, writes five spaces and reports a changed value.
TEST_F(Seleccion, BlankDeleteAndThePersonView)
{
    unsigned char datos[4] = {};
    std::memcpy(e.documento.bloque.data(), "ABCDE", 5);
    auto* plano = edit<CSelStrEdit>(celda("S5", "IDD_PERIMPO", datos));
    QTest::keyClick(plano, ' ');
    EXPECT_EQ(e.servicios.pitidos.size(), 1u) << "a plain selection field cannot be cleared";
    EXPECT_EQ(e.Bytes(0, 5), "ABCDE");

    auto* epigrafe = edit<CSelEpigraf>(celda("E5", "IDD_EPIGRAFE*1", datos));
    QTest::keyClick(epigrafe, Qt::Key_Delete);
    EXPECT_EQ(e.Bytes(0, 5), "     ");
    EXPECT_EQ(avisos().back(), EN_VALORCAMBIADO);

    // A spouse shown alone: the button warns (the dialog then opens read-only) except for the
    // dialogs that take every view; Delete is refused.
    e.documento.ConConyuge(3);
    // Clears earlier messages so that only the two button presses below are counted.
    e.mensajes.limpia();
    auto* otro = edit<CSelStrEdit>(celda("S9", "IDD_OTRO", datos));
    // Both buttons give the warning, but only the second dialog opens: IDD_OTRO leaves the script
    // empty, while IDD_PERIMPO adds its one entry. The message list is not cleared in between,
    // hence two entries at the end.
    otro->OnBotonSeleccion();
    EXPECT_EQ(e.Mensajes(), std::vector<std::string>{"WINR007"});
    EXPECT_TRUE(guion->abiertos.empty());
    plano->OnBotonSeleccion();
    EXPECT_EQ(e.Mensajes(), (std::vector<std::string>{"WINR007", "WINR007"})) << "noticed, then opened";
    EXPECT_EQ(guion->abiertos.size(), 1u);
}

// The point is accepted by position: after "65" it is dropped, after "659" it is taken. A letter
// is dropped as well, and Tecleado reports that the text was typed.
TEST_F(Seleccion, TheHeadingFieldTakesThreeDigitsAPointAndADigit)
{
    std::vector<unsigned char> fila(E4::TamanoFila, 0);
    auto* iae = edit<CSelIAEEdit>(celda("S5", "IDD_IAE", fila.data(), 0));
    // Any activity dialog asked for while typing would be cancelled, so it could not alter the
    // text being checked.
    guion->finActividad = IDCANCEL;
    Teclea(iae, "65");
    QTest::keyClick(iae, '.');
    EXPECT_EQ(iae->Texto(), "65") << "a point only after three digits";
    Teclea(iae, "9");
    QTest::keyClick(iae, '.');
    QTest::keyClick(iae, '4');
    EXPECT_EQ(iae->Texto(), "659.4");
    QTest::keyClick(iae, 'a');
    EXPECT_EQ(iae->Texto(), "659.4");
    EXPECT_EQ(iae->Tecleado(), 1);
}

// The row is filled with 0x55 first, so a byte that was not written can be told from one set to 0.
// The heading text goes to IdActividad and the numeric id to Epigrafe. "PARA TERCERO" takes all 12
// bytes and has no terminator, and id 7 has no short name, so its field is all NULs.
TEST_F(Seleccion, AChosenActivityFillsTheRowWithItsShortNameAndModules)
{
    struct Caso {
        std::int32_t id;
        const char* nombre;  // the 12 bytes at 12, padded with NULs
    };
    for (const Caso& c : {Caso{142, "LIBRERIAS"}, Caso{85, "PARA TERCERO"}, Caso{7, ""}}) {
        std::vector<unsigned char> fila(E4::TamanoFila, 0x55);
        std::memcpy(fila.data() + E4::IdActividad, "     ", 5);
        auto* iae = edit<CSelIAEEdit>(celda("S5", "IDD_IAE", fila.data()));
        guion->idElegido = c.id;
        // Two more modules than the row holds, to reach the limit. The last one stored is number
        // 7, at index 6.
        guion->modulos = 9;
        EXPECT_EQ(iae->Selecciona(0), 1);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(fila.data() + E4::IdActividad), 5), "659.4");
        std::int32_t id;
        std::memcpy(&id, fila.data() + E4::Epigrafe, 4);
        EXPECT_EQ(id, c.id);
        // The whole field: what the row held before leaves no tail after a shorter name.
        std::string nombre(c.nombre);
        // Pads the expected name to the full field: "LIBRERIAS" has 9 letters and needs 3 NULs.
        nombre.resize(12, '\0');
        EXPECT_EQ(std::string(reinterpret_cast<char*>(fila.data() + E4::Denominacion), 12), nombre);
        EXPECT_EQ(fila[E4::modulo(6) + E4::ModuloTipo], 7) << "seven modules fit, the eighth is not written";
        EXPECT_EQ(fila[E4::modulo(6) + E4::TamanoModulo], 0x55) << "nothing beyond the module rows";
        // Copied out by bytes because the row is a plain byte buffer. The amount is the one the
        // script put in max_import.
        double maximo;
        std::memcpy(&maximo, fila.data() + E4::UmbralExceso, 8);
        EXPECT_EQ(maximo, 9000000);
        for (std::size_t k : {E4::ComparaPersonal, E4::Reduccion12, E4::PuedePequena, E4::Bloqueo80})
            EXPECT_EQ(fila[k], 255) << k;
        EXPECT_EQ(guion->actividades.back().modo, 0x0301);
        // Choosing the same activity again changes nothing.
        EXPECT_EQ(iae->Selecciona(0), 2);
    }
}

// Writing only the three characters of "641" over "642.1" would leave "641.1", another heading.
// The two NULs after the new text show that all five bytes were replaced.
TEST_F(Seleccion, AShorterHeadingReplacesTheWholeField)
{
    // Activity 110 ("642.1") changed to 109 ("641"): nothing of the old heading is left.
    std::vector<unsigned char> fila(E4::TamanoFila, 0);
    std::memcpy(fila.data() + E4::IdActividad, "642.1", 5);
    const std::int32_t anterior = 110;
    std::memcpy(fila.data() + E4::Epigrafe, &anterior, 4);
    ControlDescriptor* d = celda("S5", "IDD_IAE", fila.data());
    // The cell's value lies inside the linked record, so the edit shows the heading from the row
    // and follows it when the row changes.
    d->valor = fila.data() + E4::IdActividad;  // as page 205 binds the cell
    auto* iae = edit<CSelIAEEdit>(d);
    ASSERT_EQ(iae->Texto(), "642.1");
    guion->idElegido = 109;
    guion->epigrafe = "641";

    EXPECT_EQ(iae->Selecciona(0), 1);

    EXPECT_EQ(std::string(reinterpret_cast<char*>(fila.data() + E4::IdActividad), 5), std::string("641\0\0", 5));
    EXPECT_EQ(iae->Texto(), "641");
}

// The sector code returned by the dialog is compared with the one stored in the record. Porcentaje
// is the witness: its 9 survives while the sector stays '2' and becomes 0 when the sector turns to
// '3'.
TEST_F(Seleccion, AnotherSectorResetsTheFarmRecordTheSameKeepsIt)
{
    std::vector<unsigned char> registro(E5::TamanoFila, 0);
    registro[E5::Codigo] = 1;
    registro[E5::Tipo] = '2';
    registro[E5::Porcentaje] = 9;
    ControlDescriptor* d = celda("S1", "IDD_CLAVE", registro.data());
    d->valor = registro.data() + E5::Tipo;
    auto* clave = edit<CSelClaveEdit>(d);

    guion->sector = "2";
    guion->idElegido = 44;
    EXPECT_EQ(clave->Selecciona(0), 1);
    EXPECT_EQ(registro[E5::Porcentaje], 9) << "the same sector keeps the record";
    // Keeping the record does not mean skipping the write: the new activity id is still stored.
    std::int32_t id;
    std::memcpy(&id, registro.data() + E5::Subtipo, 4);
    EXPECT_EQ(id, 44);

    guion->sector = "3";
    EXPECT_EQ(clave->Selecciona(0), 1);
    EXPECT_EQ(registro[E5::Porcentaje], 0) << "another sector starts the record again";
    EXPECT_EQ(registro[E5::Tipo], '3');
    // A restarted record is not all zeros, as this option begins at 255.
    EXPECT_EQ(registro[E5::OpcionE], 255);
    // The request was made before the record was reset, so it carries the old sector "2" and not
    // the new "3".
    EXPECT_EQ(guion->actividades.back().clave, "2") << "preset with the stored sector";
    EXPECT_EQ(guion->actividades.back().modo, 0x0501);
}

// The typed 7 is not final until the field is left: Tab asks for the activity with "7" as the
// preset key. On cancel the stored code goes back to 0 and the page is told of the change.
TEST_F(Seleccion, ATypedSectorIsConfirmedAndACancelRemovesIt)
{
    std::vector<unsigned char> registro(E5::TamanoFila, 0);
    ControlDescriptor* d = celda("S1", "IDD_CLAVE", registro.data());
    d->valor = registro.data() + E5::Tipo;
    auto* clave = edit<CSelClaveEdit>(d);
    // Set before typing, because leaving the field consults the script at once.
    guion->finActividad = IDCANCEL;
    QTest::keyClick(clave, '7');
    QTest::keyClick(clave, Qt::Key_Tab);
    ASSERT_EQ(guion->actividades.size(), 1u);
    EXPECT_EQ(guion->actividades[0].clave, "7");
    EXPECT_EQ(registro[E5::Tipo], 0) << "a cancelled confirmation removes the typed code";
    EXPECT_EQ(avisos().back(), EN_VALORCAMBIADO);
}

// All ten marks start at 1, so a cleared one stands out. The link points at the same block bytes
// as the cells.
TEST_F(Seleccion, TheAssignmentMarkOpensItsDialogAndOnlyTheChurchMarkClearsWithDelete)
{
    std::memset(e.documento.bloque.data(), 1, 10);
    auto* iglesia = edit<CAsignacionEdit>(celda("B0", "IDD_IGLESIAS", e.documento.bloque.data(), 0));
    EXPECT_EQ(iglesia->NumeroDialogo(), 168);
    QTest::keyClick(iglesia, 'x');
    // Variant -1 and an empty title are passed, although the cell itself carries the title
    // "Titulo".
    EXPECT_EQ(guion->abiertos, std::vector<std::string>{"IDD_IGLESIAS*-1;"});
    // An accepted dialog here gives only the detail notice, not the three that the other selection
    // cells send.
    EXPECT_EQ(avisos(), std::vector<int>{EN_DETALLECAMBIADO});
    QTest::keyClick(iglesia, Qt::Key_Delete);
    EXPECT_EQ(e.documento.bloque[0], 0);

    auto* fines = edit<CAsignacionEdit>(celda("B0", "IDD_IGLESIASNO", e.documento.bloque.data() + 5, 5));
    QTest::keyClick(fines, Qt::Key_Delete);
    EXPECT_EQ(e.documento.bloque[5], 1) << "the social-purpose mark changes only in its dialog";
    guion->fin = IDCANCEL;
    e.padre.avisos.clear();
    QTest::mouseClick(fines, Qt::LeftButton);
    // The first entry came from the 'x' key and the second from this click, so Delete on the
    // second mark opened no dialog.
    EXPECT_EQ(guion->abiertos.size(), 2u);
    EXPECT_TRUE(avisos().empty()) << "Cancel tells nothing";
}

}  // namespace
