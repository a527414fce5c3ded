/*
 * Imports the chosen declarations of a transfer file into DatosDec in two steps. Acepta runs
 * first: it passes the selected names to CompruebaDeclaracion and records the outcome in m_pares,
 * where an empty nombre means left out and a filled nuevo means stored under another name. Importa
 * then reads the file again, compares it with the list taken by the constructor, and stores the
 * pairs that kept a name once the whole file has matched. A cancelled question sets m_cancelado,
 * which nothing here clears, so Importa returns 0 from then on.
 */
#include <core/cimportacion.h>

#include <core/ccontexto.h>
#include <core/cdeclaracionexistente.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <core/ientornotransferencia.h>
#include <core/listadeclaraciones.h>

#include <platform/base/campos.h>
#include <platform/db/basedatos.h>

#include <algorithm>
#include <cstring>

CImportacion::CImportacion(CContexto& contexto, const std::vector<NombreTransferencia>& nombres,
                           IEntornoTransferencia* entorno, IDlgDeclaracionExistente* pregunta)
    : m_contexto(contexto), m_entorno(entorno), m_pregunta(pregunta)
{
    // m_lineas, m_tipos and m_pares run in parallel: index i is the same place of the file in all
    // three, and Acepta and Importa rely on it.
    for (const auto& n : nombres) {
        m_lineas.push_back(n.nombre);
        m_tipos.push_back(n.tipo);
    }
    m_pares.resize(m_lineas.size());
}

int CImportacion::CuentaRenombradas() const
{
    return static_cast<int>(
        std::count_if(m_pares.begin(), m_pares.end(), [](const NombreTransferencia& p) { return !p.nuevo.empty(); }));
}

int CImportacion::CuentaDeclaraciones() const
{
    try {
        CTabla t(&m_contexto.baseDatosRed());
        t.Abre(0, "CLAVE", "DatosDec");
        return static_cast<int>(t.DameNumRegistros());
    } catch (const db::Error& e) {
        m_contexto.Anota("contar las declaraciones", e.what());
        return 0;
    }
}

int CImportacion::CompruebaDeclaracion(const std::string& nombre)
{
    if (campos::recorta(nombre).empty()) {
        m_contexto.mensajes().Muestra("WIN016", ICONO_AVISO, nullptr);
        return 0;
    }
    // Rows already stored plus the rows the accepted declarations will add stay within the limit.
    // A full index refuses every name before any question about it.
    auto lleno = [this] {
        // With a limit of 10, 8 rows stored and 1 accepted, 9 < 10 lets the name go on. If that
        // name adds a row, the next check finds 10 < 10 false and refuses.
        if (CuentaDeclaraciones() + m_altas < m_contexto.MaxDeclaraciones)
            return false;
        m_limiteAlcanzado = true;
        return true;
    };
    if (lleno())
        return 0;
    bool encontrada = false;
    try {
        CTabla t(&m_contexto.baseDatosRed());
        t.Abre(0, "CLAVE", "DatosDec");
        encontrada = t.Busca(nombre, 0, "CLAVE") == 1;
    } catch (const db::Error& e) {
        // The storing pass meets the same failure and stores nothing under this name.
        m_contexto.Anota("buscar " + nombre, e.what());
        return 1;
    }
    // A name not yet stored adds a row and so counts in m_altas; an overwrite replaces a row and
    // leaves the count alone.
    if (!encontrada) {
        ++m_altas;
        return 1;
    }
    if (m_sobreescribirTodas)
        return 1;

    CDeclaracionExistente pregunta(nombre, m_contexto, m_pares, m_elegidas, m_entorno);
    pregunta.LeeDeclaraciones();
    // Without a dialog object a conflict counts as Cancel, which ends the whole import rather than
    // overwriting unasked.
    const int r = m_pregunta ? m_pregunta->Ejecuta(pregunta) : BOTON_CANCELAR;
    if (r != BOTON_ACEPTAR || pregunta.cancelado()) {
        m_cancelado = true;
        return 0;
    }
    switch (pregunta.eleccion()) {
        case ELECCION_SOBREESCRIBIR:
            return 1;
        case ELECCION_SOBREESCRIBIR_TODAS:
            m_sobreescribirTodas = true;
            return 1;
        // Renaming keeps the stored row and adds another. The new name travels through
        // m_nuevoTexto, which Acepta copies into the pair.
        case ELECCION_RENOMBRAR:
            ++m_altas;
            m_nuevoTexto = pregunta.nuevoNombre();
            return 1;
        default:
            return 0;
    }
}

int CImportacion::Acepta(const std::vector<int>& seleccionadas)
{
    const std::vector<int> orden = LineasElegidas(seleccionadas, m_lineas.size());
    if (orden.empty())
        return 0;

    // Pairs start empty, so lines not selected, or not reached after a Cancel, have no name and
    // Importa passes over them.
    m_pares.assign(m_lineas.size(), {});
    m_elegidas.clear();
    for (int i : orden)
        m_elegidas.push_back(m_lineas[static_cast<std::size_t>(i)]);
    m_altas = 0;
    m_limiteAlcanzado = false;
    for (int i : orden) {
        if (m_cancelado)
            break;
        auto& par = m_pares[static_cast<std::size_t>(i)];
        par.nombre = m_lineas[static_cast<std::size_t>(i)];
        // A declaration the file holds without its data is refused alone, before any question.
        if (!CFicheroTransferencia::Importable(m_tipos[static_cast<std::size_t>(i)])) {
            m_contexto.mensajes().Muestra(MENSAJE_DECLARACION_SIN_DATOS, ICONO_AVISO,
                                          campos::recorta(par.nombre).c_str());
            par.nombre.clear();
            continue;
        }
        // m_nuevoTexto is filled just by a rename, so an empty nuevo means the declaration keeps
        // its own name.
        if (CompruebaDeclaracion(par.nombre))
            par.nuevo = m_nuevoTexto;
        else
            par.nombre.clear();
        // Cleared after each name, or the next accepted declaration would inherit this one's new
        // name.
        m_nuevoTexto.clear();
    }
    if (m_limiteAlcanzado && !m_cancelado)
        AvisoMaximoDeclaraciones(m_entorno, m_contexto.MaxDeclaraciones);
    return 1;
}

int CImportacion::Importa(CFicheroTransferencia& fichero)
{
    if (m_cancelado)
        return 0;
    if (std::none_of(m_pares.begin(), m_pares.end(), [](const NombreTransferencia& p) { return !p.nombre.empty(); }))
        return 0;
    ArchivoTransferencia archivo = fichero.AbreLectura();
    if (!archivo)
        return 0;

    // The whole file is read and checked again before the first row is written.
    struct Pendiente {
        CabeceraTransferencia cabecera;
        std::vector<unsigned char> bloque;
        std::string nuevo;
    };
    std::vector<Pendiente> pendientes;
    bool bueno = true;
    // A listed name is a declaration the file still holds at its place; an empty one (the count
    // announced more than the file held) is a place where the file still ends.
    for (std::size_t i = 0; i < m_lineas.size() && bueno; ++i) {
        // Lines left out are read too, because the file is read in sequence and place i must line
        // up with m_lineas[i].
        const int leida = fichero.LeeSiguiente(archivo.get());
        if (m_lineas[i].empty() ? leida != 0
                                : (leida != 1 || fichero.cabecera().clave() != m_lineas[i] ||
                                   fichero.cabecera().tipo() != m_tipos[i])) {
            bueno = false;
            break;
        }
        if (m_pares[i].nombre.empty())
            continue;
        const std::int32_t tipo = fichero.cabecera().tipo();
        const auto tam = static_cast<std::size_t>(CFicheroTransferencia::TamanioBloque(tipo));
        // The reading buffers of fichero are reused by the next LeeSiguiente, so header and block
        // are copied out here.
        const unsigned char* origen = tipo == 3 ? fichero.bloque714() : fichero.bloque100();
        pendientes.push_back({fichero.cabecera(), std::vector<unsigned char>(origen, origen + tam), m_pares[i].nuevo});
    }
    archivo.reset();
    if (!bueno) {
        if (m_entorno)
            m_entorno->Aviso(CADENA_FICHERO_NO_CORRESPONDE,
                             m_entorno->Cadena(CADENA_FICHERO_NO_CORRESPONDE,
                                               "Fichero no correspondiente a declaraciones de Renta/Patrimonio."));
        return 0;
    }

    int importadas = 0;
    for (const auto& p : pendientes) {
        // ImportaDeclaracion receives just the new name, so the header and block of this
        // declaration are put back into fichero first.
        fichero.cabecera() = p.cabecera;
        unsigned char* destino = p.cabecera.tipo() == 3 ? fichero.bloque714() : fichero.bloque100();
        if (!p.bloque.empty())
            std::memcpy(destino, p.bloque.data(), p.bloque.size());
        // A declaration that fails for another reason than the limit is not counted and the pass
        // goes on with the next; those already stored stay.
        if (fichero.ImportaDeclaracion(p.nuevo)) {
            ++importadas;
        } else if (fichero.limiteAlcanzado()) {
            AvisoMaximoDeclaraciones(m_entorno, m_contexto.MaxDeclaraciones);
            break;
        }
    }
    return importadas;
}
