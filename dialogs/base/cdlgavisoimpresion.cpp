/*
 * Shows a fixed reminder whose text depends on the form number. The constructor hands the chosen
 * template to the base class, initialisation puts a picture in the empty icon control, and OK ends
 * the dialog with IDOK. No data is read from the user or stored, so the form number is the one
 * input that matters.
 */
#include <dialogs/base/cdlgavisoimpresion.h>

#include <platform/ui/constantes.h>

#include <QLabel>
#include <QStyle>

namespace {

// The icon static; 2 is the Cancel button of the dialogs.
constexpr int kIcono = 1000;

}  // namespace

// The number 714 picks its own layout; any other value, not just 100, gets the second one. The
// method is static because the constructor calls it to build the base class, before the object
// itself exists. Positions are absolute, so a taller text means moving what lies under it and
// raising the dialog height.
PlantillaDialogo CDlgAvisoImpresion::Plantilla(int formulario)
{
    using T = TipoControl;
    // Accented letters are UTF-8 bytes written as hex escapes. In the word for "code" the d is
    // escaped too, as \x64: a hex escape swallows every hex digit after it, so a plain d behind
    // \xB3 would be read as part of the number. The same care is needed before any digit or letter
    // from a to f.
    if (formulario == 714)
        return {1735,
                "ATENCI\xC3\x93N",
                300,
                200,
                "Arial",
                8,
                {
                    {T::Icono, kIcono, "", 8, 8, 21, 20},
                    {T::Estatico, -1,
                     "Para presentar esta declaraci\xC3\xB3n deber\xC3\xA1 utilizar un sobre de retorno del programa "
                     "Merlo  que podr\xC3\xA1 obtener gratuitamente en las Delegaciones y Administraciones de la "
                     "Orvantia y en las entidades financieras.",
                     36, 8, 256, 36},
                    {T::Estatico, -1,
                     "Compruebe que el c\xC3\xB3\x64igo de puntos (PDF) aparece impreso de forma clara en la parte "
                     "superior izquierda de la primera p\xC3\xA1gina. Este c\xC3\xB3\x64igo es muy importante para "
                     "agilizar el tratamiento de la declaraci\xC3\xB3n.",
                     36, 48, 256, 36},
                    {T::Estatico, -1,
                     "Si necesita corregir esta declaraci\xC3\xB3n impresa no lo haga sobre el papel. Haga las "
                     "modificaciones en el programa y vuelva a imprimirla.",
                     36, 88, 256, 26},
                    {T::Grupo, -1, "NO OLVIDE", 36, 116, 256, 44},
                    {T::Estatico, -1,
                     "Pegar las etiquetas identificativas en la declaraci\xC3\xB3n y en el documento de ingreso.", 44,
                     128, 244, 18},
                    {T::Estatico, -1, "Firmar la declaraci\xC3\xB3n.", 44, 146, 244, 10},
                    {T::BotonDefecto, IDOK, "&Aceptar", 120, 166, 60, 28},
                }};
    // Taller than the other layout, with an extra paragraph on the second instalment. The frame
    // runs from 152 to 214 and the button from 226 to 254, within a height of 262. The model
    // number and deadline are literal text, so changing them means editing the string.
    return {
        1733,
        "ATENCI\xC3\x93N",
        348,
        262,
        "Arial",
        8,
        {
            {T::Icono, kIcono, "", 8, 8, 21, 20},
            {T::Estatico, -1,
             "Para presentar esta declaraci\xC3\xB3n deber\xC3\xA1 utilizar un sobre de retorno del programa Merlo "
             "que podr\xC3\xA1 obtener gratuitamente en las Delegaciones y Administraciones de la Orvantia y en "
             "las entidades financieras.",
             36, 8, 304, 36},
            {T::Estatico, -1,
             "Compruebe que el c\xC3\xB3\x64igo de puntos (PDF) aparece impreso de forma clara en la parte superior "
             "izquierda de la primera p\xC3\xA1gina (p\xC3\xA1gina 0). Este c\xC3\xB3\x64igo es muy importante para "
             "agilizar el tratamiento de la declaraci\xC3\xB3n.",
             36, 48, 304, 36},
            {T::Estatico, -1,
             "IMPORTANTE: Si necesita corregir la declaraci\xC3\xB3n una vez impresa, no lo haga sobre el\npapel. "
             "Haga las modificaciones en el programa y vuelva a imprimirla.",
             36, 88, 304, 28},
            {T::Estatico, -1,
             "RECUERDE que si HA FRACCIONADO el pago y NO HA DOMICILIADO el 2\xC2\xBA plazo, debe ingresar su "
             "importe, mediante el modelo 102, antes del 6 de noviembre.",
             36, 120, 304, 28},
            {T::Grupo, -1, "NO OLVIDE", 36, 152, 304, 62},
            {T::Estatico, -1,
             "Pegar las etiquetas identificativas en la p\xC3\xA1gina 0 de la declaraci\xC3\xB3n y en el documento "
             "de ingreso/devoluci\xC3\xB3n",
             44, 164, 292, 28},
            {T::Estatico, -1, "Firmar la declaraci\xC3\xB3n", 44, 196, 292, 10},
            {T::BotonDefecto, IDOK, "&Aceptar", 144, 226, 60, 28},
        }};
}

CDlgAvisoImpresion::CDlgAvisoImpresion(int formulario, QWidget* padre) : CTemplateDlg(Plantilla(formulario), padre) {}

bool CDlgAvisoImpresion::OnInitDialog()
{
    CTemplateDlg::OnInitDialog();
    // The picture comes from the current Qt style, asked for at 32 by 32 pixels; without a label
    // under this id the dialog simply opens with no picture.
    if (auto* icono = item<QLabel>(kIcono))
        icono->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    return true;
}

// Ends the dialog directly, without going through the base class's OnOK.
void CDlgAvisoImpresion::OnOK() { EndDialog(IDOK); }
