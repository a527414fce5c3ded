/*
 * Turns a declaration into page records and delivers them to a file on disk or to a string in
 * memory. GrabaFichero and GrabaRegistros open m_fichero, run the shared GrabaPaginas loop, close
 * the stream and then judge the result. For a page, GrabaPagina loads ListaPagina, and for a sheet
 * GrabaPrefijo fills ListaCampos through ConstruyeRegistro before its text goes out. Write errors
 * do not stop the loop: they are kept in m_falloEscritura, which both entry points check after
 * closing. Derived classes supply the page table, the model and the currency rule.
 */
#include <output/cficherointernet.h>

#include <pages/clasespagina.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <platform/base/temporaljunto.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/errorsistema.h>
#include <platform/ui/servicios.h>
#include <views/pagecontrollist.h>

#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

CFicheroInternet::CFicheroInternet(CKodalDoc& documento) : Documento(&documento) {}

CFicheroInternet::~CFicheroInternet() { cierraFichero(); }

// Closing flushes what stdio still buffers, so a full disk may show up only here; that is why the
// result of fclose counts as a write error. Clearing the pointer makes a second call, from the
// entry points or the destructor, do nothing.
void CFicheroInternet::cierraFichero()
{
    if (!m_fichero)
        return;
    if (std::fclose(m_fichero) != 0)
        m_falloEscritura = true;
    m_fichero = nullptr;
}

// Keeps the first cause: while m_error holds text, later ones are dropped, so the cancel message
// cannot replace a page's own failure.
void CFicheroInternet::fallo(std::string texto)
{
    if (m_error.empty())
        m_error = std::move(texto);
}

// Has to run after fallo: with this text already in m_error, fallo would drop the real cause.
void CFicheroInternet::anadeAnterior(const std::string& texto)
{
    if (!texto.empty())
        m_error += (m_error.empty() ? "" : "\n") + texto;
}

// A short write only raises the flag; the page loop goes on and the entry point turns it into a
// failure at the end.
void CFicheroInternet::escribe(const std::string& texto)
{
    if (m_fichero && !texto.empty() && std::fwrite(texto.data(), 1, texto.size(), m_fichero) != texto.size())
        m_falloEscritura = true;
}

namespace {

// A failed or cancelled write leaves nothing under the name, not even the file it was to replace,
// which would be taken for the one that failed. Where the folder keeps it, the text that says so.
std::string quitaAnterior(const std::string& nombre, CContexto& contexto)
{
    if (::unlink(nombre.c_str()) == 0 || errno == ENOENT)
        return {};
    // Saved at once, because the calls that follow may change errno before the text is built.
    const int error = errno;
    contexto.Anota("fichero de internet", "no se puede borrar " + nombre + ": " + std::strerror(error));
    return Recursos().Texto("texto:internet-queda-anterior",
                            "El fichero \"%1\" que ya hab\xC3\xAD"
                            "a en la carpeta sigue en ella, porque no se ha "
                            "podido borrar (%2): no es el de esta escritura.",
                            {nombre, TextoErrorSistema(error)});
}

std::string sinMemoria()
{
    return Recursos().Texto("texto:internet-sin-memoria",
                            "No hay memoria para preparar los datos de la impresi\xC3\xB3n.");
}

}  // namespace

// Places the temporary under `nombre` only if the pages, the close and the placing all succeed.
// Failures past the name check also try to remove the old file, except when `retenida()` has text:
// then the target is left as it was.
int CFicheroInternet::GrabaFichero(const std::string& nombre, int imprimiendo, IProgresoInternet* progreso)
{
    NombreFichero = nombre;
    m_error.clear();
    m_falloEscritura = false;
    m_cancelado = false;
    m_imprimiendo = imprimiendo != 0;
    const fs::path destino(nombre);
    // A name such as "datos/" has a folder but an empty filename; it is refused before anything is
    // created or deleted.
    if (nombre.empty() || destino.filename().empty()) {
        fallo(Recursos().Texto("texto:internet-sin-nombre",
                               "El nombre del fichero est\xC3\xA1 vac\xC3\xADo o no termina en un nombre de fichero."));
        return 0;
    }
    // The records go to a private temporary beside the target, which takes its place once complete;
    // what a killed write left there for this name goes first.
    const std::string carpeta = destino.has_parent_path() ? destino.parent_path().string() : std::string(".");
    m_temporal = std::make_unique<TemporalJunto>(nombre);
    // The stream has its own descriptor: the temporary's stays open, with its lock, until it is placed.
    const int descriptor = m_temporal->valido() ? ::dup(m_temporal->descriptor()) : -1;
    if (descriptor < 0 || !(m_fichero = ::fdopen(descriptor, "wb"))) {
        // errno is read before close can change it. The duplicate is closed by hand because fdopen
        // takes it over only when it succeeds.
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        if (!m_temporal->retenida().empty()) {
            fallo(servicios::TextoFicheroRetenido(nombre, m_temporal->retenida()));
        } else {
            fallo(Recursos().Texto("texto:internet-no-crea", "No se puede crear el fichero en la carpeta \"%1\": %2.",
                                   {carpeta, TextoErrorSistema(error)}));
            anadeAnterior(quitaAnterior(nombre, Documento->contexto()));
        }
        m_temporal.reset();
        return 0;
    }
    int resultado = GrabaPaginas(progreso);
    // Must come before m_falloEscritura is read, as the last buffered bytes are written now, and
    // before coloca, so that the temporary is complete when it takes the name.
    cierraFichero();
    if (resultado && m_falloEscritura) {
        fallo(Recursos().Texto("texto:internet-incompleto",
                               "No se pudo escribir entero el fichero \"%1\" (\xC2\xBF"
                               "disco lleno?).",
                               {nombre}));
        resultado = 0;
    }
    // Written means on the disk: the program says so only once the file is there to stay.
    if (resultado) {
        if (const Resultado<void> colocado = m_temporal->coloca(ModoFicheroUsuario()); !colocado) {
            fallo(Recursos().Texto("texto:internet-no-queda",
                                   "El fichero \"%1\" no se ha podido dejar escrito: %2. Compruebe el disco y "
                                   "vuelva a escribirlo.",
                                   {nombre, TextoFallo(colocado.fallo())}));
            resultado = 0;
        }
    }
    m_temporal.reset();
    if (!resultado) {
        anadeAnterior(quitaAnterior(nombre, Documento->contexto()));
        if (!m_error.empty())
            Documento->contexto().Anota("fichero de internet", m_error);
    }
    return resultado;
}

// Writes through the same m_fichero as the file version, but into a growing memory stream.
// `registros` is assigned only on success and otherwise keeps its old content.
int CFicheroInternet::GrabaRegistros(std::string& registros, IProgresoInternet* progreso)
{
    NombreFichero.clear();
    m_error.clear();
    m_falloEscritura = false;
    m_cancelado = false;
    m_imprimiendo = true;
    char* datos = nullptr;
    std::size_t tamanio = 0;
    if (!(m_fichero = ::open_memstream(&datos, &tamanio))) {
        fallo(sinMemoria());
        return 0;
    }
    int resultado = GrabaPaginas(progreso);
    // open_memstream brings `datos` and `tamanio` up to date only on a flush or close, so they are
    // read after this call. The buffer is the caller's to free, also when the run failed.
    cierraFichero();
    if (resultado && m_falloEscritura) {
        fallo(sinMemoria());
        resultado = 0;
    }
    if (resultado)
        registros.assign(datos, tamanio);
    std::free(datos);
    if (!resultado && !m_error.empty())
        Documento->contexto().Anota("datos de la impresi\xC3\xB3n", m_error);
    return resultado;
}

// Cancel is looked at between pages, not within one, so the current page is finished first; a
// cancel during the last page still fails the whole run.
int CFicheroInternet::GrabaPaginas(IProgresoInternet* progreso)
{
    const auto paginas = MonedaEscrita() ? Paginas() : std::span<const PaginaInternet>();
    const int total = static_cast<int>(paginas.size());
    for (int i = 0; i < total; ++i) {
        if (progreso) {
            std::string linea;
            if (!m_imprimiendo) {
                char texto[160];
                // The resource text serves as the format, so a replacement must keep two %d, the
                // page first and the total second.
                std::snprintf(texto, sizeof texto,
                              Recursos().Texto("293", "Escribiendo p\xC3\xA1gina %d de %d").c_str(), i + 1, total);
                linea = texto;
            }
            progreso->PonTextos(LineaDocumento(), LineaTipo(), linea, m_imprimiendo);
        }
        const int r = GrabaPagina(i, progreso);
        if (r == 1 && progreso) {
            progreso->Atiende();
            if (progreso->Cancelado())
                PonCancelado(1);
        }
        if (r == 0 || Cancelado) {
            // m_cancelado keeps the outcome for Cancelada(), while PonCancelado(0) clears the
            // request, which would otherwise stop the next run after its first page.
            if (Cancelado) {
                m_cancelado = true;
                fallo(Recursos().Texto("texto:internet-cancelado", "Escritura cancelada por el usuario."));
            }
            cierraFichero();
            PonCancelado(0);
            return 0;
        }
    }
    return 1;
}

int CFicheroInternet::GrabaPagina(int indice, IProgresoInternet*)
{
    const auto paginas = Paginas();
    if (indice < 0 || indice >= static_cast<int>(paginas.size()))
        return 1;
    const PaginaInternet& p = paginas[static_cast<std::size_t>(indice)];
    // A page that is not written (not in this program, or empty) is no record and no error.
    const int creada = CreaListaPagina(p.tipo) && LeeDescripcion(p.descripcion);
    int resultado = 1;
    if (creada) {
        // Sheets count from 1 until PrepareSheet stops returning 1, and a sheet gives one line:
        // for model 100 and page 3 the first begins "10003 " and the second "10003C".
        for (int hoja = 1; ListaPagina->PrepareSheet(hoja, 0) == 1; ++hoja) {
            ListaPagina->SetPrintMarks(hoja);
            // Done at the first sheet only: the formats are edited in place, so a repeat for sheet
            // 2 would add another 1 to the widths.
            if (hoja == 1 && Documento->moneda() == 'E')
                AmpliaFormatosR();
            ListaCampos.clear();
            // Builds and checks the whole record before writing the prefix, so a field that fails
            // leaves no part of its line in the stream.
            if (!GrabaPrefijo(p.tipo, 0)) {
                resultado = 0;
                break;
            }
            escribe(hoja == 1 ? " " : "C");
            GrabaTextos();
            escribe("\r\n");
        }
    }
    // Needed for skipped pages too: CreaListaPagina returns 0 with the list still loaded when the
    // page has no data.
    if (ListaPagina) {
        ListaPagina->DeleteControls();
        ListaPagina.reset();
    }
    ListaCampos.clear();
    return resultado;
}

int CFicheroInternet::CreaListaPagina(int tipo)
{
    ListaPagina.reset();
    const PaginaInternet* p = nullptr;
    for (const PaginaInternet& q : Paginas())
        if (q.tipo == tipo)
            p = &q;
    if (!p)
        return 0;
    ListaPagina = NuevaLista(p->pagina);
    if (!ListaPagina)
        return 0;
    ListaPagina->m_pDocumento = Documento;
    if (!ListaPagina->LoadControlsScaled(p->pagina, 0, 1.0, &Documento->contexto().baseDatosLocal())) {
        ListaPagina.reset();
        return 0;
    }
    ListaPagina->ResetRows();
    return p->siempre || ListaPagina->PageHasData(TipoDatos()) ? 1 : 0;
}

std::unique_ptr<PageControlList> CFicheroInternet::NuevaLista(int pagina) const { return ::CreaListaPagina(pagina); }

int CFicheroInternet::LeeDescripcion(int pagina)
{
    PageDescriptor descripcion;
    return Documento->LeeDescripcionPagina(pagina, &descripcion);
}

int CFicheroInternet::GrabaPrefijo(int tipo, int flag)
{
    if (!ConstruyeRegistro(tipo, flag))
        return 0;
    char prefijo[16];
    std::snprintf(prefijo, sizeof prefijo, "%d%02d", Modelo(), tipo);
    escribe(prefijo);
    return 1;
}

// Counts the n transmitted fields, then puts each in the slot of its order. As n fields with
// orders from 1 to n and no repeats must fill every slot, gaps need no check of their own. Orders
// 2, 999, 1 give n = 2 and pass; 1, 999, 3 fail because 3 is above 2.
Resultado<int> CFicheroInternet::CompruebaOrdenes(const PageControlList& lista)
{
    int n = 0;
    for (int i = 0; i < lista.GetSize(); ++i)
        if (lista[i]->IdInternet != 999)
            ++n;
    std::vector<const ControlDescriptor*> porOrden(static_cast<std::size_t>(n) + 1, nullptr);
    for (int i = 0; i < lista.GetSize(); ++i) {
        const ControlDescriptor* d = lista[i];
        const int orden = d->IdInternet;
        if (orden == 999)
            continue;
        const std::string pagina = std::to_string(d->IndiceFich), campo = std::to_string(i + 1),
                          suOrden = std::to_string(orden);
        if (orden < 1 || orden > n)
            return Fallo{"orden", Recursos().Texto("texto:internet-orden-fuera",
                                                   "La p\xC3\xA1gina %1 tiene el campo %2 (%3) con el orden "
                                                   "telem\xC3\xA1tico %4, fuera de 1 a %5.",
                                                   {pagina, campo, d->Identifica, suOrden, std::to_string(n)})};
        if (const ControlDescriptor* otro = porOrden[static_cast<std::size_t>(orden)])
            return Fallo{"orden", Recursos().Texto("texto:internet-orden-repetido",
                                                   "La p\xC3\xA1gina %1 tiene el campo %2 (%3) con el orden "
                                                   "telem\xC3\xA1tico %4, que ya tiene el campo %5.",
                                                   {pagina, campo, d->Identifica, suOrden, otro->Identifica})};
        porOrden[static_cast<std::size_t>(orden)] = d;
    }
    return n;
}

// CompruebaOrdenes comes first because it guarantees that IdInternet - 1 is a valid index and that
// no two controls share a slot; the record then follows the telematic order, not the list's. A
// failure leaves ListaCampos empty, so no half-built record remains.
int CFicheroInternet::ConstruyeRegistro(int, int)
{
    ListaCampos.clear();
    const Resultado<int> n = CompruebaOrdenes(*ListaPagina);
    if (!n) {
        fallo(n.fallo().texto);
        return 0;
    }
    ListaCampos.resize(static_cast<std::size_t>(n.valor()));
    for (int i = 0; i < ListaPagina->GetSize(); ++i) {
        ControlDescriptor* d = ListaPagina->GetAt(i);
        if (d->IdInternet == 999)
            continue;
        CInetObj& campo = ListaCampos[static_cast<std::size_t>(d->IdInternet - 1)];
        campo.NumeroCampo = i + 1;
        campo.Orden = d->IdInternet;
        // A field without a telematic format has no width: it adds nothing to the record.
        if (d->FmInternet[0] == '\0')
            continue;
        // The formatter gets a copy, so whatever it does to the buffer, the control's own format
        // stays as it is for later sheets.
        char formato[sizeof d->FmInternet];
        std::memcpy(formato, d->FmInternet, sizeof formato);
        campo.Texto = d->FormatForInternet(formato);
        if (campo.Texto == ControlDescriptor::kErrorInternet) {
            fallo(Recursos().Texto("texto:internet-no-cabe",
                                   "El valor del campo %1 de la p\xC3\xA1gina %2 no cabe en su casilla del fichero.",
                                   {d->Identifica, std::to_string(d->IndiceFich)}));
            ListaCampos.clear();
            return 0;
        }
    }
    return 1;
}

void CFicheroInternet::GrabaTextos()
{
    for (const CInetObj& c : ListaCampos)
        escribe(c.Texto);
}

// Touches only formats with two leading digits and an 'R' in fourth place: a width of "09" becomes
// "10", and the rest of the format stays unchanged.
void CFicheroInternet::AmpliaFormatosR()
{
    for (int i = 0; ListaPagina && i < ListaPagina->GetSize(); ++i) {
        char* f = ListaPagina->GetAt(i)->FmInternet;
        if (f[3] != 'R' || f[0] < '0' || f[0] > '9' || f[1] < '0' || f[1] > '9')
            continue;
        char ancho[4];
        std::snprintf(ancho, sizeof ancho, "%02d", ((f[0] - '0') * 10 + (f[1] - '0') + 1) % 100);
        f[0] = ancho[0];
        f[1] = ancho[1];
    }
}

int CFicheroInternet::DigitoControl(const std::string& texto) { return ::DigitoControl(texto) - '0'; }
