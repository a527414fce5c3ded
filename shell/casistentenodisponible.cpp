/*
 * Shows an information message whose text depends on the mode and returns 0, leaving the data
 * untouched.
 */
#include <shell/casistentenodisponible.h>

#include <platform/ui/constantes.h>
#include <platform/ui/servicios.h>
#include <shell/textosnelvar.h>

int CAsistenteNoDisponible::Ejecuta(const std::string& titulo, DatosAsistenteFamiliar& datos)
{
    servicios::MessageBox(textos::AsistenteNoDisponible(datos.modo), titulo, MB_OK | MB_ICONINFORMATION);
    return 0;
}
