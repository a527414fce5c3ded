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
    std::string ArchivoAbrir(QWidget* padre, const std::string& titulo, const std::string& carpeta,
                             const std::string& filtro) override;
    std::string ArchivoGuardar(QWidget* padre, const std::string& titulo, const std::string& propuesto,
                               const std::string& filtro) override;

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
    /// Qt's printer dialog, whose output file is chosen with this program's file dialog.
    bool eligeImpresora(QWidget* padre, QPrinter& impresora) override;

private:
    CContextoVentanas& m_contexto;
    /// The folder of the last file chosen, where the next file dialog opens unless told otherwise.
    QString m_ultimaCarpeta;
};
