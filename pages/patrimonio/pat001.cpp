/*
 * Reacts to edits and selections on the identification page: it checks numbers and dates, blanks
 * data that a new choice makes void, completes a postal code from the province's name and keeps
 * the document's copies of name and NIF current. OnCellChanged takes edited cells and answers 0
 * when a check fails; OnSeleccionCampo takes choices and marks. Both read the new value from the
 * data block, so it must be stored there before they are called. Recalculation and redraw come
 * after the dependent data has been changed.
 */
#include <pages/patrimonio/pat001.h>

#include <pages/patrimonio/pat001controllist.h>

#include <calc/bloquedatos714.h>
#include <calc/liquidor.h>
#include <controls/ceditex.h>
#include <core/c714doc.h>
#include <core/ccontexto.h>
#include <core/ctabla.h>
#include <core/cvalidador.h>
#include <platform/ui/constantes.h>

#include <QMetaObject>

#include <cstring>
#include <exception>

namespace {

namespace P1 = DatosPaginaUnoPatrimonio;

constexpr std::size_t p1(std::size_t c) { return P1::Posicion.en(c); }
constexpr std::size_t kLargoProvincia = 15;

// Capitals of Windows-1252 text (accented letters included).
unsigned char mayuscula(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 32);
    // Accented letters also lie 32 above their capitals: 0xE9 becomes 0xC9. 0xF7 is the division
    // sign, and 0xFF has its capital elsewhere in the code page, so both stay as they are.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 32);
    return c;
}

// The first 15 characters of a name, NULs read as blanks, in capitals.
std::string claveProvincia(const char* texto, std::size_t n)
{
    // Starting from 15 blanks gives both sides of the comparison the same length, so a name padded
    // with blanks equals the same name ended by a NUL.
    std::string r(kLargoProvincia, ' ');
    for (std::size_t i = 0; i < kLargoProvincia && i < n && texto[i] != '\0'; ++i)
        r[i] = static_cast<char>(mayuscula(static_cast<unsigned char>(texto[i])));
    return r;
}

bool blancoONulo(unsigned char c) { return c == 0 || c == ' '; }

}  // namespace

PAT001::PAT001() : CPaginaPatrimonio(301, "PAT001", std::make_unique<PAT001ControlList>()) {}

PAT001ControlList* PAT001::ListaPagina() const { return static_cast<PAT001ControlList*>(Lista()); }

void PAT001::componeNombre()
{
    unsigned char* b = Bloque();
    if (C714Doc* d = Patrimonio(); d && b)
        C714Doc::ComponeNombre(b + P1::Posicion.offset, d->m_nombreDeclarante);
}

void PAT001::ActualizaDatos()
{
    componeNombre();
    RepintaValores();
}

void PAT001::cierre()
{
    CierraCalculo();
    ActualizaVistas(HINT_VALORES);
}

void PAT001::recalculaMarcas()
{
    // The page's own step goes before the closing calculation, which then runs on the marks
    // already updated.
    if (unsigned char* b = Bloque())
        Calculos714DP(b + P1::Posicion.offset);
    CierraCalculo();
}

std::string PAT001::CodigoProvincia(const std::string& nombre)
{
    C714Doc* d = Patrimonio();
    if (!d)
        return {};
    const std::string buscado = claveProvincia(nombre.data(), nombre.size());
    // Opening and reading the table can both throw; either failure is logged and ends in the same
    // empty result as a name that is not found.
    try {
        CTabla provincias(&d->contexto().baseDatosLocal());
        if (!provincias.Abre(2, "", "Province"))
            return {};
        for (int hay = provincias.Primero(""); hay; hay = provincias.Siguiente("")) {
            // The buffers are zeroed again for each row, so a short text cannot keep the tail of
            // the previous one.
            char descripcion[27] = {};
            char clave[4] = {};
            provincias.LeeCampo("descripc", descripcion, FORMATO_TEXTO, sizeof descripcion);
            provincias.LeeCampo("clave", clave, FORMATO_TEXTO, sizeof clave);
            // Both names go through the same key, which makes case and padding irrelevant. The
            // first row that matches wins, and its code is cut to two characters.
            if (claveProvincia(descripcion, sizeof descripcion) == buscado)
                return std::string(clave, strnlen(clave, 2));
        }
    } catch (const std::exception& e) {
        // Without the table nothing is written.
        d->contexto().Anota("PAT001", std::string("tabla Province: ") + e.what());
    }
    return {};
}

void PAT001::buscaProvincia(std::size_t provincia, std::size_t codigoPostal, int posicionCodigo)
{
    const unsigned char* b = Bloque();
    if (!b)
        return;
    // The province is taken as exactly 15 bytes, because the field in the block need not end in a
    // NUL.
    const std::string codigo =
        CodigoProvincia(std::string(reinterpret_cast<const char*>(b + p1(provincia)), kLargoProvincia));
    if (codigo.empty())
        return;
    // The postal code is replaced whole: code "28" gives "28" and three blanks, so digits entered
    // earlier are dropped and the user completes the rest. The code has at most two characters, so
    // it fits.
    char nuevo[5] = {' ', ' ', ' ', ' ', ' '};
    std::memcpy(nuevo, codigo.data(), codigo.size());
    Escribe(p1(codigoPostal), nuevo, sizeof nuevo);
    // posicionCodigo counts from 0 and fields from 1: position 17 is field 18, the declarant's
    // postal code.
    ListaPagina()->Relee(posicionCodigo + 1);
    // The editor goes there after the move that left the province (Tab, click) is done.
    QMetaObject::invokeMethod(
        this, [this, posicionCodigo] { IrACampo(posicionCodigo); }, Qt::QueuedConnection);
    RepintaValores();
}

int PAT001::OnCellChanged(int campo)
{
    unsigned char* b = Bloque();
    C714Doc* d = Patrimonio();
    if (!b || !d)
        return 1;
    unsigned char* p = b + P1::Posicion.offset;
    switch (campo) {
        case 3:
            // Field 3 is the delegation, and a new one voids the administration chosen before. The
            // 21 bytes starting at its code are blanked first, then fields 2 and 4 are read again.
            Rellena(p1(P1::CodigoAdministracion), ' ', 21);
            ListaPagina()->Relee(2);
            ListaPagina()->Relee(4);
            if (editor())
                editor()->DoDataExchange(1);
            cierre();
            return 1;
        case 4:
            ListaPagina()->Relee(2);
            cierre();
            return 1;
        case 5:
            // Field 5 first lets the list settle field 34, then shares the identification work of
            // fields 31 to 35.
            ListaPagina()->AplicaReglas(0);
            [[fallthrough]];
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
            MarcaIdentificacionCambiada();
            Calculos714DP(p);
            cierre();
            return 1;
        case 7:
            // An accepted NIF is copied to the document and needs no recalculation. A rejected one
            // leaves the document's copy as it was, and the closing calculation runs before 0 is
            // returned.
            if (Validador().Valida(2, p + P1::Nif)) {
                std::memcpy(d->m_nifPrimero, p + P1::Nif, sizeof d->m_nifPrimero);
                MarcaIdentificacionCambiada();
                return 1;
            }
            cierre();
            return 0;
        case 16:
            // The municipality is only a proposal for the place of signature: it is copied when
            // that place starts with a blank or a NUL, so an entered place survives.
            if (blancoONulo(p[P1::LugarFirma]))
                Escribe(p1(P1::LugarFirma), p + P1::DomicilioDeclarante.municipio, 15);
            return 1;
        case 17:
            buscaProvincia(P1::DomicilioDeclarante.provincia, P1::DomicilioDeclarante.codigoPostal, 17);
            return 1;
        case 29:
            buscaProvincia(P1::DomicilioRepresentante.provincia, P1::DomicilioRepresentante.codigoPostal, 29);
            return 1;
        case 18:
        case 19:
        case 30: {
            // Fields 18 and 30 are postal codes and share check 8; field 19 is the
            // representative's NIF and uses check 22.
            const int tipo = campo == 19 ? 22 : 8;
            const std::size_t offset = campo == 18   ? P1::DomicilioDeclarante.codigoPostal
                                       : campo == 19 ? P1::NifRepresentante
                                                     : P1::DomicilioRepresentante.codigoPostal;
            const int r = Validador().Valida(static_cast<unsigned>(tipo), p + offset);
            if (!r)
                cierre();
            return r;
        }
        // Fields 37 to 39 are the parts of one date, so check 6 gets the address of the day for
        // each of them. A failure clears only the part just edited: 2 bytes for the day, 10 for
        // the month, 4 for the year.
        case 37: {
            const int r = Validador().Valida(6, p + P1::DiaFirma);
            if (!r)
                Rellena(p1(P1::DiaFirma), 0, 2);
            return r;
        }
        case 38: {
            const int r = Validador().Valida(6, p + P1::DiaFirma);
            if (!r)
                Rellena(p1(P1::MesFirma), 0, 10);
            return r;
        }
        case 39:
            // The year has to pass its own check 16 before the date is checked from the day on.
            if (Validador().Valida(16, p + P1::AnioFirma) && Validador().Valida(6, p + P1::DiaFirma))
                return 1;
            Rellena(p1(P1::AnioFirma), 0, 4);
            return 0;
        default:
            return 1;
    }
}

int PAT001::OnSeleccionCampo(int campo)
{
    unsigned char* b = Bloque();
    if (!b)
        return 1;
    unsigned char* p = b + P1::Posicion.offset;
    PAT001ControlList* l = ListaPagina();
    // Cases that break go on to recalculaMarcas below; fields 8, 34, 35 and those not listed
    // return before it.
    switch (campo) {
        case 1:
            // Fields 1 and 3 are code and name of the same delegation, so a choice in one makes
            // the other stale.
            l->Relee(3);
            Rellena(p1(P1::CodigoAdministracion), ' ', 21);
            l->Relee(2);
            l->Relee(4);
            if (editor())
                editor()->DoDataExchange(1);
            break;
        case 2:
            l->Relee(4);
            break;
        case 3:
            Rellena(p1(P1::CodigoAdministracion), ' ', 21);
            break;
        case 5:
            // Fields 5 and 6 exclude one another. The opposite mark is cleared before
            // AplicaReglas, which tests SegundaMarca first and would otherwise settle field 34 by
            // the old mark.
            if (p[P1::SegundaMarca] == 1)
                Rellena(p1(P1::SegundaMarca), 0, 1);
            Rellena(p1(P1::Campo33), 0, 2);
            l->AplicaReglas(0);
            MarcaIdentificacionCambiada();
            break;
        case 6:
            if (p[P1::PrimeraMarca] == 1)
                Rellena(p1(P1::PrimeraMarca), 0, 1);
            l->AplicaReglas(0);
            MarcaIdentificacionCambiada();
            break;
        case 31:
        case 32:
        case 33:
            // Passing the field number lets the list keep this option and clear the other two.
            l->AplicaReglas(campo);
            MarcaIdentificacionCambiada();
            break;
        case 8:
            // The name dialog stored new surnames or name: the name shown changes, the reference
            // and the document number do not depend on it.
            componeNombre();
            RepintaValores();
            return 1;
        case 34:
        case 35:
            MarcaIdentificacionCambiada();
            return 1;
        default:
            return 1;
    }
    recalculaMarcas();
    return 1;
}

int PAT001::OnDetalleCambiado(int campo)
{
    if (campo == 8) {
        // The name shown changes; the reference and the document number do not depend on it.
        componeNombre();
        RepintaValores();
    }
    return 0;
}
