/*
 * Supplies what the base writer needs for form 100: a page table chosen by currency, the model
 * number and the progress lines. The base loop asks for the table and the model again as it goes
 * from page to page, so the document's currency and type must not change during a run.
 * ConstruyeReferencia stands apart from that loop and leaves its text in Referencia.
 */
#include <output/cficherointernet100.h>

#include <core/ckodaldoc.h>
#include <core/textos.h>
#include <platform/base/cp1252.h>
#include <platform/base/reloj.h>
#include <platform/ui/crecursos.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Kind k is page 200 + k; pages 1, 10, 11, 12 and 15 are written even without data.
constexpr PaginaInternet kPesetas[] = {
    {1, 201, 201, true},  {2, 202, 202, false}, {3, 203, 203, false},  {4, 204, 204, false},  {5, 205, 205, false},
    {6, 206, 206, false}, {7, 207, 207, false}, {8, 208, 208, false},  {9, 209, 209, false},  {10, 210, 210, true},
    {11, 211, 211, true}, {12, 212, 212, true}, {13, 213, 213, false}, {14, 214, 214, false}, {15, 215, 215, true},
};
// A euro declaration writes three pages, described by pages 211 to 213.
constexpr PaginaInternet kEuros[] = {
    {1, 201, 211, true},
    {2, 202, 212, false},
    {3, 203, 213, false},
};

}  // namespace

std::span<const PaginaInternet> CFicheroInternet100::Paginas() const
{
    if (Documento->moneda() == 'E')
        return kEuros;
    return kPesetas;
}

int CFicheroInternet100::Modelo() const { return Documento->tipo() == 2 ? 100 : 200; }

int CFicheroInternet100::CreaListaPagina(int tipo)
{
    ListaCreada = CFicheroInternet::CreaListaPagina(tipo);
    return ListaCreada;
}

std::string CFicheroInternet100::LineaDocumento() const
{
    static const struct {
        const char* id;
        const char* texto;
    } kPersonas[] = {{"187", "UNIDAD FAMILIAR"},
                     {"188", "DECLARANTE"},
                     {"190", "C\xC3\x93NYUGE"},
                     {"195", "HIJO 1\xC2\xBA"},
                     {"197", "HIJO 2\xC2\xBA"}};
    const int p = Documento->vistaPersona();
    // A person outside 1 to 5 gets an empty label, which keeps the index p - 1 inside the table.
    const std::string persona = p >= 1 && p <= 5 ? Recursos().Texto(kPersonas[p - 1].id, kPersonas[p - 1].texto) : "";
    return cp1252::aUtf8(Documento->claveSinBlancos()) + " (" + persona + " )";
}

std::string CFicheroInternet100::LineaTipo() const
{
    return Documento->moneda() == 'E' ? std::string() : Recursos().Texto("282", "RENTA");
}

int CFicheroInternet100::ConstruyeReferencia()
{
    // The length is bounded by the array's size, so a NIF that fills it without a terminator is
    // read correctly.
    std::string nif(Documento->m_nifPrimero, strnlen(Documento->m_nifPrimero, sizeof Documento->m_nifPrimero));
    if (nif.empty())
        return 0;
    nif = nif.substr(0, 9);
    // Ends up with eight characters: "12345678Z" gives "12345678" and "X1234567L" gives
    // "91234567". Without a final letter the last eight are taken, with blanks on the left if
    // there are fewer.
    char identificacion[16] = {};
    const bool letraFinal = nif.size() == 9 && std::isalpha(static_cast<unsigned char>(nif[8]));
    if (letraFinal && std::strchr("XxKkLlMm", nif[0]))
        std::snprintf(identificacion, sizeof identificacion, "9%7.7s", nif.c_str() + 1);
    else if (letraFinal)
        std::snprintf(identificacion, sizeof identificacion, "%8.8s", nif.c_str());
    else
        std::snprintf(identificacion, sizeof identificacion, "%8.8s",
                      nif.c_str() + (nif.size() > 8 ? nif.size() - 8 : 0));
    const FechaHora ahora = reloj::ahora();
    char sello[8];
    // Adding 1 to each factor keeps the product above zero: 10:20:30 gives 31 * 11 * 21 = 7161,
    // written "07161". The last second of the day gives 86400, which still fits five digits.
    std::snprintf(sello, sizeof sello, "%05d", (ahora.segundo + 1) * (ahora.hora + 1) * (ahora.minuto + 1));
    const std::string cuerpo = std::string("9999") + identificacion + "00" + sello;
    Referencia = "Ref.: " + cuerpo + std::to_string(DigitoControl(cuerpo)) + DameVersionWindows();
    return 1;
}
