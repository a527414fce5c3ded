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
    if (text().isEmpty())
        setText(aQt(m_destino));
    const QFontMetrics fm(font());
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
    const std::string destino = m_destino.empty() ? deQt(text()) : m_destino;
    const int r = AbreDestino(destino);
    if (r > 32) {
        SetVisited(true);
        return true;
    }
    SetVisited(false);
    servicios::MessageBeep(MB_ICONEXCLAMATION);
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
            texto = CRecursos::LoadString(s);
    if (texto.empty()) {
        texto = CRecursos::LoadString(123);
        const auto p = texto.find("%d");
        if (p != std::string::npos)
            texto = texto.substr(0, p) + std::to_string(codigo) + texto.substr(p + 2);
    }
    return CRecursos::LoadString(124) + texto;
}

void CLinkLabel::MuestraError(int codigo)
{
    servicios::MessageBox(TextoError(codigo), CRecursos::LoadString(2090), MB_OK | MB_ICONEXCLAMATION);
}
