#pragma once

#include <pages/listarenta.h>
#include <pages/renta/marcadehoja.h>
#include <views/controldescriptor.h>

#include <array>
#include <cstddef>
#include <cstdint>

/// Base of the companion lists of pages 205 and 206: four activity rows shown two at a time, the
/// fixed capture text, the continuation sheets that print the further rows under the label "HOJA
/// COMPLEMENTARIA", and the sheet mark.
class ListaModulos : public ListaRenta {
public:
    int PrimeraVisible() const { return m_primeraVisible; }
    int Hojas() const { return m_hojas; }

protected:
    /// Where a row of the section lies and what the sheet count reads of it.
    struct FilasSeccion {
        std::size_t registro;        ///< block offset of the section's record
        std::size_t (*fila)(int j);  ///< offset of row j in the record
        int filas;
        std::size_t titular;     ///< byte: the row's holder
        std::size_t codigo;      ///< int32: above 0 when the row holds an activity
        std::size_t porcentaje;  ///< double
    };

    /// Binds field `campo` to the fixed capture text.
    void enlazaTextoFijo(int campo);
    /// Binds field `campo` to the continuation label, made once a run of sheets.
    void ponEtiqueta(int campo);
    /// Unbinds the continuation label from field `campo` and forgets it.
    void quitaEtiqueta(int campo);
    /// The sheet mark of sheet `hoja` ('1' on the first of two sheets, else '0') into field `campo`.
    void marcaHoja(int hoja, int campo);
    /// Counts the continuation sheets of the rows of the person shown: on a continuation, one when
    /// more than two rows are of one kind (with or without percentage); else one for each pair of
    /// rows beyond the first.
    void cuentaHojas(const FilasSeccion& seccion);
    /// Unbinds every field whose link is one of `enlaces`.
    template <class Enlace, std::size_t N>
    void sueltaEnlaces(const std::array<Enlace, N>& enlaces)
    {
        for (int n = 1; n <= GetSize(); ++n)
            if (ControlDescriptor* d = Campo(n))
                for (const Enlace& e : enlaces)
                    if (d->DatosEnlace == &e)
                        d->DatosEnlace = nullptr;
    }

    std::array<char, 101> m_textoFijo{};
    std::array<char, 41> m_etiqueta{};
    bool m_conEtiqueta = false;
    MarcaDeHoja m_marcaHoja{' '};
    int m_continuacion = 0;
    int m_hojas = 0;
    int m_primeraVisible = 0;
};

/// Gives field `d` the validation format `formato` and the submission-file format `internet`.
void PonFormatoCampo(ControlDescriptor* d, const char* formato, const char* internet);
