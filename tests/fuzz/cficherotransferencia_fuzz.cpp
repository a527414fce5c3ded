// Fuzz target of the transfer-file reader: any bytes given as a transfer file. A file is either
// refused whole (nothing kept) or its index and a second reading pass agree declaration by
// declaration: the count as read, the declarations held in order and then empty names, and the
// bytes after the last declaration read only where the count announces more: the file then ends
// inside the next declaration, in its header or in the block of a sound header. A broken rule
// aborts, which the fuzzer reports.
#include <core/cabeceratransferencia.h>
#include <core/ccontexto.h>
#include <core/cficherotransferencia.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One context for every input, with the default settings (the declaration limit among them).
CContexto& contexto()
{
    static CContexto c;
    return c;
}

void exige(bool condicion, const char* regla)
{
    if (!condicion) {
        std::fprintf(stderr, "transfer-file reader broke a rule: %s\n", regla);
        std::abort();
    }
}

// The input lives in an anonymous memory file, reachable by path as the reader wants it.
const std::string& rutaEntrada()
{
    static const std::string ruta = [] {
        const int fd = ::memfd_create("transferencia", MFD_CLOEXEC);
        exige(fd >= 0, "an input file can be made");
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return ruta;
}

void escribeEntrada(const std::uint8_t* datos, std::size_t tamanio)
{
    std::FILE* f = std::fopen(rutaEntrada().c_str(), "wb");
    exige(f != nullptr, "the input file opens");
    exige(tamanio == 0 || std::fwrite(datos, 1, tamanio, f) == tamanio, "the input is written whole");
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamanio)
{
    escribeEntrada(datos, tamanio);

    CFicheroTransferencia indice(contexto());
    indice.PonRuta(rutaEntrada());
    const int leido = indice.LeeIndice();

    // A second pass with the reading calls of the import, whatever the index said, over at most the
    // count announced; every declaration read takes at least its header, so the pass ends.
    CFicheroTransferencia lectura(contexto());
    lectura.PonRuta(rutaEntrada());
    std::vector<std::string> claves;
    std::vector<std::int32_t> tipos;
    std::size_t consumidos = TRANSFERENCIA_INICIO;
    int ultimo = -1;
    const int anunciadas =
        tamanio >= TRANSFERENCIA_INICIO ? CFicheroTransferencia::LeeCampoCuenta(datos + TRANSFERENCIA_VERSION) : -1;
    if (ArchivoTransferencia archivo = lectura.AbreLectura()) {
        while (static_cast<int>(claves.size()) < anunciadas && (ultimo = lectura.LeeSiguiente(archivo.get())) == 1) {
            exige(CFicheroTransferencia::CabeceraValida(lectura.cabecera()), "a header read is valid");
            claves.push_back(lectura.cabecera().clave());
            tipos.push_back(lectura.cabecera().tipo());
            consumidos += CabeceraTransferencia::kTamanio +
                          static_cast<std::size_t>(CFicheroTransferencia::TamanioBloque(lectura.cabecera().tipo()));
        }
    }

    if (leido != 1) {
        exige(leido == 0, "the index answers 0 or 1");
        exige(indice.cuenta() == 0 && indice.nombres().empty(), "a refused file leaves nothing behind");
        return 0;
    }
    exige(indice.cuenta() == static_cast<int>(indice.nombres().size()), "the count is the names held");
    exige(indice.cuenta() <= contexto().MaxDeclaraciones, "no more names than the declaration limit");
    exige(tamanio >= TRANSFERENCIA_INICIO, "a sound file holds its version and count");
    exige(CFicheroTransferencia::VersionValida(datos), "a sound file has a readable version");
    exige(anunciadas == indice.cuenta(), "the count is kept as the file says it");
    exige(consumidos <= tamanio, "the declarations read lie inside the file");
    exige(claves.size() <= indice.nombres().size(), "no more declarations than the count");
    if (claves.size() < indice.nombres().size()) {
        exige(ultimo == 0, "the second pass ends cleanly where the file ends early");
        // The file ends inside the next declaration: in its header, or in the block of a sound header.
        const std::size_t resto = tamanio - consumidos;
        bool cortada = resto < CabeceraTransferencia::kTamanio;
        if (!cortada) {
            CabeceraTransferencia siguiente;
            std::memcpy(siguiente.bytes.data(), datos + consumidos, siguiente.bytes.size());
            cortada = CFicheroTransferencia::CabeceraValida(siguiente) &&
                      resto < CabeceraTransferencia::kTamanio +
                                  static_cast<std::size_t>(CFicheroTransferencia::TamanioBloque(siguiente.tipo()));
        }
        exige(cortada, "a file ends early only inside its next declaration");
    }
    for (std::size_t i = 0; i < indice.nombres().size(); ++i) {
        exige(indice.nombres()[i].nuevo.empty(), "no new name comes from a file");
        if (i < claves.size()) {
            exige(indice.nombres()[i].nombre == claves[i], "both passes read the same keys in order");
            exige(indice.nombres()[i].tipo == tipos[i], "both passes read the same kinds");
            exige(CFicheroTransferencia::NombreValido(claves[i]), "every key is a name a file may carry");
        } else {
            exige(indice.nombres()[i].nombre.empty(), "a declaration the file lacks has an empty name");
        }
    }
    return 0;
}
