#include "entornodialogos.h"

#include <calc/bloquedatos100.h>

#include <QApplication>

void AseguraAplicacion()
{
    static int argc = 1;
    static char nombre[] = "dialogos_test";
    static char* argv[] = {nombre, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

EntornoDialogos::EntornoDialogos() { AseguraAplicacion(); }

void EntornoDialogos::Hogar(bool conyuge, bool hijos, int vista)
{
    namespace DP = DatosPersonales;
    const unsigned char c = conyuge ? 1 : 0;
    const unsigned char h = hijos ? 1 : 0;
    documento.EscribeBloque(DP::Posicion.en(DP::CodigoConyuge), &c, 1);
    documento.EscribeBloque(DP::Posicion.en(DP::Hijos), &h, 1);
    documento.DeterminaSujetos();
    documento.PonVistaPersona(vista);
}
