/*
 * Runs a paged list with row buttons and two information buttons. The constructor ties their
 * commands to handlers, CreaControlesPagina later builds the buttons, and ColocaBotones puts them
 * where the current scroll leaves their cells. A row button that moves its list, like a data
 * refresh, ends in habilita, so the enabled state follows the rows in view.
 */
#include <pages/renta/paginamodulos.h>

#include <pages/botoncelda.h>
#include <pages/iconospagina.h>
#include <pages/listarenta.h>

#include <controls/choverbutton.h>
#include <views/controldescriptor.h>

#include <QString>

namespace {

constexpr int kBotonInfo0 = 1002;
constexpr int kBotonInfo1 = 1003;

}  // namespace

PaginaModulos::PaginaModulos(int numero, std::string nombre, std::unique_ptr<ListaRenta> lista,
                             std::span<const BotonesFilas::Par> pares)
    : CPaginaRenta(numero, std::move(nombre), std::move(lista)), m_botones(*this), m_pares(pares)
{
    // Both ids of a pair reach the virtual OnBotonFila at the press, so a derived page can
    // override it. m_pares is a view: the array behind it must outlive the page.
    for (const BotonesFilas::Par& p : m_pares)
        for (int id : {p.idSiguiente, p.idAnterior})
            ManejaComando(id, [this, id] { OnBotonFila(id); });
    ManejaComando(kBotonInfo0, [this] { OnInformacion(0); });
    ManejaComando(kBotonInfo1, [this] { OnInformacion(1); });
}

PaginaModulos::~PaginaModulos() = default;

void PaginaModulos::OnBotonFila(int id)
{
    if (m_botones.Ejecuta(id))
        habilita();
}

void PaginaModulos::habilita() { m_botones.Habilita(); }

void PaginaModulos::ActualizaDatos()
{
    CRentaVista::ActualizaDatos();
    RepintaValores();
    habilita();
}

int PaginaModulos::CreaControlesPagina()
{
    if (!CKodalView::CreaControlesPagina())
        return 0;
    if (!m_botones.Crea(m_pares, false))
        return 0;
    const QString ayuda = QStringLiteral("Información Adicional");
    for (int r = 0; r < 2; ++r) {
        m_info[static_cast<std::size_t>(r)] =
            CreaBotonCelda(*this, r == 0 ? kBotonInfo0 : kBotonInfo1, IDI_INFORMACION, ayuda);
    }
    ColocaBotones();
    habilita();
    return 1;
}

void PaginaModulos::ColocaBotones()
{
    m_botones.Coloca();
    const QPoint scroll = posicionScroll();
    for (int r = 0; r < 2; ++r) {
        CHoverButton* b = m_info[static_cast<std::size_t>(r)];
        const ControlDescriptor* d = Campo(CampoInformacion(r));
        // m_info starts as null pointers, so a placement before the buttons exist passes over
        // them.
        if (!b || !d)
            continue;
        ColocaBotonCelda(b, d, scroll);
        b->raise();
    }
}
