#pragma once

#include <calc/bloquedatos714.h>
#include <core/ckodaldoc.h>

#include <string>

/// The document of one wealth-tax declaration (form 714): one declarant, its block, its eleven
/// pages and the wealth-tax calculation.
class C714Doc : public CKodalDoc {
public:
    explicit C714Doc(CContexto& contexto, IEntornoDocumento* entorno = nullptr);
    ~C714Doc() override;

    int GrabaDeclaracion() override;
    int Calcula(int completo) override;
    int EstaImpresa() override;
    void MarcaImpresa(unsigned char valor) override;
    int IniciaDeclaracion(const std::string& clave, int texto, int modo) override;
    int MuestraPagina(const std::string& clasePagina, int campo, int noUsado = 0) override;
    void CreaListaPaginas(int flag) override;
    void BorraDatos() override;
    int ValidaDeclaracion(int modo) override;
    std::string NombreFicheroInternet() const override;
    void OnPresentacionTelematica() override;
    /// The print command: the job's texts from the declaration, the print, the printed mark.
    void Imprime() override;
    bool ImpresionDisponible() const override { return true; }
    /// What the print takes from the declaration.
    DatosImpresion DatosParaImprimir() override;

    unsigned char* Bloque() override { return m_bloque.datos.data(); }
    const unsigned char* Bloque() const override { return m_bloque.datos.data(); }
    std::size_t TamanioBloque() const override { return BloqueDatos714::kTamanio; }
    BloqueDatos714& bloque() { return m_bloque; }

    /// The declarant's display name from page 1's record: the surnames without trailing blanks,
    /// ", " when there are any, the name without trailing blanks; at most 47 bytes, terminated.
    static void ComponeNombre(const unsigned char* paginaUno, char (&nombre)[48]);

    /// The declarant's name text (up to 47 characters), composed by page 1.
    char m_nombreDeclarante[48] = {};
    int m_copiaPapel = 0;

private:
    BloqueDatos714 m_bloque;
};
