// Command 57612 of both declaration documents: the submission file's name, the save and the check
// before it, dialog 274 and the file.
#include <core/c714doc.h>
#include <core/crentadoc.h>

#include <calc/bloquedatos100.h>
#include <calc/bloquedatos714.h>

#include <cctype>
#include <cstring>

namespace {

// The letters and digits of a NIF field (up to its first NUL byte).
std::string letrasYDigitos(const unsigned char* campo, std::size_t ancho)
{
    std::string r;
    for (std::size_t i = 0; i < ancho && campo[i] != 0; ++i)
        if (std::isalnum(campo[i]) && campo[i] < 0x80)
            r += static_cast<char>(campo[i]);
    return r;
}

std::string ultimos(const std::string& texto, std::size_t n)
{
    return texto.size() > n ? texto.substr(texto.size() - n) : texto;
}

// The user is told whose NIF is missing (the person shown, or the wealth-tax declarant) and where
// to write it: a NIF that holds no letter or digit, which the check does not find blank.
std::string sinNif(const IEntornoDocumento& entorno, bool declarante)
{
    const std::string quien = declarante ? "del declarante" : "de la persona que se muestra";
    return entorno.Texto(declarante ? "texto:sin-nif-declarante" : "texto:sin-nif-persona",
                         "No se puede generar el fichero para la presentaci\xC3\xB3n telem\xC3\xA1tica: falta el NIF " +
                             quien +
                             ". Escr\xC3\xAD"
                             "balo en la p\xC3\xA1gina 1 y vuelva a pedir la Presentaci\xC3\xB3n Telem\xC3\xA1tica.");
}

}  // namespace

std::string CRentaDoc::NombreFicheroInternet() const
{
    const int p = m_vistaPersona;
    if (p < 1 || p > 5)
        return {};
    const unsigned char* df = m_bloque.registro(DatosFamiliares::Posicion);
    const std::string nif = letrasYDigitos(df + DatosFamiliares::nif(p), AnchoNif).substr(0, 9);
    if (nif.empty())
        return {};
    const char letra = m_sujetos[0] ? "UDC12"[p - 1] : 'I';
    return ultimos(nif, 7) + letra + ".100";
}

void CRentaDoc::OnPresentacionTelematica()
{
    ActualizaCampoActivo();
    PreparaIdentificacion();
    m_presentacionEnCurso = 1;
    GrabaDeclaracion();
    // The file's name ends in the person view's letter.
    if (m_vistaPersona < 1 || m_vistaPersona > 5)
        return;
    // A blank NIF is one of the check's errors, which let no file be written.
    const int r = ValidaDeclaracion(1);
    if (r == 0) {
        if (entorno().ConfirmaAvisosErrores() != RESPUESTA_SI)
            return;
    } else if (r != 1) {
        return;
    }
    if (GrabaDeclaracion() != 1)
        return;
    SetModifiedFlag();
    std::string fichero = NombreFicheroInternet();
    if (fichero.empty()) {
        entorno().AvisoTexto(sinNif(entorno(), false));
        return;
    }
    int papel = 0;
    if (!entorno().PideFicheroInternet(fichero, papel))
        return;
    m_copiaPapel = papel;
    if (entorno().GrabaFicheroInternet(fichero) != 1) {
        // No file, no paper copy of it: the next print is an ordinary one.
        m_copiaPapel = 0;
        return;
    }
    MarcaImpresa(1);
    if (m_copiaPapel)
        Imprime();
}

std::string C714Doc::NombreFicheroInternet() const
{
    namespace P1 = DatosPaginaUnoPatrimonio;
    const std::string nif = letrasYDigitos(m_bloque.registro(P1::Posicion) + P1::Nif, 9);
    if (nif.empty())
        return {};
    return ultimos(nif, 7) + "I.714";
}

void C714Doc::OnPresentacionTelematica()
{
    // The value being typed belongs to the declaration that is checked and written.
    ActualizaCampoActivo();
    // A blank NIF is one of the check's errors, which let no file be written.
    if (ValidaDeclaracion(0) == 0 && entorno().ConfirmaAvisosErrores() != RESPUESTA_SI)
        return;
    if (GrabaDeclaracion() != 1)
        return;
    SetModifiedFlag();
    std::string fichero = NombreFicheroInternet();
    if (fichero.empty()) {
        entorno().AvisoTexto(sinNif(entorno(), true));
        return;
    }
    int papel = 0;
    if (!entorno().PideFicheroInternet(fichero, papel))
        return;
    m_copiaPapel = papel;
    if (entorno().GrabaFicheroInternet(fichero) != 1) {
        // No file, no paper copy of it: the next print is an ordinary one.
        m_copiaPapel = 0;
        return;
    }
    MarcaImpresa(1);
    if (m_copiaPapel)
        Imprime();
}
