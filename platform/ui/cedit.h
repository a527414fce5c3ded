#pragma once

#include <QLineEdit>

class QMouseEvent;

/// The class library's edit control, which every edit of the program is (the plain dialog's boxes and,
/// through `CEditEx`, every data-entry edit). A double click selects a word as the dialog manager's edit
/// does: the run of characters between blanks under the pointer (a whole date, an amount with its
/// points, one word of a name), not Qt's word, which breaks at '/', '.' and ','; on blanks, the run of
/// blanks. Every other mouse and key behaviour is the line edit's.
class CEdit : public QLineEdit {
public:
    explicit CEdit(QWidget* padre = nullptr) : QLineEdit(padre) {}
    explicit CEdit(const QString& texto, QWidget* padre = nullptr) : QLineEdit(texto, padre) {}

    /// The word a double click at caret position `posicion` selects: from `*inicio` to `*fin`.
    virtual void PalabraEn(int posicion, int* inicio, int* fin) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};
