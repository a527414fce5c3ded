#pragma once

#include <pages/botonesfilas.h>
#include <pages/paginarenta.h>
#include <pages/renta/filastransmision.h>

#include <string>

/// Base of pages 208 and 209, which list transfers of assets one row each: the checks that run
/// after a date of a row changed (validity, the other date, the year of the transfer, the order of
/// the dates, the holding period the page admits), the holder and activity-mark choices of a row,
/// and the store that follows a value dialog. A refusal shown as an error asks "Corregir" (the
/// user corrects the date in the cell) or "Continuar" (the date goes with the row's amounts); on
/// page 208 a transfer date refused by a notice, or left out while the acquisition date is there,
/// takes the row's amounts with it, so no amount stays counted for a transfer without its date.
/// Each list of the page has its pair of row buttons.
class PaginaTransmisiones : public CPaginaRenta {
public:
    PaginaTransmisiones(int numero, std::string nombre, std::unique_ptr<ListaRenta> lista);
    ~PaginaTransmisiones() override;

    /// The page's transfer rows, or null before binding.
    virtual FilasTransmision* Transmisiones() const = 0;
    /// The checks of the acquisition and the transfer date of visible row `fila` (0-2).
    void CheckAcquisitionDate(int fila);
    void CheckTransferDate(int fila);
    /// Enables each list's row buttons as the list can scroll.
    void EnableRowButtons();
    BotonesFilas& botones() { return m_botones; }

protected:
    /// Store, delete when without holder, reload (with its read-only rules) of visible row `fila`.
    void guarda(int fila);
    void borraVacia(int fila);
    void recarga(int fila);
    /// The visible row's working copy, or null.
    unsigned char* fila(int f) const;
    /// The transfer value or the acquisition value is not 0.
    bool conValores(int f) const;
    /// A value cell of a row: the row's store, the calculation and the reload of the three rows.
    int detalleGuardado(int f);
    /// A holder chosen in row `f`: 1 when the row kept a holder it had not before (a row begun),
    /// -1 when "100V151" refused it (the previous holder is back), else 0.
    int titularElegido(int f);
    /// The activity mark of row `f` changed: "100V174" before its detail goes.
    void marcaCambiada(int f);
    /// After the transfer rows scrolled: from a value cell the focus goes to the holder of the same
    /// row.
    void vuelveAlTitular();
    /// The page's values shown anew and its buttons enabled; an editor on a field from `desde` to
    /// `hasta` moves to field `titular` (the first transfer holder).
    void actualizaDatos(int desde, int hasta, int titular);
    /// The declaration's calculation, the values redrawn and the other views told.
    void finCambio();
    /// Whether field `campo` is a value cell of a transfer row (its visible row in `fila`).
    bool celdaValor(int campo, int* fila) const;
    /// A transfer cell of visible row `fila` changed: the date checks, or the row's store.
    void transmisionCambiada(int fila, int celda);

    BotonesFilas m_botones;

private:
    struct Rechazo {
        Rechazo() = default;
        Rechazo(const char* c, int i, std::string r = {}, bool borra = false)
            : clave(c), icono(i), retorno(std::move(r)), borraFecha(borra)
        {}
        const char* clave = nullptr;
        int icono = 0;
        std::string retorno;  ///< what the editor shows after "Corregir"
        bool borraFecha = false;
        bool limpia = true;  ///< the 208 transfer check's notice clears the amounts
    };
    /// Shows the refusal; the answer.
    int rechaza(int f, bool adquisicion, const Rechazo& r);
    void muestraEnEditor(int f, bool adquisicion, const std::string& texto);
    /// Zeroes the row from its transfer value on and reloads it.
    void limpiaImportes(int f);
    bool valida(unsigned char* fecha);
    void finComprobacion(int f);
    void podaAdquisicion(int f);
    void compruebaGastos(int f, bool borra);
};

/// "DD/MM/YYYY" of a stored date, the blank mask for a date not present.
std::string FechaEditor(const unsigned char* fecha);
