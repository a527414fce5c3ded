#pragma once

#include <QDate>
#include <QWidget>

#include <string>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace pradel {

// The date picker of the find-operation dialog: the day typed as in the grid's date column
// ("20/11/2000", "20112000", "5/3/2000"; day and month take two digits, the year four), or
// picked on a calendar that its button, F4 or Alt+Down opens. It starts at the clock's day.
class CDTPicker : public QWidget {
public:
    explicit CDTPicker(QWidget* padre = nullptr);

    // The day shown; invalid while the text is no date.
    QDate GetValue() const;
    void SetValue(const QDate& dia);
    // The text completed as the grid keeps a date (DD/MM/YYYY), whether a date or not.
    std::string Texto() const;

    void AbreCalendario();
    QLineEdit* linea() const { return m_linea; }
    QCalendarWidget* calendario() const { return m_calendario; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QLineEdit* m_linea;
    QToolButton* m_boton;
    QCalendarWidget* m_calendario;
};

}  // namespace pradel
