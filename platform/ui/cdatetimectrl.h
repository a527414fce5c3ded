#pragma once

#include <QDateEdit>

/// A date picker: a date edit with a drop-down calendar, starting at the clock's day.
class CDateTimeCtrl : public QDateEdit {
public:
    explicit CDateTimeCtrl(QWidget* padre = nullptr);

    QDate GetValue() const { return date(); }
    void SetValue(const QDate& dia) { setDate(dia); }
};
