/*
 * Builds the data blocks of the cell dialogs and drives a dialog over them as a user would. A test
 * fills a Datos and gives it to Abre, which leaves the dialog in dlg; Acepta, Muestra and Escribe
 * act on that dialog, so Abre has to come first. PonGrado writes to the declaration instead and
 * needs no dialog.
 */
#include "pruebaceldas.h"

#include <dialogs/base/registrodialogos.h>
#include <dialogs/celdas/dialogosceldas.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <controls/cfechaedit.h>

#include <QApplication>
#include <QTest>

#include <cstring>

Datos& Datos::byte(int d, int valor)
{
    bytes[static_cast<std::size_t>(d)] = static_cast<unsigned char>(valor);
    return *this;
}

Datos& Datos::doble(int d, double valor)
{
    std::memcpy(bytes.data() + d, &valor, sizeof valor);
    return *this;
}

Datos& Datos::texto(int d, const std::string& t)
{
    // Copies no terminating zero; the bytes after the text keep what they had, zero in a new
    // block.
    std::memcpy(bytes.data() + d, t.data(), t.size());
    return *this;
}

double LeeDoble(const std::vector<unsigned char>& b, int d)
{
    double v = 0;
    std::memcpy(&v, b.data() + d, sizeof v);
    return v;
}

// The number must be registered. A second call destroys the previous dialog, so references to it
// end there.
CDialogoDeclarado& PruebaCeldas::Abre(int numero, const Datos& datos, int variante, int conjuntoTitulares)
{
    const EntradaRegistro* r = EntradaDialogo(numero);
    dlg = CreaDialogoDeTabla(DialogosCeldas(), *r, nullptr, conjuntoTitulares);
    // Only ever grows: a block of 192 bytes given 200 becomes 200, and one of 240 stays 240.
    dlg->datos().resize(std::max(dlg->datos().size(), datos.bytes.size()), 0);
    dlg->PonDatos(datos.bytes.data(), datos.bytes.size());
    dlg->PonDocumento(&e.documento);
    dlg->BloqueDeclaracion = e.documento.Bloque();
    dlg->PonMensajes(&e.contexto.mensajes());
    dlg->Variante = variante;
    dlg->Create();
    return *dlg;
}

bool PruebaCeldas::Acepta()
{
    dlg->OnOK();
    // A refused OK leaves the dialog open with -1, which gives false just as IDCANCEL does.
    return dlg->codigoFin() == 1;
}

void PruebaCeldas::Muestra()
{
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    dlg->activateWindow();
    QApplication::processEvents();
}

void PruebaCeldas::Escribe(int id, const std::string& texto, int siguiente)
{
    dlg->GetDlgItem(id)->setFocus();
    QApplication::processEvents();
    // An amount starts empty; a date types over its mask.
    if (!dynamic_cast<CFechaEdit*>(dlg->Edicion(id)))
        dlg->Edicion(id)->PonTexto("");
    QTest::keyClicks(dlg->GetDlgItem(id), QString::fromStdString(texto));
    dlg->GetDlgItem(siguiente)->setFocus();
    QApplication::processEvents();
}

void PruebaCeldas::PonGrado(int titular, double grado)
{
    namespace DP = DatosPersonales;
    // Holders count from 1 and the personal data from 0: holder 2 is index 1.
    e.documento.EscribeBloque(DP::Posicion.en(DP::minusvalia(titular - 1)), &grado, sizeof grado);
}
