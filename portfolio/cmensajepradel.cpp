/*
 * Turns a message key into the title, text and button mask that a dialog shows. Compone starts
 * from an empty message and asks BuscaMensaje for the key's row in the language's table.
 * BuscaMensaje splits the stored button words and passes them to AnadeBoton, which finds each
 * one's bit by comparing it with the upper-cased labels of EtiquetaBoton. When the key has no row,
 * Compone falls back on the extra text or on the key itself.
 */
#include <portfolio/cmensajepradel.h>

#include <portfolio/cajustar.h>
#include <portfolio/crs_errorese.h>

#include <platform/base/cp1252.h>

#include <cstdlib>

namespace pradel {

namespace {

// Runs parallel to the label arrays in EtiquetaBoton: label i belongs to bit kBits[i], so both
// must keep the same order.
constexpr int kBits[6] = {1, 2, 4, 8, 16, 32};

// Reads a column as text whatever its type; NUMBOTONES, a number, goes through VariantToText.
std::string Cadena(CRecordset& rs, const char* c)
{
    CVariante v = rs.LeeCampo(std::string(c));
    if (v.Tipo() == TipoVariante::Cadena)
        return v.ComoCadena();
    return VariantToText(v);
}

}  // namespace

std::string CMensajePradel::EtiquetaBoton(char letra, int bit)
{
    // Button labels per language, as UTF-8 sources.
    static constexpr const char* kE[6] = {"Aceptar", "Cancelar", "Continuar", "Corregir", "Confirmar", "Borrar"};
    static constexpr const char* kC[6] = {"Acceptar", "Cancel·lar", "Continuar", "Corregir", "Confirmar", "Esborrar"};
    static constexpr const char* kG[6] = {"Aceptar", "Cancelar", "Continuar", "Corrixir", "Confirmar", "Borrar"};
    static constexpr const char* kV[6] = {"Acceptar", "Cancel·lar", "Continuar", "Corregir", "Confirmar", "Esborrar"};
    // Only lower-case letters are told apart; anything else gets the 'e' labels.
    const char* const* tabla = letra == 'c' ? kC : letra == 'g' ? kG : letra == 'v' ? kV : kE;
    // One bit is expected: a combined mask such as 3 equals no entry and gives an empty label.
    for (int i = 0; i < 6; ++i)
        if (kBits[i] == bit)
            return cp1252::desdeUtf8(tabla[i]);
    return {};
}

void CMensajePradel::AnadeBoton(char letra, const std::string& palabra)
{
    std::string p = palabra == "VERIFICAR" ? std::string("CORREGIR") : palabra;
    CAjustar ajustar;
    // A word that matches no label, the empty one included, adds nothing and raises no error.
    for (int bit : kBits) {
        std::string etiqueta = EtiquetaBoton(letra, bit);
        ajustar.Mayusculas(etiqueta);
        if (etiqueta == p) {
            botones |= bit;
            return;
        }
    }
}

// Title and text are replaced only when the row is found, while button bits are added to those
// already in the mask.
bool CMensajePradel::BuscaMensaje(db::Conexion& referencia, char letra, const std::string& claveDada, bool sinBotones)
{
    if (claveDada.empty())
        return false;
    // Keys are compared at exactly seven characters: "PL00003" stays as it is, "PL1" is padded
    // with four blanks and a longer key is cut.
    std::string clave = claveDada.substr(0, 7);
    clave.resize(7, ' ');
    letra = CEsquema::LetraIdioma(letra, 'e');
    CRS_ERRORESE rs(referencia, letra);
    rs.PonFiltro({{"CODERROR", Operador::Igual, CVariante::Cadena(clave)}});
    rs.Abre();
    if (rs.EsVacio()) {
        rs.Cierra();
        return false;
    }
    rs.MuevePrimero();
    titulo = Cadena(rs, "TITUERROR");
    texto = Cadena(rs, "TEXTERROR");
    while (!texto.empty() && texto.back() == ' ')
        texto.pop_back();
    int numBotones = std::atoi(Cadena(rs, "NUMBOTONES").c_str());
    std::string palabras = Cadena(rs, "TEXTBOTONE");
    if (!sinBotones) {
        // With a count of 2, "ACEPTAR@CANCELAR" is split at the '@' and gives 1 | 2 = 3. Without
        // an '@' the whole text is the first word and the second is empty.
        if (numBotones == 2) {
            size_t arroba = palabras.find('@');
            AnadeBoton(letra, palabras.substr(0, arroba));
            AnadeBoton(letra, arroba == std::string::npos ? std::string() : palabras.substr(arroba + 1));
        } else if (!palabras.empty()) {
            // For any other count the text is taken as one word plus a closing character, which is
            // dropped: "ACEPTAR@" gives "ACEPTAR".
            AnadeBoton(letra, palabras.substr(0, palabras.size() - 1));
        }
    }
    rs.Cierra();
    return true;
}

CMensajePradel CMensajePradel::Compone(db::Conexion& referencia, char letra, const std::string& clave,
                                       const std::string& extra)
{
    CMensajePradel m;
    if (!clave.empty()) {
        if (!m.BuscaMensaje(referencia, letra, clave, false)) {
            // An unknown key still gives the user something to read, with the single button
            // Aceptar.
            m.texto = extra.empty() ? clave : extra;
            m.botones = 1;
        } else if (!extra.empty()) {
            // Only the first "%s" is replaced, and by plain substitution, so percent signs in the
            // extra text stay as they are. "No existe %s." with "Ana" gives "No existe Ana."; a
            // text without the mark gets the extra after a blank.
            size_t s = m.texto.find("%s");
            if (s != std::string::npos)
                m.texto.replace(s, 2, extra);
            else
                m.texto += " " + extra;
        }
    } else if (!extra.empty()) {
        m.texto = extra;
        m.botones = 1;
    }
    // With neither key nor extra text the message is empty and its mask is 0.
    return m;
}

}  // namespace pradel
