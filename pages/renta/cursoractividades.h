#pragma once

#include <pages/renta/cursorfilas.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// The row cursors of the six two-row sections of pages 203 and 204, as data: row size, the map
/// of the page's column numbers onto row bytes, the doubles halved when a common row is seen in a
/// one-person view, and the byte of the two choice flags (sections B and E). Capacity 2, one
/// visible row; commands 501 store, 500 delete (the holder kept on a row in use), 502 reload.
class CursorActividades : public CursorFilas {
public:
    /// A column: a byte of the row, or one of the two choice flags.
    struct Columna {
        int byte;  ///< -1 choice flag 1, -2 choice flag 2
    };
    struct Definicion {
        std::size_t tamanoFila;
        std::span<const Columna> columnas;
        std::span<const std::size_t> mitades;  ///< doubles halved in a common row
        bool cuartoPrimerImporte;              ///< the double at 8 is quartered instead
        int byteEleccion;                      ///< byte of the choice flags, -1 none
    };

    CursorActividades(const Definicion& definicion, unsigned char* seccion, const std::int32_t* sujetos);

    void* ColumnAddress(int fila, int columna) override;
    int RowCommand(int fila, int orden, int indicador) override;
    int Scroll(int direccion) override;
    int CanScroll(int direccion) override;
    int SetPersonFilter(int vista) override;
    int PageForward() override;
    unsigned char SectionHolder(int fila) override;
    int PrimeraVisible() const override { return m_primera; }

    static constexpr int kCapacidad = 2;
    static constexpr int kVisibles = 1;

private:
    unsigned char* listada(int k);
    unsigned char* filaSeccion(int j);
    void listaTodas();
    void copiaComunHalvada(int k, int j);
    void recalculaElecciones();
    void guarda(int k);
    void borra(int a);
    bool hayOtrosTitulares() const;

    Definicion m_def;
    unsigned char* m_seccion;
    const std::int32_t* m_sujetos;
    std::vector<unsigned char> m_listadas;
    int m_filasListadas = 0;
    int m_filtro = 1;
    int m_primera = 0;
    std::int32_t m_eleccion[2] = {};
};
