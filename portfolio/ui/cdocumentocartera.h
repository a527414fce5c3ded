#pragma once

#include <portfolio/cdoc.h>

#include <platform/ui/cdocument.h>

#include <functional>
#include <memory>

namespace pradel {

class CCarteraApp;
class CCarteraVw;

// pradel's one document on the windows: it owns the portfolio document (CDoc), passes its
// update hints to the views (the hint object, a CObjetoAviso, as the update's data), keeps the
// title, and carries out the document's commands: new holder, reload holders, results, find
// holder, find operation and compaction.
class CDocumentoCartera : public CDocument {
public:
    explicit CDocumentoCartera(CCarteraApp& app);
    ~CDocumentoCartera() override;

    CDoc& doc() { return *m_doc; }
    const CDoc& doc() const { return *m_doc; }
    CCarteraApp& app() { return m_app; }

    // Opens the databases; false when they cannot be opened.
    bool OnNewDocument();
    // Before the program closes: the row being typed in the operations grid is stored, or the
    // user is asked about an incomplete one; false when the user stays on it.
    bool SaveModified() override;
    void OnCloseDocument() override;
    // The texts of the interface language; the views hear hint -11.
    void AplicaIdioma(char letra);

    // Whether the holders database may be written; when it may not, the user is told so, naming
    // what stands in the way, and nothing is to be changed.
    bool PuedeEscribir();
    // Said once at start-up, in the interface language, of a holders database the user may read
    // but not write: what may not be written, what the user can and cannot do, and the way out.
    void AvisaSoloLectura();

    // A holder is current.
    bool HayTitular() const { return !m_doc->DameTitularActual().empty(); }
    int NumeroTitulares() const { return static_cast<int>(m_doc->Titulares().size()); }
    // Position from 1 of the current row of the operations view, 0 when there is none.
    int DameOperacionActual() const;
    CCarteraVw* DameVistaOperaciones() const;

    void OnNuevoTitular();
    void OnActualizarTitulares();
    void OnResultados();
    void OnIrATitular();
    void OnIrAOperacion();
    void OnReorganizarDatos();

    // The results dialog, when the program has one.
    std::function<void(CDocumentoCartera&)> m_muestraResultados;

private:
    class Observador;
    void registraComandos();
    void avisa(int hint, const CObjetoAviso& objeto);

    CCarteraApp& m_app;
    std::unique_ptr<Observador> m_observador;
    std::unique_ptr<CDoc> m_doc;
};

}  // namespace pradel
