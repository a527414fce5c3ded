#pragma once

#include <views/filaacceso.h>

#include <QTreeWidget>

/// The sections tree: a double click on an item with a target page posts 1035 to the bar.
class CArbolApartados : public QTreeWidget {
public:
    explicit CArbolApartados(QWidget* padre);

    /// Removes every item and forgets the remembered parents.
    void Vacia();
    /// Appends the item of one structure row under the remembered parent of its level.
    QTreeWidgetItem* InsertaElemento(const FilaAcceso& fila);
    /// What a double click does on `item` (also used by tests).
    void Activa(QTreeWidgetItem* item);

    static int DatosDe(const QTreeWidgetItem* item);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QTreeWidgetItem* m_ultimo[7] = {};
};
