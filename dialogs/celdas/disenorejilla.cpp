#include <dialogs/celdas/disenorejilla.h>

#include <platform/ui/cdialog.h>
#include <platform/ui/texto.h>

#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <map>

namespace {

constexpr int kMargen = 7;
constexpr int kSeparacion = 4;
constexpr int kAltoEdicion = 12;
constexpr int kAnchoMaximoEtiqueta = 190;
constexpr int kAnchoBoton = 60;
constexpr int kAltoBoton = 30;

/// Measures texts in dialog units on the font the dialog will have.
class Medidor {
public:
    Medidor()
        : m_fuente(FuenteDialogo("MS Sans Serif", 8)),
          m_fm(m_fuente),
          m_baseX((m_fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 +
                   1) /
                  2),
          m_baseY(m_fm.height())
    {}

    /// Width and height of `texto` wrapped at `ancho` dialog units (0: one line per line break).
    std::pair<int, int> mide(const std::string& texto, int ancho = 0) const
    {
        if (texto.empty())
            return {0, 0};
        const int px = ancho > 0 ? ancho * m_baseX / 4 : 100000;
        const QRect r = m_fm.boundingRect(QRect(0, 0, px, 100000), Qt::TextWordWrap | Qt::AlignLeft, aQt(texto));
        // One pixel of slack each way, rounded up to whole units.
        return {((r.width() + 2) * 4 + m_baseX - 1) / m_baseX, ((r.height() + 2) * 8 + m_baseY - 1) / m_baseY};
    }

    /// Width of the widest word of `texto` (no line can be narrower).
    int palabraMasLarga(const std::string& texto) const
    {
        int ancho = 0;
        for (const QString& p : aQt(texto).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            ancho = std::max(ancho, ((m_fm.horizontalAdvance(p) + 2) * 4 + m_baseX - 1) / m_baseX);
        return ancho;
    }

    /// The narrowest width from `ancho` up at which the leader dots `texto` ends with stay on the
    /// line of the words they lead from (at most its width on one line).
    int conPuntosEnSuLinea(const std::string& texto, int ancho) const
    {
        QString t = aQt(texto).trimmed();
        if (!t.endsWith(QStringLiteral("...")))
            return ancho;
        t.replace(QLatin1Char('\n'), QChar::LineSeparator);
        const int entero = mide(texto).first;
        while (ancho < entero && puntosSolos(t, ancho * m_baseX / 4))
            ++ancho;
        return ancho;
    }

    /// Width of the title bar that shows `titulo` whole: the caption in the title bar's font, in
    /// bold as window frames draw it, beside the window's icon and its close button.
    int anchoTitulo(const std::string& titulo) const
    {
        if (titulo.empty())
            return 0;
        QFont fuente = QApplication::font("QMdiSubWindowTitleBar");
        fuente.setBold(true);
        const int botones = 3 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int px = QFontMetrics(fuente).horizontalAdvance(aQt(titulo)) + botones;
        return (px * 4 + m_baseX - 1) / m_baseX;
    }

private:
    /// Whether `texto`, wrapped at its words at `px` pixels, has its last line made of dots alone.
    bool puntosSolos(const QString& texto, int px) const
    {
        const QString ultima = UltimaLineaEnvuelta(texto, m_fuente, px);
        return !ultima.isEmpty() && ultima.trimmed().count(QLatin1Char('.')) == ultima.trimmed().size();
    }

    QFont m_fuente;
    QFontMetrics m_fm;
    int m_baseX;
    int m_baseY;
};

}  // namespace

int AnchoImporte(int digitos, int decimales)
{
    const int caracteres = digitos + (digitos - 1) / 3 + (decimales > 0 ? decimales + 1 : 0) + 1;
    return 8 + caracteres * 5;
}

std::vector<std::vector<int>> PorFilas(const std::vector<std::vector<int>>& columnas)
{
    std::size_t filas = 0;
    for (const auto& c : columnas)
        filas = std::max(filas, c.size());
    std::vector<std::vector<int>> r(filas, std::vector<int>(columnas.size(), 0));
    for (std::size_t c = 0; c < columnas.size(); ++c)
        for (std::size_t f = 0; f < columnas[c].size(); ++f)
            r[f][c] = columnas[c][f];
    return r;
}

namespace {

PlantillaDialogo disena(const DisenoRejilla& d)
{
    using T = TipoControl;
    const Medidor m;
    const std::size_t columnas = d.anchos.size();

    // Widths: the label column, then each column as wide as its edits and its heading.
    int anchoEtiqueta = 0;
    for (const TextoDiseno& e : d.etiquetas)
        anchoEtiqueta = std::max(
            {anchoEtiqueta, std::min(m.mide(e.texto).first, kAnchoMaximoEtiqueta), m.palabraMasLarga(e.texto)});
    // Wider for one label may leave another's dots alone: until every label keeps them.
    for (int antes = -1; antes != anchoEtiqueta;) {
        antes = anchoEtiqueta;
        for (const TextoDiseno& e : d.etiquetas)
            anchoEtiqueta = m.conPuntosEnSuLinea(e.texto, anchoEtiqueta);
    }
    std::vector<int> ancho(columnas, 0);
    int altoEncabezado = 0;
    if (!d.encabezadoEtiquetas.texto.empty()) {
        anchoEtiqueta = std::max(anchoEtiqueta, m.mide(d.encabezadoEtiquetas.texto).first);
        altoEncabezado = m.mide(d.encabezadoEtiquetas.texto).second;
    }
    for (std::size_t c = 0; c < columnas; ++c) {
        ancho[c] = d.anchos[c];
        if (c < d.encabezados.size()) {
            const auto [w, h] = m.mide(d.encabezados[c].texto);
            ancho[c] = std::max({ancho[c], std::min(w, 90), m.palabraMasLarga(d.encabezados[c].texto)});
            altoEncabezado = std::max(altoEncabezado, m.mide(d.encabezados[c].texto, ancho[c]).second);
        }
    }
    std::vector<int> x(columnas, 0);
    int xi = kMargen + (anchoEtiqueta ? anchoEtiqueta + kSeparacion : 0);
    for (std::size_t c = 0; c < columnas; ++c) {
        x[c] = xi;
        xi += ancho[c] + kSeparacion;
    }
    const int anchoRejilla = xi - kSeparacion + kMargen;
    const int botones = d.ayuda ? 3 : 2;
    const int anchoBotones = botones * kAnchoBoton + (botones - 1) * 10 + 2 * kMargen;
    int anchoDialogo = std::max({anchoRejilla, anchoBotones, 220, m.anchoTitulo(d.titulo)});
    const int util = anchoDialogo - 2 * kMargen;

    PlantillaDialogo p;
    p.id = d.numero;
    p.titulo = d.titulo;
    int y = kMargen;
    if (!d.explicacion.empty()) {
        const int h = m.mide(d.explicacion, util).second;
        p.controles.push_back({T::Estatico, d.idExplicacion, d.explicacion, kMargen, y, util, h});
        y += h + kSeparacion + 2;
    }
    // Groups over the headings.
    int altoGrupos = 0;
    for (const GrupoColumnas& g : d.grupos) {
        const int w = x[static_cast<std::size_t>(g.hasta)] + ancho[static_cast<std::size_t>(g.hasta)] -
                      x[static_cast<std::size_t>(g.desde)];
        altoGrupos = std::max(altoGrupos, m.mide(g.texto, w).second);
    }
    for (const GrupoColumnas& g : d.grupos) {
        const int w = x[static_cast<std::size_t>(g.hasta)] + ancho[static_cast<std::size_t>(g.hasta)] -
                      x[static_cast<std::size_t>(g.desde)];
        p.controles.push_back({T::Estatico, -1, g.texto, x[static_cast<std::size_t>(g.desde)], y, w, altoGrupos});
    }
    if (altoGrupos)
        y += altoGrupos + 2;
    if (!d.encabezadoEtiquetas.texto.empty())
        p.controles.push_back({T::Estatico, d.encabezadoEtiquetas.id, d.encabezadoEtiquetas.texto, kMargen, y,
                               anchoEtiqueta, altoEncabezado});
    for (std::size_t c = 0; c < columnas && c < d.encabezados.size(); ++c)
        if (!d.encabezados[c].texto.empty() || d.encabezados[c].id != -1)
            p.controles.push_back(
                {T::Estatico, d.encabezados[c].id, d.encabezados[c].texto, x[c], y, ancho[c], altoEncabezado});
    if (altoEncabezado)
        y += altoEncabezado + 2;

    // Rows: the label, then the edits of the row in column order.
    for (std::size_t f = 0; f < d.ids.size(); ++f) {
        int alto = kAltoEdicion;
        const bool hayEtiqueta = f < d.etiquetas.size() && !d.etiquetas[f].texto.empty();
        bool hayCeldas = false;
        for (int id : d.ids[f])
            hayCeldas = hayCeldas || id != 0;
        int altoEtiqueta = 0;
        if (hayEtiqueta) {
            const int w = hayCeldas ? anchoEtiqueta : anchoRejilla - 2 * kMargen;
            altoEtiqueta = m.mide(d.etiquetas[f].texto, w).second;
            p.controles.push_back({T::Estatico, d.etiquetas[f].id, d.etiquetas[f].texto, kMargen,
                                   y + (hayCeldas ? 2 : 0), w, altoEtiqueta});
            alto = hayCeldas ? std::max(alto, altoEtiqueta + 2) : altoEtiqueta;
        }
        const int yEdicion = y + std::max(0, alto - kAltoEdicion);
        for (std::size_t c = 0; c < columnas && c < d.ids[f].size(); ++c)
            if (d.ids[f][c] != 0)
                p.controles.push_back({T::Edicion, d.ids[f][c], "", x[c], yEdicion, d.anchos[c], kAltoEdicion});
        y += alto + 3;
    }
    y += 2;
    for (const TextoDiseno& n : d.notas) {
        const int h = m.mide(n.texto, util).second;
        p.controles.push_back({T::Estatico, n.id, n.texto, kMargen, y, util, h});
        y += h + kSeparacion;
    }
    if (d.pista) {
        const int h = 3 * m.mide("Ag").second;
        p.controles.push_back({T::Estatico, d.pista, "", kMargen, y, util, h});
        y += h + kSeparacion;
    }
    y += 2;
    int xb = (anchoDialogo - (botones * kAnchoBoton + (botones - 1) * 10)) / 2;
    p.controles.push_back({T::BotonDefecto, 1, "&Aceptar", xb, y, kAnchoBoton, kAltoBoton});
    xb += kAnchoBoton + 10;
    p.controles.push_back({T::Boton, 2, "&Cancelar", xb, y, kAnchoBoton, kAltoBoton});
    if (d.ayuda)
        p.controles.push_back({T::Boton, 372, "Ay&uda", xb + kAnchoBoton + 10, y, kAnchoBoton, kAltoBoton});
    p.cx = anchoDialogo;
    p.cy = y + kAltoBoton + kMargen;
    return p;
}

}  // namespace

PlantillaDialogo DisenaRejilla(const DisenoRejilla& d)
{
    // Laid out on the program's own texts first, then again on those of the interface language,
    // so that each text is measured in the language it shows in.
    const PlantillaDialogo propia = disena(d);
    const PlantillaDialogo traducida = TraducePlantilla(propia);
    std::map<std::string, std::string> textos;
    for (std::size_t i = 0; i < propia.controles.size(); ++i)
        textos.emplace(propia.controles[i].texto, traducida.controles[i].texto);
    const auto traduce = [&textos](std::string& t) {
        if (auto i = textos.find(t); i != textos.end())
            t = i->second;
    };
    DisenoRejilla e = d;
    traduce(e.explicacion);
    for (GrupoColumnas& g : e.grupos)
        traduce(g.texto);
    for (std::vector<TextoDiseno>* lista : {&e.encabezados, &e.etiquetas, &e.notas})
        for (TextoDiseno& t : *lista)
            traduce(t.texto);
    traduce(e.encabezadoEtiquetas.texto);
    e.titulo = traducida.titulo;
    PlantillaDialogo p = disena(e);
    p.titulo = d.titulo;
    // The own texts stay in the template: the dialog looks their translations up by key.
    for (std::size_t i = 0; i < p.controles.size() && i < propia.controles.size(); ++i)
        p.controles[i].texto = propia.controles[i].texto;
    return p;
}
