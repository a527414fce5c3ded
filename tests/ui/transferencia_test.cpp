// The transfer commands through their dialogs, and the results summary dialog.
#include "entornoui.h"

#include <tests/core/transferenciaprueba.h>

#include <core/ccontexto.h>
#include <core/cficherotransferencia.h>
#include <core/crentadoc.h>
#include <core/mensajesguion.h>
#include <platform/ui/constantes.h>
#include <shell/cdlgdeclaracionexistente.h>
#include <shell/cdlgexportacion.h>
#include <shell/cdlgimportacion.h>
#include <shell/cdlgimportar.h>
#include <shell/cdlgresumendeclaraciones.h>
#include <shell/transferenciaui.h>

#include <QLineEdit>
#include <QListWidget>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstring>
#include <filesystem>

using namespace transferencia;

namespace {

// Shared state for the transfer tests: a temporary database opened through the context, the script
// of messages, and the UI services that hand out file paths and collect message boxes. Members are
// initialised in the order they are declared, so m_contexto must stay above m_red and m_mensajes,
// which are both built from it.
class TransferenciaUi : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a database
    // that did not open.
    void SetUp() override { ASSERT_EQ(m_red.Abre(m_base.red(), 1, 3, "", ""), 1); }

    EntornoUi m_entorno;
    BaseTemporal m_base;
    CContexto m_contexto;
    CBaseDatos& m_red = m_contexto.baseDatosRed();
    MensajesGuion m_mensajes{m_contexto.mensajes(), BOTON_CANCELAR};
};

}  // namespace

TEST_F(TransferenciaUi, ExportSelectsAllWritesTheFileWithItsDefaultExtensionAndSaysSo)
{
    guarda(m_red, "Renta", 2, 1);
    guarda(m_red, "Patrimonio", 3, 2);
    const std::string sinExtension = m_base.ruta("salida");
    m_entorno.servicios->archivos.push_back(sinExtension);
    bool visto = false;
    // The handler has to be registered before the export starts, because it is what works the
    // dialog while the modal call is waiting. The cast lets it pass over other windows, and visto
    // proves that the expected dialog really came up.
    AlAbrirModal([&](QWidget* w) {
        auto* d = dynamic_cast<CDlgExportacion*>(w);
        if (!d)
            return;
        visto = true;
        EXPECT_EQ(d->lista()->count(), 2);
        // With nothing selected button 1 is disabled, but OnOK is called directly all the same:
        // the dialog must refuse by itself and stay open, not just rely on the disabled button.
        EXPECT_FALSE(d->GetDlgItem(1)->isEnabled());
        d->OnOK();
        EXPECT_TRUE(d->isVisible());
        // Setting the check state and sending the command are separate steps here; the selection
        // is made in answer to command 605, after which button 1 is enabled.
        d->CheckDlgButton(605, true);
        d->OnCommand(605);
        EXPECT_TRUE(d->GetDlgItem(1)->isEnabled());
        d->OnOK();
    });

    ExportaDeclaraciones(m_contexto);

    EXPECT_TRUE(visto);
    // Two declarations were saved, one of each kind, so the expected size is 16 + 2 * 68 = 152
    // bytes plus one block of each size. file_size throws if the file is missing, so this also
    // fails when the extension was not added.
    EXPECT_EQ(std::filesystem::file_size(sinExtension + ".ren"),
              16u + 2 * 68u + BloqueDatos100::kTamanio + BloqueDatos714::kTamanio);
    ASSERT_EQ(m_entorno.servicios->cajas.size(), 1u);
    EXPECT_EQ(m_entorno.servicios->cajas[0].texto, "Las declaraciones han sido exportadas correctamente");
    // The mask keeps only the icon bits of the box type, so the choice of buttons does not affect
    // the comparison.
    EXPECT_EQ(m_entorno.servicios->cajas[0].tipo & 0xF0, unsigned(MB_ICONINFORMATION)) << "a success is not a warning";
}

TEST_F(TransferenciaUi, ImportRenamesThroughTheConflictDialogWhichRefusesATakenName)
{
    // The file to import is made by a second context with its own database. Both databases hold a
    // "Familia", told apart by the last argument of guarda, which seeds the data pattern: 5 in the
    // source and 1 in the destination.
    BaseTemporal origen;
    CContexto otroPrograma;
    CBaseDatos& bdOrigen = otroPrograma.baseDatosRed();
    ASSERT_EQ(bdOrigen.Abre(origen.red(), 1, 3, "", ""), 1);
    guarda(bdOrigen, "Familia", 2, 5);
    const std::string ruta = origen.ruta("familia.ren");
    {
        // The inner scope destroys the writer before the import opens the same path.
        CFicheroTransferencia f(otroPrograma);
        f.PonRuta(ruta);
        ASSERT_TRUE(f.PonNombres({"Familia"}));
        ASSERT_EQ(f.GrabaFichero(), 1);
    }
    guarda(m_red, "Familia", 2, 1);
    guarda(m_red, "Otra", 2, 2);
    m_entorno.servicios->archivos.push_back(ruta);
    AlAbrirModal([&](QWidget* w) {
        auto* lista = dynamic_cast<CDlgImportacion*>(w);
        if (!lista)
            return;
        lista->lista()->item(0)->setSelected(true);
        // The second handler is set before OnOK accepts the list, so that it is in place when the
        // name conflict brings up the next dialog.
        AlAbrirModal([&](QWidget* w2) {
            auto* d = dynamic_cast<CDlgDeclaracionExistente*>(w2);
            if (!d)
                return;
            EXPECT_FALSE(d->GetDlgItem(1)->isEnabled());
            EXPECT_FALSE(d->GetDlgItem(658)->isEnabled());
            d->OnCommand(635);
            EXPECT_TRUE(d->GetDlgItem(658)->isEnabled());
            // The database holds "Otra", so refusing "otra" shows that names are compared without
            // regard to case. The dialog stays open and the next name is accepted.
            d->SetDlgItemText(658, "otra");
            d->OnOK();
            EXPECT_TRUE(d->isVisible());
            d->SetDlgItemText(658, "Familia nueva");
            d->OnOK();
        });
        lista->OnOK();
    });

    ImportaDeclaraciones(m_contexto);

    EXPECT_EQ(m_mensajes.claves(), (std::vector<std::string>{"IMP0001"}));
    // The declaration already there keeps pattern 1, and the imported one arrives under the new
    // name with pattern 5; an overwrite would show 5 in both.
    EXPECT_EQ(lee(m_red, "Familia").datos, bloquePatron(BloqueDatos100::kTamanio, 1));
    EXPECT_EQ(lee(m_red, "Familia nueva").datos, bloquePatron(BloqueDatos100::kTamanio, 5));
}

// A file that is not one of declarations, and a pipe or a folder under a transfer file's name,
// are refused at once with string 132 alone.
TEST_F(TransferenciaUi, WhatIsNotATransferFileIsRefusedWithString132AtOnce)
{
    const std::string roto = m_base.ruta("roto.ren");
    escribeArchivo(roto, {'x', 'y'});
    const std::string tubo = m_base.ruta("x.ren");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // An import that opened the path before checking what kind of file it is would hang the test.
    ASSERT_EQ(::mkfifo(tubo.c_str(), 0600), 0);
    const std::string carpeta = m_base.ruta("carpeta.ren");
    std::filesystem::create_directory(carpeta);
    for (const std::string& ruta : {roto, tubo, carpeta}) {
        SCOPED_TRACE(ruta);
        // Cleared on each pass so that the count of one box below applies to this path alone.
        m_entorno.servicios->cajas.clear();
        m_entorno.servicios->archivos.push_back(ruta);

        ImportaDeclaraciones(m_contexto);

        ASSERT_EQ(m_entorno.servicios->cajas.size(), 1u);
        EXPECT_EQ(m_entorno.servicios->cajas[0].texto,
                  "Fichero no correspondiente a declaraciones de Renta/Patrimonio.");
        EXPECT_EQ(m_entorno.servicios->cajas[0].tipo & 0xF0, unsigned(MB_ICONEXCLAMATION));
        EXPECT_EQ(filas(m_red), 0);
    }
}

// The declarations database itself, given to the import or the export: one message names it and
// its database, and nothing is read or written there.
TEST_F(TransferenciaUi, AFileOfTheOpenDatabaseIsNamedAndLeftAlone)
{
    guarda(m_red, "Renta", 2, 1);
    const std::string red = m_base.red();
    // Measured after the row is saved, so a later change in size can only come from the import or
    // the export.
    const auto tamanio = std::filesystem::file_size(red);
    // The paths are used in order: the import gets the database file and the export gets the
    // "-shm" file beside it, which is why the two boxes below name them in that order.
    m_entorno.servicios->archivos = {red, red + "-shm"};
    ImportaDeclaraciones(m_contexto);
    AlAbrirModal([](QWidget* w) {
        if (auto* d = dynamic_cast<CDlgExportacion*>(w)) {
            d->CheckDlgButton(605, true);
            d->OnCommand(605);
            d->OnOK();
        }
    });
    ExportaDeclaraciones(m_contexto);

    ASSERT_EQ(m_entorno.servicios->cajas.size(), 2u);
    // The literal is split after \xAD because a hex escape takes in every hex digit that follows,
    // and the "d" of "do" would become part of it.
    EXPECT_EQ(m_entorno.servicios->cajas[0].texto, "El fichero " + red + " forma parte de la base de datos " + red +
                                                       ", que el programa tiene abierta: no se ha le\xC3\xAD"
                                                       "do ni escrito nada en \xC3\xA9l. Elija otro fichero.");
    EXPECT_NE(m_entorno.servicios->cajas[1].texto.find(red + "-shm"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(red), tamanio);
    EXPECT_EQ(lee(m_red, "Renta").datos, bloquePatron(BloqueDatos100::kTamanio, 1));
}

// Label and pattern pairs separated by bars become Qt filters joined by ";;". For the extension
// only a dot in the last path component counts, so the one in "a.b" does not stop ".ren" being
// added; an existing extension is kept, and an empty path stays empty instead of becoming ".ren".
TEST(DlgImportar, FiltersAndDefaultExtension)
{
    EXPECT_EQ(CDlgImportar::FiltroQt("Declaraciones de Renta|*.ren||"), "Declaraciones de Renta (*.ren)");
    EXPECT_EQ(CDlgImportar::FiltroQt("Declaraciones de Renta|*.ren|Declaraciones de Patrimonio|*.pat||"),
              "Declaraciones de Renta (*.ren);;Declaraciones de Patrimonio (*.pat)");
    EXPECT_EQ(CDlgImportar::ConExtension("/tmp/a.b/salida", "ren"), "/tmp/a.b/salida.ren");
    EXPECT_EQ(CDlgImportar::ConExtension("/tmp/salida.pat", "ren"), "/tmp/salida.pat");
    EXPECT_EQ(CDlgImportar::ConExtension("", "ren"), "");
}

// Boxes of 10 digits: up to 10 digits an amount shows whole, beyond them as overflow marks (the
// warning once); a negative amount keeps its minus sign.
TEST(DlgResumenDeclaraciones, AnAmountBeyondTenDigitsShowsOverflowMarks)
{
    struct Caso {
        int edit;
        double importe;
        const char* visto;
    };
    const Caso casos[] = {
        {1682, 12345678901.0, "##########"},
        {1680, 9999999999.0, "9.999.999.999"},
        {1678, -2500.0, "-2.500"},
        {1675, 0.0, ""},
    };
    EntornoUi entorno;
    CContexto contexto;
    CRentaDoc doc(contexto);
    double cuotas[5] = {};
    // Slot 0 stays zero and the cases fill slots 1 to 4, so casos[0] lands in cuotas[1] and is
    // read back from box 1682. The thousands dots do not count as digits: 9999999999 shows whole
    // in 13 characters, while the 11 digits of 12345678901 give ten marks.
    for (int i = 0; i < 4; ++i)
        cuotas[i + 1] = casos[i].importe;
    std::memcpy(doc.Bloque() + DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaDiferencial), cuotas,
                sizeof cuotas);
    CDlgResumenDeclaraciones dlg(&doc);
    AlAbrirModal([&](QWidget*) {
        for (const Caso& c : casos)
            EXPECT_EQ(dlg.GetDlgItemText(c.edit), c.visto) << c.importe;
        dlg.OnOK();
    });

    dlg.DoModal();

    EXPECT_EQ(doc.SinDesbordamiento(), 0) << "warned of once for the declaration";
}

TEST(DlgResumenDeclaraciones, WithoutSpouseOrChildTheJointColumnStaysEmpty)
{
    EntornoUi entorno;
    CContexto contexto;
    CRentaDoc doc(contexto);
    // Slot 0 belongs to the joint column and is deliberately not zero: a zero would show empty
    // anyway, and the check on box 1684 would prove nothing.
    const double cuotas[5] = {900, 1234567, -2500, 0, 0};
    std::memcpy(doc.Bloque() + DatosLiquidacion::Posicion.en(DatosLiquidacion::CuotaDiferencial), cuotas,
                sizeof cuotas);
    CDlgResumenDeclaraciones dlg(&doc);
    AlAbrirModal([&](QWidget*) {
        EXPECT_EQ(dlg.GetDlgItemText(1684), "");
        EXPECT_EQ(dlg.GetDlgItemText(1644), "");
        EXPECT_EQ(dlg.GetDlgItemText(1682), "1.234.567");
        EXPECT_EQ(dlg.GetDlgItemText(1680), "-2.500");
        EXPECT_EQ(dlg.GetDlgItemText(1626), "") << "a zero shows empty, as in every amount box";
        EXPECT_EQ(dlg.GetDlgItemText(1693), "");
        EXPECT_FALSE(dlg.GetDlgItem(1682)->isEnabled());
        // isHidden tells whether the control itself was hidden, whatever the state of its parent
        // window.
        EXPECT_TRUE(dlg.GetDlgItem(1693)->isHidden());
        dlg.OnOK();
    });

    dlg.DoModal();
}
