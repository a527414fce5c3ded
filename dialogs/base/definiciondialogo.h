#pragma once

#include <core/cmensajedlg.h>
#include <platform/ui/plantilladialogo.h>

#include <functional>
#include <string>
#include <vector>

class CDialogoDeclarado;

/// What a field holds in the dialog's data and which edit shows it.
enum class TipoCampo {
    Alfa,     ///< blank-padded text of `ancho` characters (CAlfaEdit)
    Texto,    ///< blank-padded text of `ancho` characters of any kind, such as a tax number (CEditEx)
    Marca,    ///< one byte 1 or 0 shown as "X" or blank (CMarcaEdit)
    Importe,  ///< double of `ancho` digits and `decimales` decimals (CDoubleEdit)
    Entero,   ///< 32-bit integer of `ancho` digits (CLongEdit)
    Titular,  ///< holder byte 0-5 (CTitularEdit of the dialog's holder set)
    Fecha,    ///< DDMMYYYY text of 8 characters (CFechaEdit)
    Lista,    ///< code of `ancho` characters from the code list `tabla` (CListaEdit)
    Digitos,  ///< text of `ancho` digits, such as a year (CANumEdit)
    SiNo,     ///< one byte 1, 0 or 255 shown as "SI", "NO" or blank (CSiNoEdit)
};

/// One field: the control, where its value lies in the dialog's data, how it is edited.
struct CampoDeclarado {
    int id = 0;
    TipoCampo tipo = TipoCampo::Importe;
    int desplazamiento = 0;
    int ancho = 1;
    int decimales = 0;
    /// Bit v set: negative amounts are allowed when the dialog runs as variant v (bit 31: any
    /// variant, also -1).
    unsigned negativos = 0;
    /// Bit v set: the amount takes no decimals when the dialog runs as variant v.
    unsigned sinDecimales = 0;
    /// Shown only: never typed into.
    bool soloLectura = false;
    /// Keys reach the edit in a one-person view (dialogs whose values are no declaration data).
    bool enVistaPersona = false;
    /// A computed amount: shown from this function of the data after every change, never typed.
    std::function<double(const CDialogoDeclarado&)> calculado;
    /// TipoCampo::Lista: the code list ("EJERCICE.TAB").
    std::string tabla;

    static CampoDeclarado Alfa(int id, int desplazamiento, int caracteres)
    {
        return Con(id, TipoCampo::Alfa, desplazamiento, caracteres, 0);
    }
    static CampoDeclarado Texto(int id, int desplazamiento, int caracteres)
    {
        return Con(id, TipoCampo::Texto, desplazamiento, caracteres, 0);
    }
    static CampoDeclarado Marca(int id, int desplazamiento) { return Con(id, TipoCampo::Marca, desplazamiento, 1, 0); }
    static CampoDeclarado Importe(int id, int desplazamiento, int digitos, int decimales = 0)
    {
        return Con(id, TipoCampo::Importe, desplazamiento, digitos, decimales);
    }
    static CampoDeclarado Entero(int id, int desplazamiento, int digitos)
    {
        return Con(id, TipoCampo::Entero, desplazamiento, digitos, 0);
    }
    static CampoDeclarado SiNo(int id, int desplazamiento) { return Con(id, TipoCampo::SiNo, desplazamiento, 1, 0); }
    static CampoDeclarado Fecha(int id, int desplazamiento) { return Con(id, TipoCampo::Fecha, desplazamiento, 8, 0); }
    static CampoDeclarado Digitos(int id, int desplazamiento, int digitos)
    {
        return Con(id, TipoCampo::Digitos, desplazamiento, digitos, 0);
    }
    static CampoDeclarado Lista(int id, int desplazamiento, int caracteres, std::string tabla)
    {
        CampoDeclarado c = Con(id, TipoCampo::Lista, desplazamiento, caracteres, 0);
        c.tabla = std::move(tabla);
        return c;
    }
    CampoDeclarado& EnVistaPersona()
    {
        enVistaPersona = true;
        return *this;
    }
    CampoDeclarado& SoloLectura()
    {
        soloLectura = true;
        return *this;
    }
    CampoDeclarado& Negativos(unsigned variantes)
    {
        negativos = variantes;
        return *this;
    }
    CampoDeclarado& SinDecimales(unsigned variantes)
    {
        sinDecimales = variantes;
        return *this;
    }
    CampoDeclarado& Calculado(std::function<double(const CDialogoDeclarado&)> f)
    {
        calculado = std::move(f);
        return *this;
    }

private:
    static CampoDeclarado Con(int id, TipoCampo tipo, int desplazamiento, int ancho, int decimales)
    {
        CampoDeclarado c;
        c.id = id;
        c.tipo = tipo;
        c.desplazamiento = desplazamiento;
        c.ancho = ancho;
        c.decimales = decimales;
        return c;
    }
};

/// Columns of the row table. Column 0 must be the holder (TipoCampo::Titular); each column's
/// `desplazamiento` is inside the row, the row r starting at `desplazamiento + r * tamanoFila`.
struct ColumnaFilas {
    TipoCampo tipo = TipoCampo::Importe;
    int desplazamiento = 0;
    int ancho = 1;
    int decimales = 0;
    std::vector<int> ids;  ///< one per row
    unsigned negativos = 0;
    bool soloLectura = false;
    /// A computed amount of each row: shown, never typed, recomputed after every change (the
    /// function may answer the stored value to leave it as it is).
    std::function<double(const CDialogoDeclarado&, int fila)> calculado;
    /// TipoCampo::Lista: the code list ("TRACMINE.TAB").
    std::string tabla;

    static ColumnaFilas Titular(int desplazamiento, std::vector<int> ids)
    {
        return Con(TipoCampo::Titular, desplazamiento, 1, 0, std::move(ids));
    }
    static ColumnaFilas Importe(int desplazamiento, int digitos, int decimales, std::vector<int> ids)
    {
        return Con(TipoCampo::Importe, desplazamiento, digitos, decimales, std::move(ids));
    }
    static ColumnaFilas Alfa(int desplazamiento, int caracteres, std::vector<int> ids)
    {
        return Con(TipoCampo::Alfa, desplazamiento, caracteres, 0, std::move(ids));
    }
    static ColumnaFilas Lista(int desplazamiento, int caracteres, std::string tabla, std::vector<int> ids)
    {
        ColumnaFilas c = Con(TipoCampo::Lista, desplazamiento, caracteres, 0, std::move(ids));
        c.tabla = std::move(tabla);
        return c;
    }
    static ColumnaFilas Marca(int desplazamiento, std::vector<int> ids)
    {
        return Con(TipoCampo::Marca, desplazamiento, 1, 0, std::move(ids));
    }
    static ColumnaFilas Fecha(int desplazamiento, std::vector<int> ids)
    {
        return Con(TipoCampo::Fecha, desplazamiento, 8, 0, std::move(ids));
    }
    static ColumnaFilas Digitos(int desplazamiento, int digitos, std::vector<int> ids)
    {
        return Con(TipoCampo::Digitos, desplazamiento, digitos, 0, std::move(ids));
    }
    ColumnaFilas& Negativos(unsigned variantes)
    {
        negativos = variantes;
        return *this;
    }
    ColumnaFilas& SoloLectura()
    {
        soloLectura = true;
        return *this;
    }
    ColumnaFilas& Calculado(std::function<double(const CDialogoDeclarado&, int fila)> f)
    {
        calculado = std::move(f);
        return *this;
    }

private:
    static ColumnaFilas Con(TipoCampo tipo, int desplazamiento, int ancho, int decimales, std::vector<int> ids)
    {
        ColumnaFilas c;
        c.tipo = tipo;
        c.desplazamiento = desplazamiento;
        c.ancho = ancho;
        c.decimales = decimales;
        c.ids = std::move(ids);
        return c;
    }
};

struct FilasDeclaradas {
    int desplazamiento = 0;
    int tamanoFila = 0;
    int filas = 0;
    std::vector<ColumnaFilas> columnas;
    /// Column that takes the focus in an enabled row.
    int columnaFoco = 1;
    /// In a one-person view a common row shows half of each amount.
    bool reparteComun = true;
};

/// One check of OK, in order: when `falla` says so, the message `clave` is shown with `icono`, the
/// focus goes to control `foco` (0: stays) and the dialog stays open. A check of the rows
/// (`fallaFila`) is asked for each row of the table. A warning (`aviso`) keeps the dialog open
/// only when the user answers "Corregir"; any other answer goes on with the next row or check.
struct Comprobacion {
    std::function<bool(const CDialogoDeclarado&)> falla;
    std::string clave;
    int icono = ICONO_AVISO;
    int foco = 0;
    std::function<bool(const CDialogoDeclarado&, int fila)> fallaFila{};
    bool aviso = false;

    /// An error on a row: refuses OK.
    static Comprobacion ErrorFila(std::string clave, std::function<bool(const CDialogoDeclarado&, int)> f)
    {
        Comprobacion c;
        c.clave = std::move(clave);
        c.icono = ICONO_ERROR;
        c.fallaFila = std::move(f);
        return c;
    }
    /// A warning on a row: refuses OK only on "Corregir".
    static Comprobacion AvisoFila(std::string clave, std::function<bool(const CDialogoDeclarado&, int)> f)
    {
        Comprobacion c;
        c.clave = std::move(clave);
        c.icono = ICONO_INFORMACION;
        c.fallaFila = std::move(f);
        c.aviso = true;
        return c;
    }
};

/// What a table cannot say. Each hook is optional; the ones that return int answer as the
/// notification they stand for (1 handled).
struct GanchosDialogo {
    /// After the controls are built and show the data.
    std::function<void(CDialogoDeclarado&)> alIniciar;
    /// A mark or holder was chosen (0x403), after the value was stored.
    std::function<int(CDialogoDeclarado&, int id)> alSeleccionar;
    /// A holder was chosen in the row cell `id` (0x403), before the rows move: true when the dialog
    /// takes it back there (the values are shown again and nothing else runs).
    std::function<bool(CDialogoDeclarado&, int id)> rechazaTitular;
    /// A value was cleared (0x401), after it was stored.
    std::function<int(CDialogoDeclarado&, int id)> alValorCambiado;
    /// The focus left control `id`.
    std::function<int(CDialogoDeclarado&, int id)> alSalir;
    /// The focus column of row `fila` (else the table's).
    std::function<int(const CDialogoDeclarado&, int fila)> columnaFoco;
    /// Last word on OK after the table's checks: false keeps the dialog open.
    std::function<bool(CDialogoDeclarado&)> alAceptar;
    /// The focus reached control `id` (after the holder hint of a holder cell).
    std::function<void(CDialogoDeclarado&, int id)> alEntrar;
    /// The text of control `id` changed (0x300), before it is stored.
    std::function<int(CDialogoDeclarado&, int id)> alCambiarTexto;
};

/// A dialog as data: its template, the size of the data it edits (the working copy the opener
/// fills and reads back), its fields, its row table, its checks and its hooks.
struct DefinicionDialogo {
    PlantillaDialogo plantilla;
    int tamano = 0;
    std::vector<CampoDeclarado> campos;
    FilasDeclaradas filas;
    std::vector<Comprobacion> comprobaciones;
    /// The checks of rows run row by row (every check on a row before the next row) instead of
    /// check by check.
    bool comprobacionesPorFila = false;
    /// The static text that shows the holder hint while a holder cell has the focus.
    int pista = 1294;
    /// Any other cell empties the hint.
    bool pistaSoloTitular = false;
    /// The computed fields are worked out only when the focus leaves a cell (or a holder is
    /// chosen): the dialog opens showing the stored values, and OK stores the last ones worked out.
    bool calculaSoloAlSalir = false;
    /// Leaving a box runs its exit rule wherever the focus goes, Cancelar or another program's window
    /// included (the dialog's own rule makes no exception, unlike the rows' base).
    bool salidaHaciaCancelar = false;
    GanchosDialogo ganchos;
};
