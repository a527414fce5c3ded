/*
 * Lets a dialog edit a run of bytes in its own buffer. The buffer is sized and loaded, the
 * document and its messages are attached, then the caller's preparation runs, and the bytes go
 * back after IDOK.
 */
#include <pages/dialogospagina.h>

#include <dialogs/base/registrodialogos.h>

#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <platform/ui/constantes.h>

#include <algorithm>
#include <cstring>
#include <string>

int EjecutaDialogoPagina(const AperturaDetalle& apertura, int numero, CKodalDoc* documento, unsigned char* datos,
                         std::size_t n, const std::function<void(CDialogoDeclarado&)>& prepara)
{
    const EntradaRegistro entrada{"", numero, static_cast<int>(n)};
    auto dialogo = apertura.fabrica ? apertura.fabrica(entrada, nullptr, 0) : nullptr;
    if (!dialogo) {
        if (documento)
            documento->contexto().Anota("paginas", "sin diálogo " + std::to_string(numero));
        return 0;
    }
    // The buffer never shrinks: with n = 24, one of 40 bytes stays at 40 and one of 10 gains 14
    // zero bytes.
    dialogo->datos().resize(std::max(dialogo->datos().size(), n), 0);
    dialogo->PonDatos(datos, n);
    if (documento) {
        dialogo->PonDocumento(documento);
        dialogo->PonMensajes(&documento->contexto().mensajes());
    }
    // Runs last, so it finds the data and the document already set.
    if (prepara)
        prepara(*dialogo);
    // An ejecuta in the tables replaces DoModal, and its answer is treated the same way.
    const int fin = apertura.ejecuta ? apertura.ejecuta(*dialogo) : dialogo->DoModal();
    if (fin == IDOK && dialogo->datos().size() >= n)
        std::memcpy(datos, dialogo->datos().data(), n);
    return fin;
}
