/*
 * Prints the page records of a tax form, such as income-tax models 100 and 200 or model 714, as
 * one document. ImprimeRegistros runs the job: it checks the printer, has PreparaRegistros sort
 * the records and add the derived ones to Buffer, then loads each line of Buffer into a new
 * CVistaImprimir and draws it copy by copy. A view lives for one record, so what later pages need
 * (reference, place and date, data code) stays in the job's own fields. PonDatos and
 * PonRangoPaginas must come before ImprimeRegistros to affect it. A failure or cancellation inside
 * the page loop drops the whole document.
 */
#include <output/ctrabajoimpresion.h>

#include <output/cvistaimprimir.h>
#include <output/lectordiseno.h>

#include <core/ccontexto.h>
#include <core/cmensajedlg.h>
#include <core/datosimpresion.h>
#include <platform/base/cp1252.h>
#include <platform/ui/cdc.h>
#include <platform/ui/cimpresora.h>
#include <platform/ui/crecursos.h>

#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The record of page `pagina` does not match its layout's length.
std::string longitudErronea(const std::string& pagina)
{
    return Recursos().Texto("texto:registro-longitud",
                            "El registro de la p\xC3\xA1gina %1 no tiene la longitud de su dise\xC3\xB1o.", {pagina});
}

// Splits on '\n', drops one '\r' at a line's end and skips empty lines, so a trailing newline adds
// no record: "A\r\n\r\nB\n" gives "A" and "B".
std::vector<std::string> lineas(std::string_view texto)
{
    std::vector<std::string> r;
    std::size_t desde = 0;
    while (desde < texto.size()) {
        std::size_t fin = texto.find('\n', desde);
        if (fin == std::string_view::npos)
            fin = texto.size();
        std::string_view l = texto.substr(desde, fin - desde);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        if (!l.empty())
            r.emplace_back(l);
        desde = fin + 1;
    }
    return r;
}

bool empieza(const std::string& l, std::string_view p) { return l.compare(0, p.size(), p) == 0; }

// Income-tax records carry model 100, or 200 for a simplified declaration.
bool esRenta(const std::string& l) { return empieza(l, "100") || empieza(l, "200"); }

}  // namespace

std::string CTrabajoImpresion::CompruebaImpresora(const DescripcionImpresora& d)
{
    if (d.papel != DMPAPER_A4)
        return "WIN026";
    if (d.orientacion != DMORIENT_PORTRAIT)
        return "WIN038";
    if (d.duplex == DMDUP_VERTICAL || d.duplex == DMDUP_HORIZONTAL)
        return "WIN039";
    // Fails only when the vertical resolution is under 300 and calidad lies between 0 and 299: 200
    // with 150 fails, 200 with -1 passes.
    if (!(d.resolucionY >= 300 || d.calidad < 0 || d.calidad > 299))
        return "WIN027";
    return {};
}

void CTrabajoImpresion::PonRangoPaginas(int primera, int ultima)
{
    // The Pagina pair gives the progress total; the Primera/Ultima pair decides which pages print.
    // RangoElegido is not set here, and while it is 0 PreparaRegistros replaces PaginaHasta with
    // its own count.
    PaginaDesde = PrimeraPagina = primera;
    PaginaHasta = UltimaPagina = ultima;
}

void CTrabajoImpresion::PonDatos(const DatosImpresion& d)
{
    Modelo = d.formulario;
    CopiaInternet = d.copiaPapel;
    // Two copies, because TomaIdentificacion rewrites Referencia in its dotted form and leaves
    // ReferenciaCodigo as given.
    Referencia = ReferenciaCodigo = d.referencia;
    Justificante = JustificanteCodigo = d.justificante;
    NifDeclarante = d.nifDeclarante;
    NombreDeclarante = d.nombreDeclarante;
    NifConyuge = d.nifConyuge;
    NombreConyuge = d.nombreConyuge;
    CodigoDelegacion = d.codigoDelegacion;
    Delegacion = d.delegacion;
    CodigoAdministracion = d.codigoAdministracion;
    Administracion = d.administracion;
    NoOpta = d.noOpta;
    CodigosBarrita = d.codigosBarrita;
    EtiquetaPruebas = d.etiquetaPruebas;
    Cuenta = d.cuenta;
    OrigenPdf = d.origenPdf;
    Autonomica = d.autonomica;
}

// Needs Inicio and Fin already set, as LeeDiseno does. An empty list gives false. After a false
// result some fields may already hold values, so the list is not to be used.
bool CTrabajoImpresion::CortaRegistro(std::string_view registro, CListaCamposImpresos& lista)
{
    for (CCampoImpreso& c : lista) {
        if (int(registro.size()) < c.Fin)
            return false;
        // A value keeps at most 248 bytes: a field 300 wide loses its last 52, which
        // DerivaRegistro then fills with blanks if the destination is as wide.
        c.Valor = std::string(registro.substr(std::size_t(c.Inicio), std::size_t(std::min(248, c.Fin - c.Inicio))));
    }
    return !lista.empty() && int(registro.size()) == lista.back().Fin;
}

std::string CTrabajoImpresion::DerivaRegistro(std::string_view registro, const CListaCamposImpresos& origen,
                                              const CListaCamposImpresos& destino, std::string_view prefijo,
                                              std::initializer_list<std::string_view> excluidos)
{
    // Cutting writes Valor into the fields, so it works on a copy of the source layout.
    CListaCamposImpresos campos = origen;
    if (!CortaRegistro(registro, campos))
        return {};
    auto valor = [&](const std::string& nombre) -> const CCampoImpreso* {
        // Tested on the destination's name before any search; an excluded field comes out blank
        // but still takes up its width.
        if (std::find(excluidos.begin(), excluidos.end(), nombre) != excluidos.end())
            return nullptr;
        auto busca = [&](const std::string& n) {
            auto i =
                std::find_if(campos.begin(), campos.end(), [&](const CCampoImpreso& c) { return c.Identifica == n; });
            return i == campos.end() ? nullptr : &*i;
        };
        if (const CCampoImpreso* c = busca(nombre))
            return c;
        // The identification sheet names the fields it repeats with a leading X.
        const std::size_t x = nombre.find_first_not_of('X');
        // The exact name has been tried first. "XNIF" and "XXNIF" both look for "ZNIF"; a name
        // made only of X finds nothing.
        if (x > 0 && x != std::string::npos)
            return busca("Z" + nombre.substr(x));
        return nullptr;
    };
    std::string r(prefijo);
    for (const CCampoImpreso& d : destino) {
        const std::size_t n = std::size_t(d.Fin - d.Inicio);
        std::string v;
        if (const CCampoImpreso* o = valor(d.Identifica))
            v = o->Valor;
        // Cutting or padding to the destination's width keeps the following fields in place. With
        // a six-character prefix and widths 9 and 4 the record is 19 long, the Fin that LeeDiseno
        // gives the last field.
        v.resize(n, ' ');
        r += v;
    }
    return r;
}

int CTrabajoImpresion::PreparaRegistros(CContexto& contexto, std::string_view registros)
{
    std::vector<std::string> ls = lineas(registros);
    if (!RangoElegido)
        PaginaHasta = 0;
    // The page is the two digits at positions 3 and 4. Printing relies on this order, since early
    // pages leave the reference and the symbol count for later ones. The stable sort keeps several
    // continuation sheets of one page in the order they came.
    std::stable_sort(ls.begin(), ls.end(), [](const std::string& a, const std::string& b) {
        const std::string pa = a.substr(3, 2), pb = b.substr(3, 2);
        if (pa != pb)
            return pa < pb;
        return a.size() > 5 && b.size() > 5 && a[5] != 'C' && b[5] == 'C';
    });
    auto diseno = [&](int pagina, CListaCamposImpresos& lista) {
        return CVistaImprimir::LeeDiseno(contexto, pagina, lista) == 1;
    };
    Buffer.clear();
    int cuenta = 0;
    for (const std::string& l : ls) {
        if (l.size() < 6)
            return FALLO_REGISTROS;
        const std::string modelo = l.substr(0, 3);
        const bool primera = l[5] != 'C';
        // The record itself does not go to Buffer: layouts 222 and 220 share out its fields, read
        // with layout 201. The prefix keeps the record's model, so "20001" gives "20000 " and
        // "20001 ".
        if (esRenta(l) && l.compare(3, 2, "01") == 0 && primera) {
            CListaCamposImpresos origen, identificacion, pagina1;
            if (!diseno(201, origen) || !diseno(222, identificacion) || !diseno(220, pagina1))
                return FALLO_REGISTROS;
            const std::string r0 = DerivaRegistro(l, origen, identificacion, modelo + "00 ");
            const std::string r1 = DerivaRegistro(l, origen, pagina1, modelo + "01 ");
            if (r0.empty() || r1.empty()) {
                Error = longitudErronea("1");
                contexto.Anota("PreparaRegistros", Error);
                return FALLO_REGISTROS;
            }
            Buffer += r0 + "\n" + r1 + "\n";
            cuenta += 2;
            continue;
        }
        Buffer += l + "\n";
        ++cuenta;
        const bool r15 = esRenta(l) && l.compare(3, 2, "15") == 0 && primera;
        const bool p11 = empieza(l, "71411") && primera;
        if (r15 || p11) {
            CListaCamposImpresos origen, destino;
            if (!diseno(r15 ? 215 : 311, origen) || !diseno(r15 ? 216 : 312, destino))
                return FALLO_REGISTROS;
            // The page 16 exclusions matter when 216 has its own layout; when it borrows that of
            // 215, LeeDiseno has already removed those fields.
            const std::string d = r15 ? DerivaRegistro(l, origen, destino, modelo + "16 ", {"T103", "T106", "Y02"})
                                      : DerivaRegistro(l, origen, destino, "71412 ", {"ID1", "ID2"});
            if (d.empty()) {
                Error = longitudErronea(l.substr(3, 2));
                contexto.Anota("PreparaRegistros", Error);
                return FALLO_REGISTROS;
            }
            Buffer += d + "\n";
            // Page 12 counts here. Page 16 does not: the income-tax range starts at page 0, and the
            // progress total, from the range's first page, is one page more.
            if (p11)
                ++cuenta;
        }
    }
    // With records 10001 and 10015 the count is 3 (pages 0, 1 and 15); from PaginaDesde 0 the
    // progress total is 3 - 0 + 1 = 4, which takes in page 16.
    if (!RangoElegido)
        PaginaHasta += cuenta;
    return 0;
}

int CTrabajoImpresion::ImprimeRegistros(CContexto& contexto, std::string_view registros, CImpresora& impresora,
                                        const std::string& documento, IProgresoImpresion* progreso)
{
    const DescripcionImpresora& d = impresora.descripcion();
    const std::string clave = CompruebaImpresora(d);
    if (!clave.empty()) {
        contexto.mensajes().Muestra(clave.c_str(), ICONO_AVISO);
        return SIN_IMPRESORA;
    }
    if (registros.empty())
        return SIN_REGISTROS;
    Registros = registros;
    if (const int r = PreparaRegistros(contexto, registros); r != 0)
        return r;
    if (!impresora.StartDoc(documento)) {
        Error = impresora.error();
        return SIN_IMPRESORA;
    }
    if (progreso) {
        char linea[512];
        // The resource text is itself the format, so a translation must keep three %s in the order
        // document, printer, port.
        std::snprintf(linea, sizeof linea, Recursos().Texto("53", "Imprimiendo %s sobre %s en el puerto %s  ").c_str(),
                      documento.c_str(), d.nombre.c_str(), d.puerto.c_str());
        progreso->PonDocumento(linea);
    }
    auto abandona = [&](int codigo) {
        impresora.AbortDoc();
        return codigo;
    };
    PaginasImpresas = 0;
    for (const std::string& registro : lineas(Buffer)) {
        // Set before PonPagina, which reads Modelo to find the page number. Model 200 prints as
        // 100 from here on.
        Modelo = registro.compare(0, 3, "714") == 0 ? 714
                 : esRenta(registro)                ? 100
                                                    : std::atoi(registro.substr(0, 3).c_str());
        const int x = std::atoi(registro.substr(3, 2).c_str());
        const bool continuacion = registro.size() > 5 && registro[5] == 'C';
        CVistaImprimir vista(contexto, *this);
        vista.PonPagina(x, continuacion ? 1 : 0);
        // Page 0 comes first, so its symbol count is known by page 15. When the range leaves page
        // 0 out the count is still -1, below 3, and page 15 carries the code.
        vista.LlevaCodigo = !CopiaInternet && ((Modelo == 100 && x == 0) || (Modelo == 714 && x == 1) ||
                                               (Modelo == 100 && (x == 15 || x == 16) && SimbolosCodigo < 3));
        const bool enRango = PrimeraPagina == -1 || (PrimeraPagina <= x && x <= UltimaPagina);
        // Records outside the range are loaded too, so one that does not fit its layout stops the
        // job even if its page was not asked for.
        if (const int r = vista.CargaPagina(registro); r != 0)
            return abandona(r);
        // Page 1 is read even when it is not printed, because it leaves its reference and other
        // texts in the job for later pages. Success is 1 here, not 0 as in CargaPagina.
        if ((enRango || x == 1) && vista.TomaIdentificacion() != 1)
            return abandona(FALLO_IDENTIFICACION);
        if (!enRango)
            continue;
        ++PaginasImpresas;
        if (progreso) {
            char linea[128];
            std::snprintf(linea, sizeof linea, Recursos().Texto("54", "Imprimiendo pág: %d de %d").c_str(),
                          PaginasImpresas, PaginaHasta - PaginaDesde + 1);
            progreso->PonPagina(linea);
            progreso->Atiende();
        }
        const bool unaVez = (Modelo == 100 && x == 16) || (Modelo == 714 && x == 12);
        if (CopiaInternet && unaVez)
            continue;
        // Without additional copies, model 100 prints k = 0 and 1 and model 714 prints 0, 1 and 2.
        // Page 11 of 714 skips k = 1, whose label would repeat that of k = 0, and the pages marked
        // unaVez stop after the first.
        const int copias = CopiaInternet ? 1 : Modelo == 714 ? CopiaAdicional + 3 : CopiaAdicional + 2;
        for (int k = 0; k < copias; ++k) {
            if (Modelo == 714 && x == 11 && k == 1)
                continue;
            vista.PintaEjemplar(CopiaInternet ? 4 : k);
            if (!impresora.StartPage())
                return abandona(SIN_IMPRESORA);
            int r = 0;
            {
                // The device context goes before the page ends: ending or dropping the document ends
                // its painter.
                CDC dc(impresora.painter());
                r = vista.PintaPagina(dc, impresora.areaImprimible(), k);
            }
            if (!impresora.EndPage())
                return abandona(SIN_IMPRESORA);
            if (r != 0)
                return abandona(r);
            // Checked after every sheet, so cancelling during the last one still drops the
            // document.
            if (progreso) {
                progreso->Atiende();
                if (progreso->Cancelado())
                    return abandona(CANCELADO);
            }
            if (unaVez)
                break;
        }
    }
    if (!impresora.EndDoc()) {
        Error = impresora.error();
        return SIN_IMPRESORA;
    }
    return IMPRESO;
}
