/*
 * Helpers for dialogs that let the user pick several lines from a list. CreaLista puts the list in
 * place and ties OK to its selection, Rellena loads the lines, and Seleccionadas reads the choice
 * back as row numbers.
 */
#include <shell/cdlglistatransferencia.h>

#include <controls/choverbutton.h>
#include <platform/base/cp1252.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/texto.h>

#include <QListWidget>

namespace listatransferencia {

QListWidget* CreaLista(CDialog& dialogo, int id)
{
    auto* lista = new QListWidget(&dialogo);
    lista->setSelectionMode(QAbstractItemView::MultiSelection);
    // Rows must stay in the order given to Rellena, because Seleccionadas returns positions and
    // not texts.
    lista->setSortingEnabled(false);
    dialogo.ReemplazaControl(id, lista);
    QObject::connect(lista, &QListWidget::itemSelectionChanged, &dialogo, [&dialogo, lista] {
        // OK is looked up at each change, so no pointer is kept to the button that PonIconos
        // subclasses.
        if (QWidget* ok = dialogo.GetDlgItem(1))
            ok->setEnabled(!lista->selectedItems().isEmpty());
    });
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &dialogo, [&dialogo] { dialogo.OnOK(); });
    return lista;
}

void Rellena(QListWidget* lista, const std::vector<std::string>& lineas1252)
{
    lista->clear();
    for (const auto& l : lineas1252)
        lista->addItem(aQt(cp1252::aUtf8(l)));
}

void PonIconos(CDialog& dialogo)
{
    auto* aceptar = dialogo.Subclasifica<CHoverButton>(1);
    aceptar->PonIconos(124, 0, 32, 32);
    aceptar->PonPlano(false);
    auto* cancelar = dialogo.Subclasifica<CHoverButton>(2);
    cancelar->PonIconos(128, 0, 32, 32);
    cancelar->PonPlano(false);
}

std::vector<int> Seleccionadas(const QListWidget* lista)
{
    std::vector<int> filas;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected())
            filas.push_back(i);
    return filas;
}

void SeleccionaTodas(CDialog& dialogo, QListWidget* lista)
{
    const bool todas = dialogo.IsDlgButtonChecked(605);
    if (lista) {
        if (todas)
            lista->selectAll();
        else
            lista->clearSelection();
    }
    // Changing the selection has already run the handler set in CreaLista; this comes after it and
    // has the last word.
    if (QWidget* ok = dialogo.GetDlgItem(1))
        ok->setEnabled(todas);
}

}  // namespace listatransferencia
