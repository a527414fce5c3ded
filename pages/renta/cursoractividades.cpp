#include <pages/renta/cursoractividades.h>

#include <calc/bloquedatos100.h>

#include <cstring>

namespace {

using Columna = CursorActividades::Columna;
namespace E = DatosApartadoE12;

constexpr int kFlag1 = -1;
constexpr int kFlag2 = -2;

// Column maps: column c of the cursor is byte columnas[c] of the row (or a choice flag).
constexpr Columna kLargaA003[] = {{0},  {1},  {8},   {16},  {24},  {32},  {40},  {48},  {56},  {64},  {72},  {80},
                                  {88}, {96}, {104}, {112}, {120}, {128}, {136}, {144}, {152}, {160}, {168}, {176}};
constexpr Columna kLargaA004[] = {{0},  {1},  {6},   {8},   {16},  {24},  {32},  {40},  {48},  {56},  {64},  {72}, {80},
                                  {88}, {96}, {104}, {112}, {120}, {128}, {136}, {144}, {152}, {160}, {168}, {176}};
constexpr Columna kLargaB[] = {{0},   {kFlag1}, {kFlag2}, {2},   {8},   {16},  {24},  {32},  {40},
                               {48},  {56},     {64},     {72},  {80},  {88},  {96},  {104}, {112},
                               {120}, {128},    {136},    {144}, {152}, {160}, {168}, {176}};
constexpr Columna kLargaC[] = {{0},  {1},  {4},  {5},   {8},   {16},  {24},  {32},  {40},  {48},  {56},  {64},  {72},
                               {80}, {88}, {96}, {104}, {112}, {120}, {128}, {136}, {144}, {152}, {160}, {168}, {176}};
constexpr Columna kCortaD003[] = {{0}, {1}, {16}, {24}, {32}, {40}, {48}};
constexpr Columna kCortaE003[] = {{0}, {1}, {16}, {kFlag1}, {kFlag2}, {32}, {40}, {48}};
constexpr Columna kCortaF003[] = {{0}, {1}, {16}, {24}, {29}, {32}, {40}, {48}};
constexpr Columna kCortaD004[] = {{1}, {24}, {0}, {16}, {32}, {40}, {48}};
constexpr Columna kCortaE004[] = {{1}, {kFlag1}, {kFlag2}, {0}, {16}, {32}, {40}, {48}};
constexpr Columna kCortaF004[] = {{1}, {24}, {29}, {0}, {16}, {32}, {40}, {48}};

// Doubles halved when a common row is listed for one spouse.
constexpr std::size_t kMitadesLargas[] = {16,  24,  32,  40,  48,  56,  64,  72,  80,  88, 96,
                                          104, 112, 120, 128, 136, 144, 152, 160, 168, 176};
constexpr std::size_t kMitadesCortas003[] = {16, 32, 40, 48};
constexpr std::size_t kMitadesCortas004[] = {32, 40, 48};

double leeDoble(const unsigned char* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void ponDoble(unsigned char* p, double v) { std::memcpy(p, &v, sizeof v); }

}  // namespace

std::unique_ptr<CursorFilas> CreaCursorActividades(int pagina, int seccion, unsigned char* registro,
                                                   const std::int32_t* sujetos)
{
    using D = CursorActividades::Definicion;
    const bool p4 = pagina == 4;
    const D definiciones[6] = {
        {E::TamanoActividad, p4 ? std::span<const Columna>(kLargaA004) : std::span<const Columna>(kLargaA003),
         kMitadesLargas, true, -1},
        {E::TamanoActividad, kLargaB, kMitadesLargas, true, 1},
        {E::TamanoActividad, kLargaC, kMitadesLargas, true, -1},
        {E::TamanoFilaCorta, p4 ? std::span<const Columna>(kCortaD004) : std::span<const Columna>(kCortaD003),
         p4 ? std::span<const std::size_t>(kMitadesCortas004) : std::span<const std::size_t>(kMitadesCortas003), false,
         -1},
        {E::TamanoFilaCorta, p4 ? std::span<const Columna>(kCortaE004) : std::span<const Columna>(kCortaE003),
         p4 ? std::span<const std::size_t>(kMitadesCortas004) : std::span<const std::size_t>(kMitadesCortas003), false,
         static_cast<int>(E::CortaMarca)},
        {E::TamanoFilaCorta, p4 ? std::span<const Columna>(kCortaF004) : std::span<const Columna>(kCortaF003),
         p4 ? std::span<const std::size_t>(kMitadesCortas004) : std::span<const std::size_t>(kMitadesCortas003), false,
         -1},
    };
    // First rows of the six sections inside the record.
    constexpr std::size_t kInicios[6] = {0, 368, 736, 1104, 1216, 1328};
    if (seccion < 0 || seccion > 5 || !registro)
        return nullptr;
    return std::make_unique<CursorActividades>(definiciones[seccion], registro + kInicios[seccion], sujetos);
}

CursorActividades::CursorActividades(const Definicion& definicion, unsigned char* seccion, const std::int32_t* sujetos)
    : m_def(definicion), m_seccion(seccion), m_sujetos(sujetos), m_listadas(kCapacidad * definicion.tamanoFila)
{
    listaTodas();
}

unsigned char* CursorActividades::listada(int k)
{
    return k >= 0 && k < kCapacidad ? m_listadas.data() + static_cast<std::size_t>(k) * m_def.tamanoFila : nullptr;
}

unsigned char* CursorActividades::filaSeccion(int j)
{
    return j >= 0 && j < kCapacidad ? m_seccion + static_cast<std::size_t>(j) * m_def.tamanoFila : nullptr;
}

unsigned char CursorActividades::SectionHolder(int fila)
{
    const unsigned char* f = filaSeccion(fila);
    return f ? f[0] : 0;
}

bool CursorActividades::hayOtrosTitulares() const { return m_sujetos && (m_sujetos[2] != 0 || m_sujetos[3] != 0); }

void CursorActividades::listaTodas()
{
    std::fill(m_listadas.begin(), m_listadas.end(), 0);
    m_primera = 0;
    for (int k = 0; k < kCapacidad; ++k)
        std::memcpy(listada(k), filaSeccion(k), m_def.tamanoFila);
    m_filasListadas = kCapacidad;
    recalculaElecciones();
}

void CursorActividades::copiaComunHalvada(int k, int j)
{
    unsigned char* destino = listada(k);
    const unsigned char* origen = filaSeccion(j);
    if (!destino || !origen || origen[0] == 0)
        return;
    std::memcpy(destino, origen, m_def.tamanoFila);
    for (std::size_t b : m_def.mitades)
        ponDoble(destino + b, leeDoble(destino + b) * 0.5);
    if (m_def.cuartoPrimerImporte)
        ponDoble(destino + 8, leeDoble(destino + 8) * 0.25);
}

void CursorActividades::recalculaElecciones()
{
    const unsigned char* f = listada(m_primera);
    const int elegido = f && m_def.byteEleccion >= 0 ? f[m_def.byteEleccion] : 0;
    m_eleccion[0] = elegido == 1 ? 1 : 0;
    m_eleccion[1] = elegido == 2 ? 1 : 0;
}

int CursorActividades::SetPersonFilter(int vista)
{
    m_filtro = vista;
    const bool sinOtros = !m_sujetos || (m_sujetos[2] == 0 && m_sujetos[3] == 0 && m_sujetos[4] == 0);
    if (vista == 1 || (vista == 2 && sinOtros)) {
        listaTodas();
        return 1;
    }
    std::fill(m_listadas.begin(), m_listadas.end(), 0);
    m_primera = 0;
    m_filasListadas = 0;
    int siguiente = 0;
    for (int j = 0; j < kCapacidad; ++j) {
        const unsigned char h = SectionHolder(j);
        if (h == vista) {
            std::memcpy(listada(siguiente), filaSeccion(j), m_def.tamanoFila);
        } else if (h == 1 && vista != 4 && vista != 5) {
            copiaComunHalvada(siguiente, j);
        } else {
            continue;
        }
        ++siguiente;
        ++m_filasListadas;
    }
    for (int k = 0; k < kCapacidad; ++k)
        if (listada(k)[0] != 0)
            listada(k)[0] = 2;
    recalculaElecciones();
    return 1;
}

void* CursorActividades::ColumnAddress(int fila, int columna)
{
    unsigned char* f = listada(m_primera + fila);
    if (!f || columna < 0 || columna >= static_cast<int>(m_def.columnas.size()))
        return nullptr;
    const int b = m_def.columnas[static_cast<std::size_t>(columna)].byte;
    if (b == kFlag1)
        return &m_eleccion[0];
    if (b == kFlag2)
        return &m_eleccion[1];
    return f + b;
}

void CursorActividades::guarda(int k)
{
    if (unsigned char* destino = filaSeccion(k); destino && listada(k))
        std::memcpy(destino, listada(k), m_def.tamanoFila);
}

void CursorActividades::borra(int a)
{
    std::memset(listada(a), 0, m_def.tamanoFila);
    guarda(a);
    for (int k = a; k + 1 < kCapacidad; ++k) {
        std::memcpy(listada(k), listada(k + 1), m_def.tamanoFila);
        guarda(k);
    }
    std::memset(listada(kCapacidad - 1), 0, m_def.tamanoFila);
    guarda(kCapacidad - 1);
    recalculaElecciones();
}

int CursorActividades::RowCommand(int fila, int orden, int)
{
    const int a = m_primera + fila;
    unsigned char* f = listada(a);
    if (!f)
        return 0;
    switch (orden) {
        case 501:
            guarda(a);
            break;
        case 500:
            if (f[0] == 0) {
                borra(a);
            } else {
                const unsigned char titular = f[0];
                std::memset(f, 0, m_def.tamanoFila);
                f[0] = titular;
                recalculaElecciones();
            }
            break;
        case 502:
            std::memcpy(f, filaSeccion(a), m_def.tamanoFila);
            recalculaElecciones();
            break;
        default:
            break;
    }
    return 0;
}

int CursorActividades::Scroll(int direccion)
{
    if (direccion == 0 && m_primera < kCapacidad - kVisibles)
        ++m_primera;
    else if (direccion == 1 && m_primera > 0)
        --m_primera;
    recalculaElecciones();
    return 0;
}

int CursorActividades::CanScroll(int direccion)
{
    if (direccion == 1)
        return m_primera != 0 ? 1 : 0;
    for (int i = 0; i < kVisibles; ++i) {
        const unsigned char* f = listada(m_primera + i);
        if (!f || f[0] == 0)
            return 0;
    }
    const int n = m_filtro != 1 && hayOtrosTitulares() ? m_filasListadas : kCapacidad;
    return m_primera == n - kVisibles ? 0 : 1;
}

int CursorActividades::PageForward()
{
    m_primera += kVisibles;
    recalculaElecciones();
    return 0;
}
