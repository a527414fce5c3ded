#include <pages/renta/listamodulos.h>

#include <calc/camposregistro.h>
#include <core/crentadoc.h>
#include <platform/base/cp1252.h>
#include <platform/ui/crecursos.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

void ListaModulos::enlazaTextoFijo(int campo)
{
    const std::string fijo = cp1252::desdeUtf8(Recursos().Texto(
        "2129", "LA CAPTURA SE EFECTUA EN EL APARTADO RDTO.DE ACTIVIDADES REALIZADAS DIRECTAMENTE POR EL DECLARANTE"));
    m_textoFijo = {};
    std::memcpy(m_textoFijo.data(), fijo.data(), std::min(fijo.size(), m_textoFijo.size() - 1));
    if (ControlDescriptor* d = Campo(campo))
        d->valor = m_textoFijo.data();
}

void ListaModulos::ponEtiqueta(int campo)
{
    const std::string texto = cp1252::desdeUtf8(Recursos().Texto("140", "HOJA COMPLEMENTARIA"));
    m_etiqueta = {};
    std::memcpy(m_etiqueta.data(), texto.data(), std::min(texto.size(), m_etiqueta.size() - 1));
    m_conEtiqueta = true;
    if (ControlDescriptor* d = Campo(campo))
        d->valor = m_etiqueta.data();
}

void ListaModulos::quitaEtiqueta(int campo)
{
    m_conEtiqueta = false;
    m_etiqueta = {};
    if (ControlDescriptor* d = Campo(campo))
        d->valor = nullptr;
}

void ListaModulos::marcaHoja(int hoja, int campo)
{
    m_marcaHoja.Pon(hoja == 1 && m_hojas == 1 ? '1' : '0');
    m_marcaHoja.EnlazaParaImprimir(Campo(campo));
}

void ListaModulos::cuentaHojas(const FilasSeccion& seccion)
{
    const unsigned char* b = Bloque();
    if (!b) {
        m_hojas = 0;
        return;
    }
    const int vista = DameModalidadDeclaracion(m_pDocumento);
    int n = 0, ceros = 0, importes = 0;
    for (int j = 0; j < seccion.filas; ++j) {
        const unsigned char* f = b + seccion.registro + seccion.fila(j);
        std::int32_t codigo = 0;
        std::memcpy(&codigo, f + seccion.codigo, sizeof codigo);
        if (codigo <= 0 || (vista != 1 && f[seccion.titular] != vista))
            continue;
        ++n;
        if (leeDouble(f, seccion.porcentaje) == 0.0)
            ++ceros;
        else
            ++importes;
    }
    if (m_continuacion == 1)
        m_hojas = std::max(ceros, importes) > 2 ? 1 : 0;
    else
        m_hojas = n <= 1 ? 0 : (n + 1) / 2;
}

void MarcaDeHoja::Enlaza(ControlDescriptor* d)
{
    if (!d)
        return;
    d->valor = m_marca.data();
    d->ReadValue();
}

void MarcaDeHoja::EnlazaParaImprimir(ControlDescriptor* d)
{
    if (!d)
        return;
    PonFormatoCampo(d, "S1*5.0", "010X");
    Enlaza(d);
}

void PonFormatoCampo(ControlDescriptor* d, const char* formato, const char* internet)
{
    std::snprintf(d->StrValidac, sizeof d->StrValidac, "%s", formato);
    d->ParseFormat();
    std::snprintf(d->FmInternet, sizeof d->FmInternet, "%s", internet);
}
