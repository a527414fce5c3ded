// Every door of the program opens: each dialog that a cell of a page design names, that a page's row
// button, a menu command or a wizard's button asks for, comes up in the running program as the
// program is installed, with the number and the caption the dialog catalogue gives it, and goes
// again with Escape (or its Cancel) leaving the declaration as it was. Before it goes, each door is
// on the base the program's design gives its dialog and answers that base's keys, its Tab chain runs
// in the order its design gives its controls, and every control the focus reaches shows it.
#include "mecanografo.h"

#include <tests/app/declaracionesguardadas.h>
#include <tests/app/programaprueba.h>

#include <calc/bloquedatos100.h>
#include <controls/ceditex.h>
#include <controls/cfechaedit.h>
#include <controls/choverbutton.h>
#include <controls/csinoedit.h>
#include <core/ckodaldoc.h>
#include <dialogs/base/ctemplatedlg.h>
#include <dialogs/base/ctemplaterowsdlg.h>
#include <dialogs/base/ctemplaterowsproppg.h>
#include <dialogs/base/ctemplatetitularrowsproppg.h>
#include <pages/renta/ord005.h>
#include <pages/renta/ord005controllist.h>
#include <pages/renta/ord006.h>
#include <pages/renta/ord007.h>
#include <pages/renta/ord009.h>
#include <platform/ui/cbitmapbutton.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/constantes.h>
#include <shell/crentaapp.h>
#include <views/comandos.h>
#include <views/controldescriptor.h>
#include <views/ctemplateproppg.h>
#include <wizards/casistente.h>
#include <wizards/cdatosfam.h>
#include <wizards/cdatosfam1.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using M = Mecanografo;
namespace E4 = DatosApartadoE4;
namespace E5 = DatosApartadoE5;
namespace F1 = DatosApartadoF1;
namespace G2 = DatosApartadoG2;
namespace IA = InfoActividad;

// The activities of page 205's rows and the information dialog each one asks for.
constexpr struct {
    std::int32_t epigrafe;
    int dialogo;
} kActividades205[] = {{7, 221}, {173, 224}, {174, 226}, {143, 229}};

struct Catalogo {
    int id;
    std::string titulo;  ///< "Dialog" or empty: the opener gives it
};

// The dialog catalogue's rows that a name of the cells opens: the registry's names and those of the
// selection edits.
const std::map<std::string, Catalogo>& catalogoNombres()
{
    static const std::map<std::string, Catalogo> c = {
        {"IDD_ACOGMAY", {1803, "ACOGIMIENTO NO REMUNERADO DE MAYORES DE 65 AÑOS"}},
        {"IDD_AMORTIAG", {289, "AMORTIZACIONES"}},
        {"IDD_APLAYAV", {248, "APLICACIÓN DE AYUDAS PÚBLICAS A LA ADQUISICIÓN DE VIVIENDA"}},
        {"IDD_ASCENDIENTES", {268, "ASCENDIENTES MAYORES DE 65 AÑOS O DISCAPACITADOS"}},
        {"IDD_AUTOLIQ", {1834, "DEVOLUCIONES ACORDADAS POR LA ADMON. DE 1999"}},
        {"IDD_BICOCA", {233, "RDTOS. DE BIENES CORPORALES PRODUCIDOS EN CANARIAS"}},
        {"IDD_CESDERIMA", {238, "CESIÓN DE DERECHOS DE IMAGEN"}},
        {"IDD_CEUTAMEL", {1790, "RENTAS OBTENIDAS EN CEUTA Y MELILLA"}},
        {"IDD_COMPADQ", {1795, "COMPENSACIÓN POR DEDUCCIÓN VIVIENDA HABITUAL (2)"}},
        {"IDD_CONVCOLA", {313, "CONVENIOS DE COLABORACION"}},
        {"IDD_CUENVIVI", {231, "CUENTAS VIVIENDA"}},
        {"IDD_DBLIMPDIV", {1785, "DEDUCCIÓN DOBLE IMPOSICIÓN DIVIDENDOS"}},
        {"IDD_DBLIMPTRA", {1830, "DOBLE IMPOSICIÓN DE DIVIDENDOS"}},
        {"IDD_DECCONSN", {1805, "CONTRIBUYENTES MINUSVÁLIDOS MAYORES DE 65 AÑOS"}},
        {"IDD_DESCENDIENTES", {265, "HIJOS Y OTROS DESCENDIENTES SOLTEROS"}},
        {"IDD_DIVID6", {1752, "(C1) DIVIDENDOS Y SIMILARES"}},
        {"IDD_EPIGRAFE", {294, "EPIGRAFES"}},
        {"IDD_FAMNUME", {277, "Familia numerosa"}},
        {"IDD_FAMNUMEGALICIA", {297, "FAMILIA NUMEROSA"}},
        {"IDD_FORMPROF", {316, "FORMACIÓN PROFESIONAL"}},
        {"IDD_FUNDACI3", {179, "FUNDACIONES Y ASOCIACIONES DE UTILIDAD PÚBLICA"}},
        {"IDD_GASSUERUS", {1800, "GASTOS EN ÁREAS DE SUELO RÚSTICO PROTEGIDO"}},
        {"IDD_GCUSTODIA", {1818, "GASTOS DE CUSTODIA DE HIJOS DE 3 A 6 AÑOS"}},
        {"IDD_GESTUDUNIV", {275, "Gastos de estudios universitarios"}},
        {"IDD_IDEMORAP", {266, "INTERESES DE DEMORA"}},
        {"IDD_IGLESIAS", {168, "ASIGNACION TRIBUTARIA A LA IGLESIA CATÓLICA"}},
        {"IDD_IGLESIASNO", {240, "ASIGNACION DE CANTIDADES A FINES SOCIALES"}},
        {"IDD_IMPOTROC", {1831, "IMPUTACIÓN DE OTROS CONCEPTOS"}},
        {"IDD_IMPURENTAS", {167, "RENTAS IMPUTADAS POR INMUEBLES, EXCEPTO VIVIENDA HABITUAL"}},
        {"IDD_INGRERE", {232, "(C1) RDTOS. DE SEG.DE VIDA O INVALID. Y OP. DE CAPITALIZ."}},
        {"IDD_INGRET6", {1754, "(C1) RDTOS. DE SEG.DE VIDA O INVALID. Y OP. DE CAPITALIZ."}},
        {"IDD_INMOBILIARIO", {1762, "(B) RENDIMIENTOS DEL CAPITAL INMOBILIARIO"}},
        {"IDD_INNTEC", {301, "ACTIVIDADES DE INNOVACION TECNOLOGICA"}},
        {"IDD_INREGA6", {1755, "(C1) OTROS RDTOS.DERIVADOS DE CESIÓN A TERCEROS DE CAPITALES"}},
        {"IDD_INVCINAUD", {1842, "Dialog"}},
        {"IDD_INVERVIVI", {1789, "INVERSIÓN EN VIVIENDA HABITUAL (1)"}},
        {"IDD_INVPROTMED", {89, "Dialog"}},
        {"IDD_IPLUSD", {1810, "GASTOS EN INVESTIGACION Y DESARROLLO"}},
        {"IDD_IPLUSDPLUS", {302, "GASTOS EN INVESTIGACION Y DESARROLLO"}},
        {"IDD_MINUSAU1", {1797, "Número de minusválidos que dan derecho a la deducción autonómica"}},
        {"IDD_MODALIDADID", {1744, "MODALIDAD I+D. DEDUCCIONES DE 1999"}},
        {"IDD_NACHIJOS", {282, "NACIMIENTO DEL 3º O ULTERIOR HIJO EN 2000"}},
        {"IDD_NACHIJOSPLUS", {286, "Nacimiento de hijos en 2000"}},
        {"IDD_NACHIJOSPLUSGALICIA", {299, "Nacimiento de hijos en 2000"}},
        {"IDD_NOMAPE", {315, "Nombre y apellidos"}},
        {"IDD_OBRAMINU", {1786, "OBRAS DE ADECUACIÓN DE LA VIVIENDA HABITUAL DE MINUSVÁLIDOS (*)"}},
        {"IDD_PCUOTINT", {1764, "LIMITE DE CUOTA INTEGRA"}},
        {"IDD_PERIMPO", {1853, "CRITERIO DE IMPUTACIÓN TEMPORAL"}},
        {"IDD_PGACUINM", {1832, "PAGOS A CUENTA ARRENDAM. INMUEBLES URBANOS"}},
        {"IDD_PIMPEXTR", {1840, "IMPUESTOS SATISFECHOS EN EL EXTRANJERO"}},
        {"IDD_PLPENGEN", {181, "PLANES DE PENSIONES Y MUTUALIDADES. RÉGIMEN GENERAL"}},
        {"IDD_PLPENMIN", {1780, "PLANES DE PENSIONES Y MUTUALIDADES (MINUSVÁLIDOS EN GRADO >= 65%)"}},
        {"IDD_PREMESP", {1777, "PREMIOS EN ESPECIE"}},
        {"IDD_PREMMET", {1774, "PREMIOS EN METÁLICO"}},
        {"IDD_RDTO_TRABAJO", {1748, "(A)   RENDIMIENTOS DEL TRABAJO"}},
        {"IDD_REDAPOOC", {237, "REDUCCIÓN POR LAS APORTACIONES DEL OTRO CÓNYUGE (1)"}},
        {"IDD_RENDETIIV", {1849, "IMPUTACIÓN RENTAS DETERMINADAS INST.INVERSIÓN COLECTIVA"}},
        {"IDD_RENOBGA", {1793, "RENTAS OBTENIDAS Y GRAVADAS EN EL EXTRANJERO"}},
        {"IDD_RESINVCAN", {257, "DOTACIÓN RESERVA INVERSIÓN CANARIAS 1997"}},
        {"IDD_RESINVCAN2", {260, "RESERVA INVERSION CANARIAS 2000"}},
        {"IDD_RESINVCAN3", {1846, "DOTACIÓN RESERVA INVERSIÓN CANARIAS 1998 Y 1999"}},
        {"IDD_RESINVCAN4", {236, "RESERVA INVERSION CANARIAS 2000"}},
        {"IDD_SALPEN95", {85, "Dialog"}},
        {"IDD_SALPEN95PLUS", {87, "Dialog"}},
        {"IDD_SALPENCARTUJA", {309, "SALDOS PENDIENTES DE 1996 A 1999 (CARTUJA)"}},
        {"IDD_SALPENEMPLEO", {314, "SALDOS PENDIENTES DE 1997 A 1999"}},
        {"IDD_TIT0DAT1", {1812, "Gastos de estudios universitarios"}},
        {"IDD_TIT1DAT1", {129, "Dialog"}},
        {"IDD_TIT2DAT1", {172, "TRANSPARENCIA FISCAL INTERNACIONAL"}},
        {"IDD_TIT3DAT1", {170, "CONSER. DEL PATR. CULTURAL VALENCIANO POR SUS TITULARES"}},
        {"IDD_TIT4DAT1", {1814, "Dialog"}},
        {"IDD_TIT6DAT1", {255, "(C1) REDUCCIONES DISPOSICIÓN TRANSITORIA LEY 40/1998"}},
        {"IDD_TRANFISINT", {1833, "TRANSPARENCIA FISCAL INTERNACIONAL"}},
        {"IDD_VALADQUIA", {1773, "VALOR DE ADQUISICIÓN (BIENES AFECTOS)"}},
        {"IDD_VALADQUIA2", {319, "VALOR DE ADQUISICIÓN (BIENES AFECTOS)"}},
        {"IDD_VALADQUIABA", {1839, "AMORTIZACIONES BIENES AFECTOS"}},
        {"IDD_VALADQUIABA2", {1837, "AMORTIZACIONES BIENES AFECTOS"}},
        {"IDD_VALADQUIG4", {318, ""}},
        {"IDD_VALADQUINA", {304, "VALOR DE ADQUISICIÓN (BIENES NO AFECTOS)"}},
        {"IDD_VALADQUINA2", {306, "VALOR DE ADQUISICIÓN (BIENES NO AFECTOS)"}},
        {"IDD_VALTRANSEA", {250, "VALOR DE TRANSMISIÓN  (BIENES AFECTOS)"}},
        {"IDD_VALTRANSEA2", {254, "VALOR DE TRANSMISIÓN  (BIENES AFECTOS)"}},
        {"IDD_VALTRANSEAG4", {252, ""}},
        {"IDD_VALTRANSENA", {303, "VALOR DE TRANSMISIÓN (BIENES NO AFECTOS)"}},
        {"IDD_VALTRANSENA2", {305, "VALOR DE TRANSMISIÓN (BIENES NO AFECTOS)"}},
        {"IDD_CLAVE", {63, "Seleccionar Actividad"}},
        {"IDD_IAE", {63, "Seleccionar Actividad"}},
        {"IDD_EPIGRAFE", {294, "EPIGRAFES"}},
        {"IDD_DESCENDIENTES", {265, "HIJOS Y OTROS DESCENDIENTES SOLTEROS"}},
        {"IDD_ASCENDIENTES", {268, "ASCENDIENTES MAYORES DE 65 AÑOS O DISCAPACITADOS"}},
    };
    return c;
}

// One cell of a page design that names a dialog.
struct CeldaConDialogo {
    int pagina;
    std::string campo, nombre;
};

// The first cell of the shipped page designs of form `modelo` (2 income tax, 3 wealth tax) naming
// each dialog, in page order; the pages the program shows only in print (220 and on) are left out.
std::vector<CeldaConDialogo> celdasConDialogo(int modelo)
{
    std::vector<CeldaConDialogo> r;
    std::set<std::string> vistos;
    const QDir paginas(QStringLiteral(NV_SOURCE_DIR "/data/pages"));
    for (const QString& f : paginas.entryList({QStringLiteral("*.pag")}, QDir::Files, QDir::Name)) {
        const int pagina = f.left(3).toInt();
        if (pagina / 100 != modelo || (modelo == 2 && pagina >= 220))
            continue;
        std::ifstream in(paginas.filePath(f).toStdString());
        for (std::string linea; std::getline(in, linea);) {
            const std::size_t v = linea.find("ventana=");
            if (linea.rfind("campo\t", 0) != 0 || v == std::string::npos)
                continue;
            std::string nombre = linea.substr(v + 8);
            nombre = nombre.substr(0, nombre.find_first_of("\t*;"));
            const std::string campo = linea.substr(6, linea.find('\t', 6) - 6);
            if (vistos.insert(nombre).second)
                r.push_back({pagina, campo, nombre});
        }
    }
    return r;
}

// The bases the program's design gives its dialogs. A multi-row dialog is a form-cell dialog with
// rows; a wizard page stands in a wizard or, on its own, in a dialog of its number.
enum class Base { Celda, Filas, Pagina, PaginaFilas, PaginaTitular, Plana };

const char* nombreBase(Base b)
{
    switch (b) {
        case Base::Celda:
            return "CTemplateDlg";
        case Base::Filas:
            return "CTemplateRowsDlg";
        case Base::Pagina:
            return "CTemplatePropPg";
        case Base::PaginaFilas:
            return "CTemplateRowsPropPg";
        case Base::PaginaTitular:
            return "CTemplateTitularRowsPropPg";
        case Base::Plana:
            return "CDialog";
    }
    return "";
}

// Every dialog a door opens, with its base.
const std::map<int, Base>& bases()
{
    using B = Base;
    static const std::map<int, Base> b = {
        // The plain dialogs.
        {60, B::Plana},
        {63, B::Plana},
        {136, B::Plana},
        {320, B::Plana},
        // The wizard pages.
        {108, B::Pagina},
        {265, B::PaginaFilas},
        {268, B::PaginaFilas},
        {1789, B::PaginaTitular},
        {1795, B::PaginaTitular},
        // The form-cell dialogs with one record, and the others on the form-cell base.
        {168, B::Celda},
        {191, B::Celda},
        {194, B::Celda},
        {221, B::Celda},
        {224, B::Celda},
        {226, B::Celda},
        {229, B::Celda},
        {235, B::Celda},
        {238, B::Celda},
        {239, B::Celda},
        {240, B::Celda},
        {248, B::Celda},
        {250, B::Celda},
        {252, B::Celda},
        {254, B::Celda},
        {277, B::Celda},
        {282, B::Celda},
        {286, B::Celda},
        {289, B::Celda},
        {294, B::Celda},
        {297, B::Celda},
        {299, B::Celda},
        {303, B::Celda},
        {304, B::Celda},
        {305, B::Celda},
        {306, B::Celda},
        {312, B::Celda},
        {313, B::Celda},
        {315, B::Celda},
        {318, B::Celda},
        {319, B::Celda},
        {1764, B::Celda},
        {1773, B::Celda},
        {1780, B::Celda},
        {181, B::Celda},
        {1797, B::Celda},
        {1803, B::Celda},
        {1805, B::Celda},
        {1812, B::Celda},
        {1818, B::Celda},
        {1830, B::Celda},
        {1831, B::Celda},
        {1837, B::Celda},
        {1839, B::Celda},
        {1840, B::Celda},
        {1844, B::Celda},
        {1849, B::Celda},
        {1853, B::Celda},
        // The multi-row dialogs.
        {85, B::Filas},
        {87, B::Filas},
        {89, B::Filas},
        {129, B::Filas},
        {167, B::Filas},
        {170, B::Filas},
        {172, B::Filas},
        {179, B::Filas},
        {231, B::Filas},
        {232, B::Filas},
        {233, B::Filas},
        {236, B::Filas},
        {237, B::Filas},
        {255, B::Filas},
        {257, B::Filas},
        {260, B::Filas},
        {266, B::Filas},
        {275, B::Filas},
        {301, B::Filas},
        {302, B::Filas},
        {309, B::Filas},
        {314, B::Filas},
        {316, B::Filas},
        {1744, B::Filas},
        {1748, B::Filas},
        {1752, B::Filas},
        {1754, B::Filas},
        {1755, B::Filas},
        {1762, B::Filas},
        {1774, B::Filas},
        {1777, B::Filas},
        {1785, B::Filas},
        {1786, B::Filas},
        {1790, B::Filas},
        {1793, B::Filas},
        {1800, B::Filas},
        {1810, B::Filas},
        {1814, B::Filas},
        {1832, B::Filas},
        {1833, B::Filas},
        {1834, B::Filas},
        {1842, B::Filas},
        {1846, B::Filas},
    };
    return b;
}

// Where some doors open: their first tab stop.
const std::map<int, int>& primerasParadas()
{
    static const std::map<int, int> p = {{136, 345}, {266, 1303}, {312, 1489}, {265, 415}, {268, 1427}};
    return p;
}

int numeroDe(QWidget& w)
{
    if (auto* d = dynamic_cast<CDialog*>(&w))
        return d->plantilla().id;
    if (auto* h = dynamic_cast<CAsistente*>(&w))
        return h->GetActivePage() ? h->GetActivePage()->idPlantilla() : -1;
    return -1;
}

// The order of the controls each dialog's design gives: `tabla` a table given column by column,
// `filas` controls each (0: one record), which Tab visits one record after another, each record's
// controls in the order of the columns; then the controls `despues`. Results that are never enabled
// are left out where the design lists them in another order: no key reaches them.
struct OrdenDialogo {
    int filas;
    std::vector<int> tabla, despues;
};

const std::map<int, OrdenDialogo>& ordenesDialogos()
{
    static const std::map<int, OrdenDialogo> o = {
        {63, {0, {337, 341, 344, 357, 372}, {}}},
        {89, {2, {1303, 1322, 1204, 1210, 1217, 1385}, {}}},
        {136, {0, {345, 8, 332, 2, 335, 908}, {}}},
        {167,
         {6,
          {1167, 1188, 1214, 1238, 1256, 1300, 1168, 1190, 1218, 1240, 1263, 1307, 1174, 1196, 1223, 1242, 1272, 1316,
           1179, 1203, 1227, 1245, 1277, 1326, 1181, 1205, 1231, 1248, 1285, 1334, 1183, 1208, 1235, 1253, 1288, 1351},
          {}}},
        {181, {0, {1564, 1566, 1572}, {}}},
        {194, {0, {1706, 1701, 1703, 1702, 2}, {}}},
        {221, {0, {1758, 1848, 1763, 1766, 1768, 1769, 1775, 1776, 1781, 1784, 1760}, {}}},
        {224, {0, {1758, 1848, 1763, 1766, 1768, 1769, 1776, 1760}, {}}},
        {226, {0, {1758, 1848, 1763, 1766, 1768, 1769, 1784, 1760}, {}}},
        {229, {0, {1758, 1848, 1763, 1766, 1768, 1769, 1775, 1776, 1781, 1784, 1760}, {}}},
        {233, {2, {1394, 1328, 1318, 1336}, {1319, 1320, 1321}}},
        {235, {0, {1845, 1848, 1852, 1843, 1850, 1064, 1861, 1860, 1600}, {}}},
        {237, {0, {2157, 2158}, {}}},
        {238, {0, {1169, 1182, 1192}, {}}},
        {248, {0, {1556, 1568}, {}}},
        {266, {3, {1303, 1322, 1342, 1169, 1182, 1192}, {}}},
        {277, {0, {1952, 1950, 1951}, {}}},
        {294, {0, {2003, 2004, 2005, 337, 2017, 1, 2, 4, 1531}, {}}},
        {297, {0, {1540, 1561, 1542, 1951}, {}}},
        {301, {2, {1557, 1562, 1544, 1548, 1546, 1550, 1552, 1554}, {}}},
        {302, {2, {1909, 1910, 1911, 1912, 1913, 1914, 1905, 1907, 1915, 1917}, {}}},
        {303, {0, {1117, 1125, 1139, 1133, 1136, 1369}, {}}},
        {305, {0, {1117, 1125, 1139, 1133, 1136, 1369}, {}}},
        {315, {0, {996, 987}, {}}},
        {316, {2, {1909, 1910, 1911, 1912, 1913, 1914, 1905, 1907}, {}}},
        {1744, {2, {1909, 1910, 1911, 1912, 1913, 1914, 1905, 1907}, {}}},
        {1752,
         {6,
          {1303, 1322, 1342, 1382, 1401, 1408, 1525, 1532, 1535, 1537, 1539, 1541, 1543, 1545, 1547, 1549, 1551, 1601,
           1432, 1439, 1446, 1455, 1464, 1508, 1555, 1567, 1576, 1585, 1594, 1605, 1553, 1565, 1574, 1583, 1592, 1603},
          {}}},
        {1762,
         {6,
          {1135, 1138, 1140, 1142, 1144, 1146, 1148, 1150, 1151, 1154, 1155, 1157, 1158, 1160, 1161, 1162, 1163, 1164,
           479,  1933, 1166, 1178, 1187, 1202, 531,  1943, 1170, 1193, 1195, 1211, 539,  1946, 1173, 1213, 1216, 1219,
           547,  1948, 1171, 1221, 1222, 1225, 555,  1949, 1177, 1228, 1232, 1234, 565,  1951, 1180, 1236, 1237, 1239},
          {}}},
        {1764, {0, {1857, 1779, 1783, 1788, 1794, 1799, 1804}, {}}},
        {1780, {0, {346, 1573, 1575, 1581}, {}}},
        {1786, {3, {1243, 1244, 1246, 1249, 1251, 1252, 1247, 1254, 1255, 1257, 1258, 1260}, {}}},
        {1790,
         {6,
          {1303, 1322, 1342, 1382, 1401, 1408, 1301, 1302, 1304, 1306, 1308, 1309, 1172, 1184, 1197, 1209, 1220, 1230},
          {1312, 1233, 1234, 1239}}},
        {1803, {0, {1957, 1954, 1955}, {}}},
        {1810, {2, {1909, 1910, 1911, 1912, 1913, 1914, 1905, 1907}, {}}},
        {1818, {0, {1386, 1388, 1391}, {}}},
        {1830, {0, {1556, 1568}, {}}},
        {1831, {0, {1556, 1568, 1577, 1586}, {}}},
        {1832, {5, {1303, 1322, 1342, 1382, 1401, 1318, 1336, 1378, 1361, 1368, 1321, 1341, 1381, 1371, 1377}, {}}},
        {1840, {3, {1809, 1811, 1820, 1816, 1827, 1835}, {}}},
        {1842, {2, {1303, 1322, 1204, 1210, 1492, 1493, 1206, 1212, 1217, 1385}, {}}},
    };
    return o;
}

// The order of `o`'s controls as Tab visits them.
std::vector<int> ordenEsperado(const OrdenDialogo& o)
{
    std::vector<int> r;
    const std::size_t filas = std::max(1, o.filas), columnas = o.tabla.size() / filas;
    for (std::size_t f = 0; f < filas; ++f)
        for (std::size_t c = 0; c < columnas; ++c)
            r.push_back(o.tabla[c * filas + f]);
    r.insert(r.end(), o.despues.begin(), o.despues.end());
    return r;
}

std::string lista(const std::vector<int>& ids)
{
    std::string r;
    for (int id : ids)
        r += (r.empty() ? "" : " ") + std::to_string(id);
    return r;
}

// The tab stops of window `w` in the order of its chain (enabled or not, each once), with every radio
// button of a group (the checked one is the group's stop, the arrows reach the others).
std::vector<QWidget*> paradas(QWidget& w)
{
    std::vector<QWidget*> r;
    for (QWidget* x = w.nextInFocusChain(); x && x != &w && r.size() < 5000; x = x->nextInFocusChain())
        if (x->window() == &w && ((x->focusPolicy() & Qt::TabFocus) || qobject_cast<QRadioButton*>(x)) &&
            std::find(r.begin(), r.end(), x) == r.end())
            r.push_back(x);
    return r;
}

// The dialogs whose order was compared.
std::set<int>& ordenesVistos()
{
    static std::set<int> vistos;
    return vistos;
}

// The chain of the window in front against the order of its design: the controls of the table that
// are stops of the window, in the table's order.
void compruebaOrden(QWidget& w, int id, std::vector<std::string>& mal)
{
    const auto o = ordenesDialogos().find(id);
    if (o == ordenesDialogos().end())
        return;
    ordenesVistos().insert(id);
    std::vector<int> cadena;
    for (QWidget* x : paradas(w))
        cadena.push_back(x->property("idControl").toInt());
    std::vector<int> esperado, visto;
    for (int c : ordenEsperado(o->second))
        if (std::find(cadena.begin(), cadena.end(), c) != cadena.end())
            esperado.push_back(c);
    for (int c : cadena)
        if (std::find(esperado.begin(), esperado.end(), c) != esperado.end() &&
            std::find(visto.begin(), visto.end(), c) == visto.end())
            visto.push_back(c);
    if (visto != esperado)
        mal.push_back("Tab runs " + lista(visto) + ", not " + lista(esperado));
}

// What a door showed.
struct Visto {
    int id = 0;
    std::string titulo;
    bool cerrado = false;
    std::string clase;                ///< the base the code gives it, among those of the table
    std::vector<std::string> teclas;  ///< the keys the window did not answer as its base does
};

// The page a door shows: the wizard's page, or the page standing alone in its dialog.
CTemplatePropPg* paginaDe(QWidget& w)
{
    if (auto* h = dynamic_cast<CAsistente*>(&w))
        return h->GetActivePage();
    for (CTemplatePropPg* p : w.findChildren<CTemplatePropPg*>())
        if (p->idPlantilla() == numeroDe(w))
            return p;
    return nullptr;
}

bool esDeBase(QWidget& w, Base b)
{
    QObject* o = &w;
    if (b == Base::Pagina || b == Base::PaginaFilas || b == Base::PaginaTitular)
        o = paginaDe(w);
    switch (b) {
        case Base::Celda:
            return dynamic_cast<CTemplateDlg*>(o);
        case Base::Filas:
            return dynamic_cast<CTemplateRowsDlg*>(o);
        case Base::Pagina:
            return dynamic_cast<CTemplatePropPg*>(o);
        case Base::PaginaFilas:
            return dynamic_cast<CTemplateRowsPropPg*>(o);
        case Base::PaginaTitular:
            return dynamic_cast<CTemplateTitularRowsPropPg*>(o);
        case Base::Plana:
            return dynamic_cast<CDialog*>(o) && !dynamic_cast<CTemplateDlg*>(o);
    }
    return false;
}

std::string nombreControl(const QWidget* w)
{
    if (!w)
        return "nothing";
    return std::string(w->metaObject()->className()) + " " + std::to_string(w->property("idControl").toInt());
}

// Puts the focus on `w` as a click would, without what a click may open.
void enfoca(QWidget* w)
{
    w->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

// Each stop of the window in front that a user can reach takes the focus in turn: the focus rests on
// a shown, enabled control of the window, which draws itself otherwise than without it (a button its
// focus rectangle, a box its caret). The focus goes back where it was.
void compruebaFocoVisto(QWidget& w, std::vector<std::string>& mal)
{
    QPointer<QWidget> inicial = QApplication::focusWidget();
    std::vector<QPointer<QWidget>> alcanzables;
    for (QWidget* x : paradas(w))
        if (x->isEnabled() && x->isVisible())
            alcanzables.emplace_back(x);
    std::map<QWidget*, QImage> sinFoco, conFoco;
    for (QWidget* x : alcanzables)
        if (x != inicial)
            sinFoco[x] = x->grab().toImage();
    QPointer<QWidget> anterior = inicial;
    const auto deja = [&] {
        if (anterior && anterior != QApplication::focusWidget() && !sinFoco.count(anterior))
            sinFoco[anterior] = anterior->grab().toImage();
    };
    for (const QPointer<QWidget>& x : alcanzables) {
        if (!x || !x->isEnabled() || !x->isVisible())
            continue;
        x->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QWidget* f = QApplication::focusWidget();
        deja();
        if (!f || f == &w || f->window() != &w || !f->isVisible() || !f->isEnabled()) {
            mal.push_back("the focus given to " + nombreControl(x) + " rests on " + nombreControl(f));
            continue;
        }
        if (!conFoco.count(f))
            conFoco[f] = f->grab().toImage();
        anterior = f;
    }
    if (inicial) {
        inicial->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    deja();
    for (const auto& [f, imagen] : conFoco)
        if (const auto sin = sinFoco.find(f); sin != sinFoco.end() && sin->second == imagen)
            mal.push_back(nombreControl(f) + " shows no focus");
}

// The edits of `dentro` a user can type into, in the order of its Tab chain.
std::vector<CEditEx*> edicionesAbiertas(QWidget& ventana, QWidget& dentro)
{
    std::vector<CEditEx*> r;
    QWidget* w = &ventana;
    for (int k = 0; k < 2000; ++k) {
        w = w->nextInFocusChain();
        if (!w || w == &ventana)
            break;
        if (auto* e = dynamic_cast<CEditEx*>(w); e && dentro.isAncestorOf(e) && e->isEnabled() && e->isVisible() &&
                                                 !e->isReadOnly() && (e->focusPolicy() & Qt::TabFocus) &&
                                                 std::find(r.begin(), r.end(), e) == r.end())
            r.push_back(e);
    }
    return r;
}

// The keys of a form-cell dialog and of a wizard page: in an edit Tab stays (moves on in a wizard,
// whose buttons it reaches), Enter and Down move on, Up moves back; a yes/no box takes S, N and
// space, and Down leaves it with its answer. Where Enter in the edit is the dialog's own command
// (`enterEsOrden`), Enter leaves the focus there and Down moves on.
void teclasDeCelda(QWidget& ventana, QWidget& dentro, bool tabQueda, bool enterEsOrden, std::vector<std::string>& mal)
{
    const std::vector<CEditEx*> ediciones = edicionesAbiertas(ventana, dentro);
    QPointer<QWidget> abierta(&ventana);
    // A key that ends the dialog ends the probe.
    const auto pulsa = [&](int tecla, int modificadores, const std::string& que) {
        M::tecla(tecla, modificadores);
        if (abierta && abierta->isVisible())
            return true;
        mal.push_back(que + " closed the dialog");
        return false;
    };
    CEditEx* e = nullptr;
    for (CEditEx* c : ediciones)
        if (!dynamic_cast<CSiNoEdit*>(c) && !dynamic_cast<CFechaEdit*>(c)) {
            e = c;
            break;
        }
    if (e) {
        enfoca(e);
        if (!pulsa(Qt::Key_Tab, 0, "Tab"))
            return;
        if (tabQueda && M::foco() != e)
            mal.push_back("Tab in " + nombreControl(e) + " went to " + nombreControl(M::foco()));
        if (!tabQueda && M::foco() == e)
            mal.push_back("Tab in " + nombreControl(e) + " stayed");
        enfoca(e);
        if (!pulsa(Qt::Key_Return, 0, "Enter"))
            return;
        if (enterEsOrden) {
            if (M::foco() != e)
                mal.push_back("Enter in " + nombreControl(e) + " went to " + nombreControl(M::foco()));
            enfoca(e);
            if (!pulsa(Qt::Key_Down, 0, "Down"))
                return;
            QWidget* siguiente = M::foco();
            if (siguiente == e)
                mal.push_back("Down in " + nombreControl(e) + " stayed");
            if (!pulsa(Qt::Key_Up, 0, "Up"))
                return;
            if (M::foco() != e)
                mal.push_back("Up from " + nombreControl(siguiente) + " went to " + nombreControl(M::foco()));
            e = nullptr;
        }
    }
    if (e) {
        QWidget* siguiente = M::foco();
        if (siguiente == e)
            mal.push_back("Enter in " + nombreControl(e) + " stayed");
        // A date walks back through its day, month and year first.
        if (!pulsa(Qt::Key_Up, 0, "Up"))
            return;
        for (int parte = 0; parte < 2 && M::foco() == siguiente && dynamic_cast<CFechaEdit*>(siguiente); ++parte)
            if (!pulsa(Qt::Key_Up, 0, "Up"))
                return;
        if (M::foco() != e)
            mal.push_back("Up from " + nombreControl(siguiente) + " went to " + nombreControl(M::foco()));
        enfoca(e);
        if (!pulsa(Qt::Key_Down, 0, "Down"))
            return;
        if (M::foco() != siguiente)
            mal.push_back("Down in " + nombreControl(e) + " went to " + nombreControl(M::foco()) + ", Enter to " +
                          nombreControl(siguiente));
    }
    for (CEditEx* c : ediciones)
        if (auto* sn = dynamic_cast<CSiNoEdit*>(c)) {
            enfoca(sn);
            const std::string antes = sn->Texto();
            for (const auto& [tecla, texto] :
                 {std::pair{Qt::Key_S, "SI"}, std::pair{Qt::Key_N, "NO"}, std::pair{Qt::Key_Space, " "}}) {
                if (!pulsa(tecla, 0, "A letter"))
                    return;
                if (sn->Texto() != texto)
                    mal.push_back("'" + QKeySequence(tecla).toString().toStdString() + "' in " + nombreControl(sn) +
                                  " shows '" + sn->Texto() + "'");
            }
            if (!pulsa(antes == "SI" ? Qt::Key_S : antes == "NO" ? Qt::Key_N : Qt::Key_Space, 0, "A letter"))
                return;
            if (!pulsa(Qt::Key_Down, 0, "Down"))
                return;
            if (M::foco() == sn)
                mal.push_back("Down in " + nombreControl(sn) + " stayed");
            if (sn->Texto() != antes)
                mal.push_back("Down in " + nombreControl(sn) + " changed '" + antes + "' to '" + sn->Texto() + "'");
            break;
        }
}

// The keys of a plain dialog: Tab moves on, and Enter, from a control that is no button, presses
// the default button (which may end the dialog).
void teclasPlanas(CDialog& d, std::vector<std::string>& mal)
{
    int paradas = 0;
    for (QWidget* w = d.nextInFocusChain(); w && w != &d; w = w->nextInFocusChain())
        if (w->window() == &d && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
            ++paradas;
    QWidget* antes = M::foco();
    M::tecla(Qt::Key_Tab);
    if (paradas > 1 && M::foco() == antes)
        mal.push_back("Tab in " + nombreControl(antes) + " stayed");
    QPushButton* defecto = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled())
            defecto = b;
    QWidget* desde = nullptr;
    for (QWidget* w = d.nextInFocusChain(); w && w != &d; w = w->nextInFocusChain())
        if (w->window() == &d && !qobject_cast<QAbstractButton*>(w) && w->isEnabled() && w->isVisible() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            desde = w;
            break;
        }
    if (!defecto || !desde)
        return;
    enfoca(desde);
    bool pulsado = false;
    const QMetaObject::Connection conexion =
        QObject::connect(defecto, &QAbstractButton::clicked, [&pulsado] { pulsado = true; });
    M::tecla(Qt::Key_Return);
    QObject::disconnect(conexion);
    if (!pulsado)
        mal.push_back("Enter in " + nombreControl(desde) + " pressed no default button");
}

// The base of the window in front and its keys, as its base gives them: a control has the focus
// (its first tab stop, where the table names it), then the keys.
void pruebaTeclas(QWidget& w, Visto& visto)
{
    const auto base = bases().find(visto.id);
    if (base == bases().end()) {
        visto.teclas.push_back("a dialog the table of bases does not list");
        return;
    }
    // The base the code gives it: the one of the table, else the nearest it has.
    visto.clase = "none of them";
    for (Base b :
         {base->second, Base::PaginaTitular, Base::PaginaFilas, Base::Pagina, Base::Filas, Base::Celda, Base::Plana})
        if (esDeBase(w, b)) {
            visto.clase = nombreBase(b);
            break;
        }
    QWidget* foco = M::foco();
    if (!foco || foco == &w || !w.isAncestorOf(foco))
        visto.teclas.push_back("no control has the focus on open");
    if (const auto p = primerasParadas().find(visto.id);
        p != primerasParadas().end() && foco && foco->property("idControl").toInt() != p->second)
        visto.teclas.push_back("it opens on " + nombreControl(foco) + ", not on " + std::to_string(p->second));
    CTemplatePropPg* pagina = paginaDe(w);
    switch (base->second) {
        case Base::Plana:
            if (auto* d = dynamic_cast<CDialog*>(&w))
                teclasPlanas(*d, visto.teclas);
            break;
        case Base::Pagina:
        case Base::PaginaFilas:
        case Base::PaginaTitular:
            if (pagina)
                teclasDeCelda(w, *pagina, !dynamic_cast<CAsistente*>(&w), false, visto.teclas);
            break;
        default:
            // Enter in Ir a página's page box goes to the page typed.
            teclasDeCelda(w, w, true, visto.id == 194, visto.teclas);
    }
}

// Reads the window in front, then closes it with Escape, or with its Cancel when Escape keeps it.
void examinaYCierra(QWidget& w, Visto& visto)
{
    visto.id = numeroDe(w);
    visto.titulo = w.windowTitle().toStdString();
    // A sheet's page: the caption of its tab.
    if (auto* pestanas = dynamic_cast<CAsistente*>(&w) ? w.findChild<QTabWidget*>() : nullptr)
        visto.titulo = pestanas->tabText(pestanas->currentIndex()).remove(QLatin1Char('&')).toStdString();
    QPointer<QWidget> ventana(&w);
    compruebaOrden(w, visto.id, visto.teclas);
    compruebaFocoVisto(w, visto.teclas);
    pruebaTeclas(w, visto);
    if (!ventana || !ventana->isVisible()) {
        visto.cerrado = true;
        return;
    }
    M::tecla(Qt::Key_Escape);
    if (ventana && ventana->isVisible()) {
        QWidget* cancelar = nullptr;
        if (auto* d = dynamic_cast<CDialog*>(ventana.data()))
            cancelar = d->GetDlgItem(IDCANCEL);
        else if (auto* h = dynamic_cast<CAsistente*>(ventana.data()))
            cancelar = h->BotonPropio(ID_ASISTENTE_CANCELAR);
        if (cancelar)
            M::clic(cancelar);
    }
    visto.cerrado = !ventana || !ventana->isVisible();
    if (ventana && ventana->isVisible()) {
        if (auto* d = dynamic_cast<CDialog*>(ventana.data()))
            d->EndDialog(IDCANCEL);
        else if (auto* h = dynamic_cast<CAsistente*>(ventana.data()))
            h->EndDialog(2);
    }
}

// Runs `abre`, which asks for a dialog: the first window that comes up is read and closed, any other
// after it closed too.
Visto tras(const std::function<void()>& abre)
{
    Visto visto;
    bool primero = true;
    QWidget* delante = QApplication::activeModalWidget();  // the window the door is in
    M::Atiende atiende([&](QWidget& w) {
        if (&w == delante)
            return true;
        Visto otro;
        examinaYCierra(w, primero ? visto : otro);
        primero = false;
        return true;
    });
    abre();
    QApplication::processEvents();
    return visto;
}

// `titulo` empty: a caption of the program's own, unless `sinTitulo` (the dialog has none).
void compara(const std::string& puerta, const Visto& visto, int id, const std::string& titulo, bool sinTitulo = false)
{
    SCOPED_TRACE(puerta);
    EXPECT_EQ(visto.id, id) << "the door opens no dialog " << id;
    if (visto.id != id)
        return;
    if (sinTitulo)
        EXPECT_EQ(visto.titulo, "") << "a dialog without caption";
    else if (titulo.empty())
        EXPECT_NE(visto.titulo, "") << "a caption of the program's own";
    else
        EXPECT_EQ(visto.titulo, titulo);
    EXPECT_TRUE(visto.cerrado) << "Escape and Cancel keep it open";
    const auto base = bases().find(id);
    if (base != bases().end()) {
        EXPECT_EQ(visto.clase, nombreBase(base->second)) << "dialog " << id << " on another base";
    }
    for (const std::string& t : visto.teclas)
        ADD_FAILURE() << "dialog " << id << ": " << t;
}

// The block of `doc`, to see that a door left it as it was.
std::vector<unsigned char> bloque(ProgramaPrueba& programa)
{
    CKodalDoc* doc = programa.app().DameDocumento();
    return doc ? std::vector<unsigned char>(doc->Bloque(), doc->Bloque() + doc->TamanioBloque())
               : std::vector<unsigned char>{};
}

// The cells of form `modelo` that name a dialog, each opened with its "..." button.
void puertasDeCeldas(ProgramaPrueba& programa, Mecanografo& usuario, int modelo)
{
    const auto& catalogo = catalogoNombres();
    for (const CeldaConDialogo& c : celdasConDialogo(modelo)) {
        const std::string puerta = "page " + std::to_string(c.pagina) + ", " + c.campo + ", " + c.nombre;
        SCOPED_TRACE(puerta);
        const auto fila = catalogo.find(c.nombre);
        ASSERT_NE(fila, catalogo.end()) << "a name the catalogue does not give";
        ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(c.pagina));
        ControlDescriptor* d = usuario.celda(c.campo.c_str());
        ASSERT_NE(d, nullptr);
        // A row's cells open once the row has its holder: the door is the same.
        d->SoloLectur = 0;
        const std::string tituloCelda = d->TituloPantalla();
        const std::vector<unsigned char> antes = bloque(programa);
        Visto visto;
        usuario.abreDialogo(c.pagina, c.campo.c_str(), [&visto](QWidget& w) { examinaYCierra(w, visto); });
        const bool propio = fila->second.titulo.empty() || fila->second.titulo == "Dialog" || !tituloCelda.empty();
        compara(puerta, visto, fila->second.id,
                propio ? (tituloCelda.empty() ? visto.titulo : tituloCelda) : fila->second.titulo);
        EXPECT_EQ(bloque(programa), antes) << "closing it changed the declaration";
    }
}

// The income-tax demonstration with rows behind every row button, all held by the declarant: the
// four activities of page 205, a farming activity of key 1 on page 206, an entity of type 2 on page
// 207 and a transfer of list D with its element type on page 209.
std::vector<unsigned char> conFilasConBotones()
{
    std::vector<unsigned char> b = BloqueDemostracion();
    for (int k = 0; k < 4; ++k) {
        unsigned char* fila = b.data() + E4::Posicion.en(E4::fila(k));
        fila[E4::Codigo] = 2;
        std::memcpy(fila + E4::Epigrafe, &kActividades205[k].epigrafe, sizeof(std::int32_t));
        const std::string texto = "721." + std::to_string(k + 1);
        std::memcpy(fila + E4::IdActividad, texto.data(), texto.size());
        // Information complete, so that Escape may leave it: one premises, one vehicle without
        // load, municipality class 1.
        unsigned char* info = fila + E4::Informacion;
        std::memset(info + IA::Nif, ' ', 9);
        info[IA::LocalUnico] = 1;
        const double uno = 1;
        std::memcpy(info + IA::Vehiculos, &uno, sizeof uno);
        std::memcpy(info + IA::Municipio, &uno, sizeof uno);
    }
    unsigned char* agraria = b.data() + E5::Posicion.en(E5::fila(0));
    agraria[E5::Codigo] = 2;
    agraria[E5::Tipo] = '1';
    const std::int32_t ganaderia = 201;
    std::memcpy(agraria + E5::Subtipo, &ganaderia, sizeof ganaderia);
    unsigned char* entidad = b.data() + F1::Posicion.en(F1::fila(0));
    entidad[F1::Codigo] = 2;
    entidad[F1::Clase] = '2';
    unsigned char* transmision = b.data() + G2::Posicion.en(G2::Grupo5);
    transmision[G2::Fila5::Codigo] = 2;
    const std::int32_t tipo = 3;
    const double valor = 0.25;
    std::memcpy(transmision + G2::Fila5::TipoBien, &tipo, sizeof tipo);
    std::memcpy(transmision + G2::Fila5::DatosElemento, &valor, sizeof valor);
    return b;
}

// The row buttons of pages 205, 206, 207 and 209, each pressed as a user presses it.
void puertasDeFilas(ProgramaPrueba& programa, Mecanografo& usuario)
{
    const auto pulsa = [&programa](const std::string& puerta, QWidget* boton, int id, const std::string& titulo,
                                   bool sinTitulo = false) {
        SCOPED_TRACE(puerta);
        ASSERT_NE(boton, nullptr);
        ASSERT_TRUE(boton->isEnabled());
        const std::vector<unsigned char> antes = bloque(programa);
        compara(puerta, tras([boton] { M::clic(boton); }), id, titulo, sinTitulo);
        EXPECT_EQ(bloque(programa), antes) << "closing it changed the declaration";
    };

    // Page 205: each activity's information, two rows at a time, the rows moved down between.
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(205));
    auto* pagina205 = dynamic_cast<ORD005*>(usuario.vista());
    ASSERT_NE(pagina205, nullptr);
    std::set<int> vistos205;
    for (int paso = 0; paso < 2; ++paso) {
        for (int r = 0; r < 2; ++r) {
            std::int32_t epigrafe = 0;
            std::memcpy(&epigrafe, pagina205->ListaPagina()->FilaListada(r) + E4::Epigrafe, sizeof epigrafe);
            const auto* a = std::find_if(std::begin(kActividades205), std::end(kActividades205),
                                         [epigrafe](const auto& x) { return x.epigrafe == epigrafe; });
            ASSERT_NE(a, std::end(kActividades205)) << "a row of activity " << epigrafe;
            vistos205.insert(a->dialogo);
            pulsa("page 205, information of activity " + std::to_string(epigrafe), pagina205->botonInformacion(r),
                  a->dialogo, "INFORMACION RELATIVA A LA ACTIVIDAD");
        }
        if (paso == 0)
            for (int k = 0; k < 2; ++k)
                M::clic(pagina205->botones().boton(998));
    }
    EXPECT_EQ(vistos205, (std::set<int>{221, 224, 226, 229}));

    // Page 206: the information of the farming activity.
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(206));
    auto* pagina206 = dynamic_cast<ORD006*>(usuario.vista());
    ASSERT_NE(pagina206, nullptr);
    pulsa("page 206, information button", pagina206->botonInformacion(0), 235, "INFORMACION RELATIVA A LA ACTIVIDAD");

    // Page 207: the partners of the entity.
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(207));
    auto* pagina207 = dynamic_cast<ORD007*>(usuario.vista());
    ASSERT_NE(pagina207, nullptr);
    pulsa("page 207, partners button", pagina207->botonSocios(0), 1844, "", true);

    // Page 209: the element type of the transfer held for more than one year.
    ASSERT_NO_FATAL_FAILURE(usuario.vaAPagina(209));
    auto* pagina209 = dynamic_cast<ORD009*>(usuario.vista());
    ASSERT_NE(pagina209, nullptr);
    pulsa("page 209, element-type button", pagina209->botonElemento(0), 312, "TIPO DE ELEMENTO PATRIMONIAL");
}

}  // namespace

TEST(Puertas, EveryDialogThatTheProgramAsksForOpensAndClosesWithEscape)
{
    {
        ProgramaPrueba programa;
        Mecanografo usuario(programa);
        GuardaDeclaraciones(programa.carpetaDatos(), {{"Puertas", 2, conFilasConBotones()}});
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("Puertas")));
        ASSERT_NE(programa.app().DameDocumento(), nullptr);
        puertasDeCeldas(programa, usuario, 2);

        ASSERT_NO_FATAL_FAILURE(puertasDeFilas(programa, usuario));

        // The menu commands the catalogue names.
        const struct {
            int orden, id;
            const char* titulo;
        } menus[] = {
            {ID_CALCULADORA, 60, "Calculadora"},
            {ID_DIALOGO_IR_A_PAGINA, 194, "Ir a página"},
            {ID_RESUMEN_RESULTADOS, 191, "RESUMEN DE DECLARACIONES"},
            {ID_ESTADO_DECLARACION, 136, "Avisos y errores"},
            {ID_APP_ABOUT, 320, ""},
            {ID_DATOS_FAMILIARES, 108, "Datos Personales"},
        };
        for (const auto& m : menus) {
            const std::vector<unsigned char> antes = bloque(programa);
            compara("command " + std::to_string(m.orden), tras([&] { programa.Ejecuta(m.orden); }), m.id, m.titulo);
            EXPECT_EQ(bloque(programa), antes) << "command " << m.orden;
        }

        // The family-data wizard's button 2167 asks for the death information.
        Visto fallecimiento;
        bool hoja = false;
        programa.CuandoModal<CAsistente>([&](CAsistente& sheet) {
            hoja = true;
            auto& datos = dynamic_cast<CDatosFam&>(sheet);
            CDatosFam1* p = datos.paginaPersonales();
            // Marking the declarant deceased asks for the death information, which button 2167 asks
            // for again once the mark is set.
            fallecimiento = tras([&] {
                M::clic(p->Control(524));
                if (p->Control(2167)->isEnabled())
                    M::clic(p->Control(2167));
            });
            datos.EndDialog(2);
        });
        programa.Ejecuta(ID_DATOS_FAMILIARES);
        QApplication::processEvents();
        EXPECT_TRUE(hoja);
        compara("page 108, mark 524 and button 2167", fallecimiento, 239,
                "INFORMACIÓN ADICIONAL PARA CASOS DE FALLECIMIENTO");
        programa.servicios.respuestasCaja = {IDNO};
    }
    {
        ProgramaPrueba programa;
        Mecanografo usuario(programa);
        GuardaDemostraciones(programa.carpetaDatos());
        ASSERT_TRUE(programa.Arranca(AbreEnIndice("PATRIMONIO DEMO")));
        ASSERT_NE(programa.app().DameDocumento(), nullptr);
        puertasDeCeldas(programa, usuario, 3);
        programa.servicios.respuestasCaja = {IDNO};
    }
    for (const auto& [id, orden] : ordenesDialogos())
        EXPECT_TRUE(ordenesVistos().count(id)) << "no door opened dialog " << id << ", whose order the table gives";
}
