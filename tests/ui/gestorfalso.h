/*
 * Stands in for the page navigation and the declarations manager when the shell is tested alone.
 * Calls that act are written to text logs in order, while queries answer from public fields that a
 * test sets beforehand. GestorFalso hands out its own NavegacionFalsa, but only while a
 * declaration is open.
 */
#pragma once

#include <platform/ui/constantes.h>
#include <platform/ui/servicios.h>
#include <views/igestordeclaraciones.h>
#include <views/inavegacionpaginas.h>

#include <string>
#include <vector>

/// Page navigation that records what the main frame asks.
class NavegacionFalsa : public INavegacionPaginas {
public:
    int NumeroPaginas() override { return paginas; }
    bool MuestraPagina(int indice, int campo) override
    {
        llamadas.push_back("MuestraPagina " + std::to_string(indice) + " " + std::to_string(campo));
        // The call is logged even when the test makes it fail.
        return muestraBien;
    }
    void PonPaginaActual(int indice) override { llamadas.push_back("PonPaginaActual " + std::to_string(indice)); }
    bool IrACampo(int campo) override
    {
        llamadas.push_back("IrACampo " + std::to_string(campo));
        return true;
    }
    int TipoDeclaracion() override { return tipo; }
    void EditaDatosFamiliares() override { llamadas.push_back("EditaDatosFamiliares"); }
    void ActualizaBarraEstado() override { llamadas.push_back("ActualizaBarraEstado"); }
    void ActualizaVistas(long hint) override { llamadas.push_back("ActualizaVistas " + std::to_string(hint)); }

    int paginas = 15;
    int tipo = 2;
    bool muestraBien = true;
    std::vector<std::string> llamadas;
};

/// The declarations manager seen by the shell: one declaration that may be open and modified;
/// closing it asks to save through the message-box service (Yes, No, Cancel).
class GestorFalso : public IGestorDeclaraciones {
public:
    void Nueva() override { registro.push_back("Nueva"); }
    void Abrir() override { registro.push_back("Abrir"); }
    // The shell only tests the pointer; it never reaches through it.
    CKodalDoc* DocumentoAbierto() override { return abierta ? reinterpret_cast<CKodalDoc*>(&m_marca) : nullptr; }
    INavegacionPaginas* Navegacion() override { return abierta ? &navegacion : nullptr; }
    std::string ClaveAbierta() override { return abierta ? clave : std::string(); }
    int TipoAbierta() override { return abierta ? tipo : 0; }
    void ActualizaCampoActivo() override { registro.push_back("ActualizaCampoActivo"); }
    int CierraDeclaracionAbierta() override
    {
        registro.push_back("Cierra");
        if (modificada) {
            // The answer comes from whichever services are active, so a test scripts it. Cancel
            // returns 0 with the declaration still open; otherwise it closes and returns 1.
            const int r = servicios::MessageBox("Guardar " + clave, "", MB_YESNOCANCEL | MB_ICONQUESTION);
            if (r == IDCANCEL)
                return 0;
            // True only for a new declaration answered with No. Closing an unmodified one leaves
            // the earlier value.
            borrada = nueva && r == IDNO;
        }
        abierta = false;
        return 1;
    }
    bool BorradaAlCerrar() override { return borrada; }
    bool AbreDeclaracion(const std::string& c, int t, const std::string& paginasTexto, int modo) override
    {
        registro.push_back("Abre " + c + " " + std::to_string(t) + " " + paginasTexto + " " + std::to_string(modo));
        // Opening clears modificada but leaves nueva, borrada and tipo alone; the type asked for
        // appears only in the log.
        abierta = true;
        clave = c;
        modificada = false;
        return true;
    }

    bool abierta = false;
    bool modificada = false;
    bool nueva = false;
    bool borrada = false;
    std::string clave = "PEREZ";
    int tipo = 2;
    NavegacionFalsa navegacion;
    std::vector<std::string> registro;

private:
    // Lends its address to DocumentoAbierto as a non-null pointer; there is no document behind it.
    char m_marca = 0;
};
