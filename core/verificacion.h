#pragma once

#include <cstddef>
#include <string>

class CKodalDoc;
class CValidador;

/// What a whole-declaration check needs from its document. The check reads the block directly
/// and changes it only through EscribeBloque, so that every change marks the document modified.
class IEntornoVerificacion {
public:
    virtual ~IEntornoVerificacion() = default;

    /// The document's person view (1 family unit, 2 declarant, 3 spouse, 4 child 1, 5 child 2).
    virtual int VistaPersona() const = 0;
    /// Writes `n` bytes into the block at `desplazamiento`. A check's writes leave the document's
    /// modified flag as it was: checking an untouched declaration gives nothing to save.
    virtual void EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n) = 0;
    /// The document's one-time overflow flag: 0 when an amount was cut since the editor last moved.
    virtual int SinDesbordamiento() const { return 1; }
};

/// A declaration document as the check sees it: its person view and its block writes.
class EntornoVerificacionDoc : public IEntornoVerificacion {
public:
    explicit EntornoVerificacionDoc(CKodalDoc& documento) : m_documento(documento) {}
    int VistaPersona() const override;
    void EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n) override;
    int SinDesbordamiento() const override;

protected:
    CKodalDoc& m_documento;
};

/// Findings of one check pass: records through the checker and remembers whether any was recorded.
class AnotadorHallazgos {
public:
    explicit AnotadorHallazgos(CValidador& validador) : m_validador(validador) {}

    /// One finding: message key, page (from 1; 100 the family-data wizard; 0 no page change),
    /// field (from 0), severity (1 error, 0 warning) and person.
    void anota(const char* clave, int pagina, int campo, int severidad, int persona);
    bool hayHallazgos() const { return m_hayHallazgos; }

private:
    CValidador& m_validador;
    bool m_hayHallazgos = false;
};

namespace verificacion {

/// A fixed-width text field is blank when its first character is a 0 byte or a blank.
inline bool enBlanco(const unsigned char* p) { return p[0] == '\0' || p[0] == ' '; }
inline bool lleno(const unsigned char* p) { return !enBlanco(p); }
/// 1 when the 20-character account made of the given parts passes the checker's bank-account
/// check (type 9). The check works on a copy: the block is never changed.
bool cuentaValida(CValidador& validador, const std::string& cuenta);

}  // namespace verificacion
