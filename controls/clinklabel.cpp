/*
 * Shows a label as a link and, when the left button is released inside it, hands its target to the
 * desktop service. Colour and underline come from flags that the setters change and one style
 * routine applies again to palette and font. Opening yields a numeric code: above 32 the link
 * turns visited; otherwise it turns unvisited, beeps and shows an error text chosen by that code.
 */
#include <controls/clinklabel.h>

#include <platform/ui/constantes.h>
#include <platform/ui/crecursos.h>
#include <platform/ui/servicios.h>
#include <platform/ui/texto.h>

#include <QMouseEvent>

CLinkLabel::CLinkLabel(QWidget* padre) : QLabel(padre)
{
    setCursor(Qt::PointingHandCursor);
    aplicaEstilo();
}

void CLinkLabel::aplicaEstilo()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_visitado ? m_colorVisitado : m_colorEnlace);
    setPalette(p);
    QFont f = font();
    f.setUnderline(m_subrayado);
    setFont(f);
    update();
}

void CLinkLabel::ajustaATexto()
{
    if (!m_ajustarATexto)
        return;
    // Only an empty caption takes the target's text, so a later SetLink changes target and tooltip
    // but keeps the caption already there.
    if (text().isEmpty())
        setText(aQt(m_destino));
    const QFontMetrics fm(font());
    // The width follows the caption in both directions; the height grows to the font's but does
    // not shrink.
    resize(fm.horizontalAdvance(text()) + 2, std::max(height(), fm.height()));
}

void CLinkLabel::SetLink(const std::string& destino)
{
    m_destino = destino;
    setToolTip(aQt(destino));
    ajustaATexto();
}

void CLinkLabel::SetVisited(bool visitado)
{
    m_visitado = visitado;
    aplicaEstilo();
}

void CLinkLabel::SetUnderline(bool subrayado)
{
    m_subrayado = subrayado;
    aplicaEstilo();
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // A press dragged off the label and released outside opens nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        AbreEnlace();
}

int CLinkLabel::AbreDestino(const std::string& destino)
{
    if (!EsEnlacePermitido(destino))
        return 31;
    return servicios::escritorio().AbreEnlace(destino) ? 42 : 27;
}

bool CLinkLabel::AbreEnlace()
{
    // Without a target the caption itself is what gets opened.
    const std::string destino = m_destino.empty() ? deQt(text()) : m_destino;
    const int r = AbreDestino(destino);
    if (r > 32) {
        SetVisited(true);
        return true;
    }
    // A link visited earlier loses that colour when a new attempt fails.
    SetVisited(false);
    servicios::MessageBeep(MB_ICONEXCLAMATION);
    if (m_textosFijos)
        servicios::MessageBox(TextoErrorFijo(r), {}, MB_OK | MB_ICONEXCLAMATION);
    else
        MuestraError(r);
    return false;
}

std::string CLinkLabel::TextoError(int codigo)
{
    static const std::pair<int, int> tabla[] = {{0, 202},  {2, 205},  {3, 204},  {5, 102},  {8, 115},
                                                {11, 98},  {26, 120}, {27, 104}, {28, 108}, {29, 107},
                                                {30, 105}, {31, 112}, {32, 109}};
    std::string texto;
    for (auto [c, s] : tabla)
        if (c == codigo)
            texto = Recursos().LoadString(s);
    // Reached by a code outside the table, or by one whose string comes back empty. String 123
    // then takes the number: code 7 puts "7" in place of its "%d".
    if (texto.empty()) {
        texto = Recursos().LoadString(123);
        const auto p = texto.find("%d");
        if (p != std::string::npos)
            texto = texto.substr(0, p) + std::to_string(codigo) + texto.substr(p + 2);
    }
    return Recursos().LoadString(124) + texto;
}

void CLinkLabel::MuestraError(int codigo)
{
    servicios::MessageBox(TextoError(codigo), Recursos().LoadString(2090), MB_OK | MB_ICONEXCLAMATION);
}

std::string CLinkLabel::TextoErrorFijo(int codigo)
{
    static const std::pair<int, const char*> tabla[] = {
        {0, "No tiene suficiente memoria o recursos."},
        {2, "Archivo no encontrado."},
        {3, "Camino no encontrado."},
        {5, "El sistema oprativo no permite\nel acceso a este archivo."},
        {8, "No hay suficiente memoria para completar la operaci\u00f3n."},
        {11, "El archivo .EXE no es v\u00e1lido\n(No es Win32 .EXE o hay un error en la imagen del .EXE )."},
        {26, "Ha ocurrido un error al compartir ficheros. "},
        {27, "La asociaci\u00f3n de archivos es incompleta\no inv\u00e1lida."},
        {28, "No se puede completar la transacci\u00f3n DDE\npor exceso de tiempo."},
        {29, "La transacci\u00f3n DDE ha fallado."},
        {30,
         "La transacci\u00f3n DDE no se puede completar\ndebido a que otra transacci\u00f3n DDE\nse est\u00e1 "
         "procesando."},
        {31, "No hay ninguna aplicaci\u00f3n asociada\ncon la extensi\u00f3n del nombre de archivo proporcionado."},
        {32, "No se ha encontrado la DLL especificada."}};
    // Stays for codes the table lacks: 7 gives "Error desconocido (7)." below the heading.
    std::string texto = "Error desconocido (" + std::to_string(codigo) + ").";
    for (auto [c, t] : tabla)
        if (c == codigo)
            texto = t;
    return "Imposible abrir el enlace:\n\n" + texto;
}
