// Test doubles of the windows a declaration document talks to, and a DatRed.mdb per test.
#pragma once

#include "basetemporal.h"

#include <core/cbasedatos.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/cmensajedlg.h>
#include <core/ctabla.h>
#include <core/interfacesdocumento.h>

#include <platform/base/campos.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A page view that records what the document asks of it.
class VistaPrueba : public IVistaPagina {
public:
    explicit VistaPrueba(std::string clase, int numero = 0) : m_clase(std::move(clase)), m_numero(numero) {}
    std::string NombreClase() const override { return m_clase; }
    int CampoPendiente() override { return pendiente; }
    void IrACampo(int campo) override { irA.push_back(campo); }
    void ActivaCampo(int campo) override { activados.push_back(campo); }
    int DameNumeroPagina() override { return m_numero; }
    void MuestraValores() override { ++valoresMostrados; }
    int ConfirmaEditor() override
    {
        if (!editorModificado)
            return -1;
        editorModificado = false;
        return aceptaEditor;
    }

    int pendiente = 0;
    bool editorModificado = false;
    int aceptaEditor = 1;
    std::vector<int> irA;
    std::vector<int> activados;
    int valoresMostrados = 0;

private:
    std::string m_clase;
    int m_numero;
};

/// The windows side: shows pages as VistaPrueba objects and records everything else.
class EntornoPrueba : public IEntornoDocumento {
public:
    IVistaPagina* VistaActiva() override { return activa; }
    IVistaPagina* MuestraVistaPagina(const std::string& clase) override
    {
        if (alMostrar)
            alMostrar(clase);
        mostradas.push_back(clase);
        if (fallaMarco)
            return nullptr;
        for (auto& v : vistas)
            if (v->NombreClase() == clase)
                return activa = v.get();
        vistas.push_back(std::make_unique<VistaPrueba>(clase));
        return activa = vistas.back().get();
    }
    void ActualizaVistas(long hint) override { hints.push_back(hint); }
    void CierraVentanas() override
    {
        ++cierres;
        activa = nullptr;
    }
    int PreguntaGuardar(const std::string& clave) override
    {
        preguntas.push_back(clave);
        return respuestaGuardar;
    }
    void AvisoCadena(int id) override { avisos.push_back(id); }
    void PonTextoPanel(int panel, const std::string& texto) override
    {
        if (panel >= 1 && panel <= 2)
            paneles[panel] = texto;
    }

    IVistaPagina* activa = nullptr;
    std::vector<std::unique_ptr<VistaPrueba>> vistas;
    std::vector<std::string> mostradas;
    std::function<void(const std::string&)> alMostrar;
    bool fallaMarco = false;
    std::vector<long> hints;
    int cierres = 0;
    int respuestaGuardar = RESPUESTA_CANCELAR;
    std::vector<std::string> preguntas;
    std::vector<int> avisos;
    std::string paneles[3];
};

/// What one DatosDec row holds, read through a connection of its own.
struct FilaDatosDec {
    bool existe = false;
    int tipodec = -1;
    std::string clave;
    std::string idioma;
    std::vector<unsigned char> datos;
};

inline FilaDatosDec leeFila(const std::string& ruta, const std::string& clave)
{
    FilaDatosDec f;
    CBaseDatos bd;
    if (!bd.Abre(ruta, 1, 3, "", ""))
        return f;
    CTabla t(&bd);
    t.Abre(0, "CLAVE", "DatosDec");
    if (!t.Busca(campos::ajusta(clave, 50), 0, "CLAVE"))
        return f;
    f.existe = true;
    std::int32_t tipo = 0;
    t.LeeCampo("tipodec", &tipo, FORMATO_ENTERO, sizeof tipo);
    f.tipodec = tipo;
    char texto[64] = {};
    t.LeeCampo("clave", texto, FORMATO_TEXTO, 60);
    f.clave = texto;
    char idioma[4] = {};
    t.LeeCampo("idioma", idioma, FORMATO_TEXTO, 2);
    f.idioma = idioma;
    const int n = t.DameLongitudCampo("datos");
    f.datos.assign(static_cast<std::size_t>(n > 0 ? n : 0), 0);
    if (n > 0)
        t.LeeCampo("datos", f.datos.data(), FORMATO_BINARIO, n);
    return f;
}

/// A row as older files hold a new one (kind 0 income tax, 1 wealth tax, no block), or with data.
inline void creaFila(const std::string& ruta, const std::string& clave, int tipo,
                     const std::vector<unsigned char>& datos = {})
{
    CBaseDatos bd;
    ASSERT_EQ(bd.Abre(ruta, 1, 3, "", ""), 1);
    CTabla t(&bd, "DatosDec");
    ASSERT_EQ(t.Nuevo(), 1);
    const std::string c = campos::ajusta(clave, 50);
    const std::int16_t k = static_cast<std::int16_t>(tipo);
    t.GrabaCampo("clave", c.c_str(), FORMATO_TEXTO, 50);
    t.GrabaCampo("tipodec", &k, FORMATO_ENTERO, sizeof k);
    if (!datos.empty())
        t.GrabaCampo("datos", datos.data(), FORMATO_BINARIO, static_cast<double>(datos.size()));
    ASSERT_EQ(t.Actualiza(), 1);
}

/// A row as the declarations index adds it now: whole, in one commit (`eleccion` 0 income tax,
/// 1 wealth tax).
inline void altaFila(const std::string& ruta, const std::string& clave, int eleccion)
{
    CBaseDatos bd;
    ASSERT_EQ(bd.Abre(ruta, 1, 3, "", ""), 1);
    CTabla t(&bd, "DatosDec");
    ASSERT_EQ(CKodalDoc::GrabaFilaNueva(t, campos::ajusta(clave, 50), eleccion, 'e'), 1);
}

/// Overwrites the datos value of a row.
inline void ponDatos(const std::string& ruta, const std::string& clave, const std::vector<unsigned char>& datos)
{
    CBaseDatos bd;
    ASSERT_EQ(bd.Abre(ruta, 1, 3, "", ""), 1);
    CTabla t(&bd);
    t.Abre(0, "CLAVE", "DatosDec");
    ASSERT_EQ(t.Busca(campos::ajusta(clave, 50), 0, "CLAVE"), 1);
    ASSERT_EQ(t.Edita(), 1);
    t.GrabaCampo("datos", datos.data(), FORMATO_BINARIO, static_cast<double>(datos.size()));
    ASSERT_EQ(t.Actualiza(), 1);
}

/// 1 when another connection can take the row's edit lock at once (a connection without messages
/// gives up a held row without asking).
inline int filaLibre(const std::string& ruta, const std::string& clave)
{
    CBaseDatos bd;
    if (!bd.Abre(ruta, 1, 3, "", ""))
        return -1;
    CTabla t(&bd);
    t.Abre(0, "CLAVE", "DatosDec");
    if (!t.Busca(campos::ajusta(clave, 50), 0, "CLAVE"))
        return -1;
    const int r = t.Edita();
    t.CancelaEdicion();
    return r;
}

/// A context of its own with a fresh DatRed.mdb as its network database, for the test's duration.
class DocumentoConBase : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(contexto.baseDatosRed().Abre(base.red(), 1, 3, "", ""), 1); }

    BaseTemporal base;
    CContexto contexto;
};
