#pragma once

#include <calc/bloquedatos100.h>
#include <core/calcularenta.h>
#include <core/ckodaldoc.h>

#include <cstdint>
#include <map>
#include <string>

/// The document of one income-tax declaration (form 100): its block, the person view and the
/// participation flags that its pages and checks follow, the family data and the person-view commands.
class CRentaDoc : public CKodalDoc {
public:
    explicit CRentaDoc(CContexto& contexto, IEntornoDocumento* entorno = nullptr,
                       IAsistenteFamiliar* asistente = nullptr);
    ~CRentaDoc() override;

    int GrabaDeclaracion() override;
    int Calcula(int flag) override;
    int EstaImpresa() override;
    void MarcaImpresa(unsigned char valor) override;
    int IniciaDeclaracion(const std::string& clave, int texto, int modo) override;
    int MuestraPagina(const std::string& clasePagina, int campo, int noUsado = 0) override;
    void CreaListaPaginas(int flag) override;
    void BorraDatos() override;
    void RevisaDatos() override;
    int ValidaDeclaracion(int modo) override;
    std::string NombreFicheroInternet() const override;
    void OnPresentacionTelematica() override;
    /// The print command: the job's texts from the declaration, the print, the printed mark.
    void Imprime() override;
    bool ImpresionDisponible() const override { return true; }
    /// What the print takes from the declaration.
    DatosImpresion DatosParaImprimir() override;
    /// Commits the first row of table "contadores" as it is (adds one when the table is empty).
    void TocaContadores();
    virtual void DeterminaSujetos();

    unsigned char* Bloque() override { return m_bloque.datos.data(); }
    const unsigned char* Bloque() const override { return m_bloque.datos.data(); }
    std::size_t TamanioBloque() const override { return BloqueDatos100::kTamanio; }
    BloqueDatos100& bloque() { return m_bloque; }

    // Family data and identification.
    int EditaDatosFamiliares(int modo);
    void PreparaIdentificacion();
    int NifsDistintos() const;
    int NifsFamiliaresDistintos() const;
    int NifsHijosDistintos() const;
    int NifsDescendientesCorrectos() const;
    int NifsAscendientesCorrectos() const;
    /// Capitals with grave, acute, circumflex or diaeresis lose the accent (Windows-1252).
    static std::string QuitaAcentos(const std::string& texto);

    void ActualizaBarraEstado(int vacia);

    // Commands.
    void OnModeloD100();
    void OnUnidadFamiliar() { cambiaVistaPersona(1); }
    void OnDeclarante() { cambiaVistaPersona(2); }
    void OnConyuge() { cambiaVistaPersona(3); }
    void OnHijo1() { cambiaVistaPersona(4); }
    void OnHijo2() { cambiaVistaPersona(5); }
    void OnDatosFamiliares();
    void OnResumenResultados();

    // Command states of the person views 2061-2065 (p = 1 to 5) and of 2060.
    bool HabilitaVistaPersona(int p) const;
    bool MarcaVistaPersona(int p) const;
    bool MarcaModeloD100() const { return m_tipo == 2; }

    const std::int32_t* sujetos() const { return m_sujetos; }
    int modalidad() const override { return m_vistaPersona; }
    const std::int32_t* sujetosDeclaracion() const override { return m_sujetos; }
    void PonVistaPersona(int vista) { m_vistaPersona = vista; }
    void PonAsistente(IAsistenteFamiliar* asistente) { m_asistente = asistente; }
    /// The library steps that the full calculation and the pages' section steps call: the real
    /// exports unless a test put recorders in their place.
    const FuncionesRenta& funciones() const { return *m_funciones; }
    void PonFunciones(const FuncionesRenta& funciones) { m_funciones = &funciones; }

    /// A bank account that the payment rules closed (a locked account holds no digits) is kept
    /// aside while the declaration is open, keyed by the block offset of its first part, so that
    /// it comes back when its side opens again with the account still empty.
    std::map<std::size_t, std::string>& cuentasApartadas() { return m_cuentasApartadas; }

    int m_copiaPapel = 0;
    int m_presentacionEnCurso = 0;

private:
    void cambiaVistaPersona(int vista);
    /// The family-data wizard of a declaration of kind 0, then its pages; false when cancelled.
    bool completaCreacion();

    BloqueDatos100 m_bloque;
    std::int32_t m_sujetos[5] = {};
    double m_resultadoM4[5] = {};
    IAsistenteFamiliar* m_asistente;
    const FuncionesRenta* m_funciones = &funcionesLiquidor();
    unsigned char m_tipoLeido = 2;
    std::map<std::size_t, std::string> m_cuentasApartadas;
};
