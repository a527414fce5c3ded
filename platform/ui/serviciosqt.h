#pragma once

#include <platform/ui/idialogossistema.h>
#include <platform/ui/iescritorio.h>
#include <platform/ui/imetricas.h>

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
    bool EligeImpresora(QWidget* padre, QPrinter& impresora) override;

    void Beep(unsigned tipo) override;
    void Ayuda(const std::string& archivo, unsigned contexto, unsigned comando) override;
    bool AbreEnlace(const std::string& enlace) override;
    bool AbreArchivo(const std::string& ruta) override;

    int AnchoPantalla() override;
    int AnchoBarraDesplazamiento() override;
    QRect Escritorio() override;
    int BordeX() override;
    int BordeY() override;

private:
    CContextoVentanas& m_contexto;
};
