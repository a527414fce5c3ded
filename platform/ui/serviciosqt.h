#pragma once

#include <platform/ui/idialogossistema.h>
#include <platform/ui/iescritorio.h>
#include <platform/ui/imetricas.h>

#include <QString>

class CContextoVentanas;

/// Production services on Qt, for the windows of `contexto` (its texts, its help window).
class ServiciosQt : public IDialogosSistema, public IEscritorio, public IMetricas {
public:
    explicit ServiciosQt(CContextoVentanas& contexto) : m_contexto(contexto) {}

    int MessageBox(QWidget* padre, const std::string& texto, const std::string& titulo, unsigned tipo) override;
    /// The program's own set-up (DlgConfiguraImpresora) over the system's printers and the PDF file.
    bool ConfiguraImpresora(QWidget* padre, DescripcionImpresora& impresora) override;
    /// The printers the system's print service (CUPS) lists, and the one it names as default.
    std::vector<DescripcionImpresora> Impresoras() override;
    std::string ImpresoraPredeterminada() override;

    void Beep(unsigned tipo) override;
    void Ayuda(const std::string& archivo, unsigned contexto, unsigned comando) override;
    bool AbreEnlace(const std::string& enlace) override;
    bool AbreArchivo(const std::string& ruta) override;

    int AnchoPantalla() override;
    int AnchoBarraDesplazamiento() override;
    QRect Escritorio() override;
    int BordeX() override;
    int BordeY() override;

protected:
    std::string archivoAbrir(QWidget* padre, const std::string& titulo, const std::string& carpeta,
                             const std::string& filtro, const Comprobacion& comprueba) override;
    std::string archivoGuardar(QWidget* padre, const std::string& titulo, const std::string& propuesto,
                               const std::string& filtro, const Comprobacion& comprueba) override;
    /// Qt's printer dialog, whose output file is chosen with this program's file dialog or typed
    /// without completion, and checked with `fichero` before Qt looks at it. It offers no paper: the
    /// paper and orientation are the set-up's.
    bool eligeImpresora(QWidget* padre, QPrinter& impresora, const PeticionImpresora& peticion,
                        const Comprobacion& elegido, const Comprobacion& fichero) override;

private:
    CContextoVentanas& m_contexto;
    /// The folder of the last file chosen, where the next file dialog opens unless told otherwise.
    QString m_ultimaCarpeta;
};
