#pragma once

#include <platform/ui/idialogossistema.h>
#include <platform/ui/iescritorio.h>
#include <platform/ui/imetricas.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CContextoVentanas;

/// Scripted and recording services for tests: installs itself in a windows context while alive
/// (the newest one unless one is given), records every call and answers message boxes and file
/// dialogs from queues (IDOK / empty when a queue is empty).
class ServiciosGuion : public IDialogosSistema, public IEscritorio, public IMetricas {
public:
    struct Caja {
        std::string texto, titulo;
        unsigned tipo;
    };
    struct Ayuda {
        std::string archivo;
        unsigned contexto, comando;
    };

    ServiciosGuion();
    explicit ServiciosGuion(CContextoVentanas& contexto);
    ~ServiciosGuion() override;
    ServiciosGuion(const ServiciosGuion&) = delete;
    ServiciosGuion& operator=(const ServiciosGuion&) = delete;

    int MessageBox(QWidget* padre, const std::string& texto, const std::string& titulo, unsigned tipo) override;
    void Beep(unsigned tipo) override;
    void Ayuda(const std::string& archivo, unsigned contexto, unsigned comando) override;
    bool AbreEnlace(const std::string& enlace) override;
    bool AbreArchivo(const std::string& ruta) override;
    bool ConfiguraImpresora(QWidget* padre, DescripcionImpresora& impresora) override;
    std::vector<DescripcionImpresora> Impresoras() override { return impresoras; }
    std::string ImpresoraPredeterminada() override { return impresoraPredeterminada; }
    int AnchoPantalla() override { return m_anchoPantalla; }
    int AnchoBarraDesplazamiento() override { return m_anchoBarra; }
    QRect Escritorio() override { return m_escritorio; }
    int BordeX() override { return 4; }
    int BordeY() override { return 4; }

    // Script.
    std::deque<int> respuestasCaja;
    /// The names typed in the file dialogs, one after another: a name the dialog refuses is followed
    /// by the next, as the dialog stays open for another.
    std::deque<std::string> archivos;
    bool respuestaImpresora = true;
    // When set, the printer chosen writes a PDF file there; else a stand-in printer the dialog opens
    // on writes its own file.
    std::string archivoImpresion;
    /// The pages chosen in a dialog that offers a range (unset: all).
    std::optional<std::pair<int, int>> rangoImpresion;
    /// The system's printers and the name of its default one (none by default).
    std::vector<DescripcionImpresora> impresoras;
    std::string impresoraPredeterminada;
    /// When set, what the user does in the printer set-up, given the printer it starts from: false
    /// cancels. Unset, the set-up is the printer dialog's (eligeImpresora).
    std::function<bool(DescripcionImpresora&)> configuracion;
    bool respuestaAbrirArchivo = true;
    int m_anchoPantalla = 800;
    int m_anchoBarra = 16;
    QRect m_escritorio{0, 0, 1024, 768};

    // Record.
    std::vector<Caja> cajas;
    std::vector<struct Ayuda> ayudas;
    std::vector<std::string> enlaces;
    std::vector<std::string> archivosAbiertos;
    std::vector<unsigned> pitidos;
    /// What each printer dialog was opened for.
    std::vector<PeticionImpresora> peticionesImpresora;

protected:
    std::string archivoAbrir(QWidget*, const std::string&, const std::string&, const std::string&,
                             const Comprobacion& comprueba) override;
    std::string archivoGuardar(QWidget*, const std::string&, const std::string&, const std::string&,
                               const Comprobacion& comprueba) override;
    bool eligeImpresora(QWidget*, QPrinter&, const PeticionImpresora& peticion, const Comprobacion&,
                        const Comprobacion& fichero) override;

private:
    CContextoVentanas& m_contexto;
    IDialogosSistema* m_dialogosAnterior;
    IEscritorio* m_escritorioAnterior;
    IMetricas* m_metricasAnterior;
};
