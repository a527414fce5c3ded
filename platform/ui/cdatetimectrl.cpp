/*
 * Sets up the date picker with its calendar popup and the current day from `reloj`.
 */
#include <platform/ui/cdatetimectrl.h>

#include <platform/base/reloj.h>

CDateTimeCtrl::CDateTimeCtrl(QWidget* padre) : QDateEdit(padre)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    const FechaHora hoy = reloj::ahora();
    setDate(QDate(hoy.anio, hoy.mes, hoy.dia));
}
