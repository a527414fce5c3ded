/*
 * Gives the portfolio tests a private place to work and a document ready for use. DocFixture
 * copies the built databases and code lists into a CCarpetaTemporal, points the configuration
 * there and opens a CDoc whose user interface calls end in CServiciosGrabados. A test then
 * normally calls Titular, stores rows with Operacion, acts on m_doc and reads the outcome with
 * EstadoDe or from the recorded lists. The built files are found through environment variables,
 * with the current folder as fallback.
 */
#pragma once

#include <portfolio/cdoc.h>
#include <portfolio/cservicioscartera.h>

#include <platform/base/cp1252.h>
#include <platform/db/basedatos.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pradel::prueba {

// Records what the document asks of the user interface.
class CServiciosGrabados : public CServiciosCartera {
public:
    int Muestra(const std::string& clave, int icono, const std::string&) override
    {
        // Key and icon are added together, so the same index in claves and iconos belongs to one
        // call; the third argument is not kept.
        claves.push_back(clave);
        iconos.push_back(icono);
        return 1;
    }
    void InformaErrorDao(const std::exception& error) override { erroresDao.push_back(error.what()); }
    void MensajeSimple(const std::string& texto, int) override { mensajes.push_back(texto); }

    std::vector<std::string> claves;
    std::vector<int> iconos;
    std::vector<std::string> erroresDao;
    std::vector<std::string> mensajes;
};

// A private folder removed at the end.
class CCarpetaTemporal {
public:
    CCarpetaTemporal()
    {
        // mkdtemp needs the six X at the end and overwrites them with the name it creates, hence
        // the writable data().
        std::string plantilla = (std::filesystem::temp_directory_path() / "pradel-XXXXXX").string();
        char* r = ::mkdtemp(plantilla.data());
        // Checked before the assignment, since building a std::string from a null pointer is
        // undefined.
        if (!r)
            throw std::runtime_error("mkdtemp");
        m_ruta = r;
    }
    ~CCarpetaTemporal()
    {
        // The error_code form reports failure without throwing, which would end the program inside
        // a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_ruta, ec);
    }
    // Ends in a slash so that callers can append a file name directly.
    std::string Ruta() const { return m_ruta + "/"; }

private:
    std::string m_ruta;
};

inline std::string RutaVpradelConstruida()
{
    const char* b = std::getenv("NV_BINARY_DIR");
    return std::string(b ? b : ".") + "/data/pradel/";
}

inline std::string RutaFuentes()
{
    const char* s = std::getenv("NV_SOURCE_DIR");
    return std::string(s ? s : ".") + "/";
}

// A document over fresh databases: the empty CARTERAS.MDB, VPRADEL.MDB and the code lists the build
// made are copied.
class DocFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests write to these copies, so the built databases stay unchanged for the next test.
        std::filesystem::copy_file(RutaVpradelConstruida() + "VPRADEL.MDB", m_carpeta.Ruta() + "VPRADEL.MDB");
        std::filesystem::copy_file(RutaVpradelConstruida() + "CARTERAS.MDB", m_carpeta.Ruta() + "CARTERAS.MDB");
        for (const auto& e : std::filesystem::directory_iterator(RutaVpradelConstruida()))
            if (e.path().extension() == ".TAB")
                std::filesystem::copy_file(e.path(), m_carpeta.Ruta() + e.path().filename().string());
        m_config.dirBDRed = m_carpeta.Ruta();
        m_config.dirBDLocal = m_carpeta.Ruta();
        m_config.dirBase = m_carpeta.Ruta();
        m_config.nombreEquipo = "EQUIPO1";
        m_doc = std::make_unique<CDoc>(m_config, m_servicios);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // document that did not open.
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_doc->CargaTitulares(true);
    }

    // Adds a holder and makes it current.
    void Titular(const std::string& nombre = "ANA")
    {
        CCartera c;
        c.Nombre = nombre;
        m_doc->GuardaTitular(c, true);
        // The list is loaded again after saving, before the new holder is selected by name.
        m_doc->CargaTitulares(true);
        m_doc->SeleccionaTitular(nombre, true);
    }

    // Stores an operation directly; fecha is DD/MM/YYYY. Returns its LOCALIZADOR.
    int64_t Operacion(const std::string& fecha, const std::string& codigo, double titulos, double importe,
                      const std::string& descripcion = "TELEFONICA")
    {
        db::Sentencia s(*m_doc->BaseCarteras(),
                        "INSERT INTO \"Operaciones\" (\"IdTitular\", \"Descripcion\", \"Operacion\", "
                        "\"Fecha\", \"ntitulos1\", \"importe\") VALUES (?, ?, ?, ?, ?, ?)");
        // The row belongs to the current holder, so Titular is called first.
        s.liga(1, std::int64_t{m_doc->DameIdTitularActual()});
        CRecordset::LigaTexto(s, 2, descripcion);
        CRecordset::LigaTexto(s, 3, codigo);
        // Cuts by fixed position: 07/03/2001 gives year 2001 from 6, month 3 from 3 and day 7 from
        // 0, so both day and month need two digits.
        CFecha f{std::atoi(fecha.substr(6, 4).c_str()), std::atoi(fecha.substr(3, 2).c_str()),
                 std::atoi(fecha.substr(0, 2).c_str())};
        CRecordset::Liga(s, 4, CVariante::Fecha(f), TipoColumna::Fecha);
        // The fraction is dropped: 10.9 titles are stored as 10.
        s.liga(5, static_cast<int64_t>(titulos));
        s.liga(6, importe);
        s.ejecuta();
        return m_doc->BaseCarteras()->ultimaFila();
    }

    struct Estado {
        double ntitulos2;
        double valor;
        bool correcta;
    };
    Estado EstadoDe(int64_t localizador)
    {
        db::Sentencia s(*m_doc->BaseCarteras(),
                        "SELECT \"ntitulos2\", \"valor\", \"correcta\" FROM \"Operaciones\" WHERE \"LOCALIZADOR\" = ?");
        s.liga(1, localizador);
        // Moves to the row before its columns are read. EXPECT is used because ASSERT cannot
        // appear in a function that returns a value.
        EXPECT_TRUE(s.paso());
        return {CRecordset::Lee(s, 0, TipoColumna::Real).Real(), CRecordset::Lee(s, 1, TipoColumna::Real).Real(),
                CRecordset::Lee(s, 2, TipoColumna::Booleano).ComoBooleano()};
    }

    // Members are destroyed in reverse order: the document goes first, then the services and
    // configuration it was built with, and the folder last.
    CCarpetaTemporal m_carpeta;
    CConfiguracion m_config;
    CServiciosGrabados m_servicios;
    std::unique_ptr<CDoc> m_doc;
};

}  // namespace pradel::prueba
