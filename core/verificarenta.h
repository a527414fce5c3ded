#pragma once

#include <core/verificacion.h>

#include <functional>
#include <string>

class CRentaDoc;
class CValidador;

/// Answers of the tax-assignment question (dialog 249).
constexpr int ASIGNACION_MARCAR_AHORA = 1;
constexpr int ASIGNACION_NO_DESEADA = 2;
constexpr int ASIGNACION_A_MANO = 3;

/// What the income-tax check needs from its document and its windows.
class IEntornoVerificacionRenta : public IEntornoVerificacion {
public:
    /// Set only while the command "Estado de la Declaración" runs the check.
    virtual int IndicadorEstado() const = 0;
    /// Name texts of the identification area (first and second pair) as the pages last composed them.
    virtual std::string NombrePrimero() const = 0;
    virtual std::string NombreSegundo() const = 0;

    /// The document's family identity tests: 1 pass, 0 fail.
    virtual int NifsDescendientesCorrectos() const = 0;
    virtual int NifsAscendientesCorrectos() const = 0;
    virtual int NifsDistintos() const = 0;
    virtual int NifsHijosDistintos() const = 0;
    virtual int NifsFamiliaresDistintos() const = 0;

    /// Runs the tax-assignment question (dialog 249); `presentacion` is 1 for a telematic
    /// submission. Returns the answer: ASIGNACION_*, or 0 when none was chosen.
    virtual int PreguntaAsignacion(int presentacion) = 0;
    /// Asks the main frame to show page `pagina` with the editor on field `campo` (message 1035).
    virtual void IrAPagina(int pagina, int campo) = 0;
};

/// The income-tax document as the check sees it. The windows side (dialog 249, message 1035)
/// comes from the caller; without it the question is not asked and no page is shown.
class EntornoVerificacionRentaDoc : public IEntornoVerificacionRenta {
public:
    EntornoVerificacionRentaDoc(CRentaDoc& documento, std::function<int(int presentacion)> preguntaAsignacion = {},
                                std::function<void(int pagina, int campo)> irAPagina = {});

    int VistaPersona() const override;
    void EscribeBloque(std::size_t desplazamiento, const void* origen, std::size_t n) override;
    int SinDesbordamiento() const override;
    int IndicadorEstado() const override;
    std::string NombrePrimero() const override;
    std::string NombreSegundo() const override;
    int NifsDescendientesCorrectos() const override;
    int NifsAscendientesCorrectos() const override;
    int NifsDistintos() const override;
    int NifsHijosDistintos() const override;
    int NifsFamiliaresDistintos() const override;
    int PreguntaAsignacion(int presentacion) override;
    void IrAPagina(int pagina, int campo) override;

private:
    CRentaDoc& m_documento;
    std::function<int(int)> m_pregunta;
    std::function<void(int, int)> m_irA;
};

/// Whole-declaration check of an income-tax block (67,280 bytes), as seen from the person view
/// of `entorno`. `modo`: 0 printing and data review, 1 telematic submission, 3 status command.
/// Deletes the declaration's findings in Corregix and records one row per failing rule through
/// `validador`. Returns 0 when any finding was recorded, 1 when none, 2 when the pass was refused
/// (placeholder spouse number outside the status command) or the user chose to mark the
/// tax-assignment boxes now.
int VerificaRenta(const unsigned char* bloque, CValidador& validador, int modo, IEntornoVerificacionRenta& entorno);
