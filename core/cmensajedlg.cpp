#include <core/cmensajedlg.h>

namespace {
IPresentadorMensajes* g_presentador = nullptr;
bool g_mostrando = false;
}

MensajeResuelto CMensajeDlg::Resuelve(const char* clave, int icono, const char* extra)
{
    MensajeResuelto m;
    m.clave = std::string(clave ? clave : "").substr(0, 7);
    m.icono = icono;
    m.extra = extra ? extra : "";
    m.texto = m.extra.empty() ? m.clave : m.extra;
    m.botones = {"Aceptar"};
    m.resultados = {BOTON_ACEPTAR};
    return m;
}

int CMensajeDlg::Muestra(const char* clave, int icono, const char* extra)
{
    if (g_mostrando)
        return -1;
    MensajeResuelto m = Resuelve(clave, icono, extra);
    if (!g_presentador)
        return m.resultados.empty() ? BOTON_ACEPTAR : m.resultados.front();
    g_mostrando = true;
    const int r = g_presentador->presenta(m);
    g_mostrando = false;
    return r;
}

void CMensajeDlg::setPresentador(IPresentadorMensajes* presentador) { g_presentador = presentador; }
IPresentadorMensajes* CMensajeDlg::presentador() { return g_presentador; }
