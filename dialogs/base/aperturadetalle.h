#pragma once

#include <dialogs/base/cdialogodeclarado.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

class CKodalDoc;
class CMensajeDlg;
class QWidget;
struct EntradaRegistro;

/// The link of the capital-gains cells: the row and its index in its section (0-14).
struct EnlaceFilaSeccion {
    void* fila = nullptr;
    int indice = 0;
};

/// The cell a detail dialog is opened for.
struct CeldaDetalle {
    /// The descriptor's link: the block, or (pointer lists) an array of pointers whose first is the
    /// block, or (capital-gains rows) an EnlaceFilaSeccion.
    void* enlace = nullptr;
    CKodalDoc* documento = nullptr;
    std::string nombre;  ///< the dialog name, as parsed
    std::string titulo;
    int variante = -1;
    int conjuntoTitulares = 0;
    QWidget* padre = nullptr;
    CMensajeDlg* mensajes = nullptr;
};

/// Builds the dialog of a registry entry (null: no dialog of that number yet).
using FabricaDialogos =
    std::function<std::unique_ptr<CDialogoDeclarado>(const EntradaRegistro&, QWidget* padre, int conjuntoTitulares)>;

/// A registered dialog declared on the engine: its number and its definition for the edit's
/// holder-set selector.
struct CreadorDialogo {
    int numero;
    DefinicionDialogo (*definicion)(int conjuntoTitulares);
};

/// The dialog of `entrada` from a table of declared dialogs (null when the table has none).
std::unique_ptr<CDialogoDeclarado> CreaDialogoDeTabla(std::span<const CreadorDialogo> tabla,
                                                      const EntradaRegistro& entrada, QWidget* padre,
                                                      int conjuntoTitulares);

/// Writes `n` bytes at `destino`: through the declaration when they lie in its block.
void EscribeEnDeclaracion(CKodalDoc* documento, void* destino, const void* origen, std::size_t n);

/// A piece of a dialog's working copy: where its bytes come from (none: zeros), how many, and
/// whether they go back there on OK.
struct TramoDetalle {
    unsigned char* origen;
    std::size_t bytes;
    bool vuelve;
};

/// Puts `tramos` one after the other into the working copy of `dialogo`, grown to hold them.
void CopiaEnDialogo(CDialogoDeclarado& dialogo, std::span<const TramoDetalle> tramos);
/// Writes the pieces of `tramos` that go back from the working copy of `dialogo` to their places,
/// through the declaration `documento` where they lie in its block.
void DevuelveDeDialogo(const CDialogoDeclarado& dialogo, std::span<const TramoDetalle> tramos, CKodalDoc* documento);

struct AperturaDetalle {
    /// The program's table of dialogs (none: the button does nothing).
    FabricaDialogos fabrica;
    /// Runs the dialog modally and answers its end.
    std::function<int(CDialogoDeclarado&)> ejecuta;
};

/// Opens the detail dialog of `celda` by the registry: "WIN033" for a cell without link, "WIN034"
/// for a name not registered; otherwise the entry's opener copies the block into the dialog's
/// working copy, prepares it (caption, person view, "WINR007" when it will be read-only), runs it
/// and, only when it ends with IDOK, copies the block back through the declaration. Answers 1 when
/// new data were stored (the page recalculates), 0 when nothing happened, -1 after a refusal message.
int AbreDialogoDetalle(const CeldaDetalle& celda, const AperturaDetalle& apertura = {});
