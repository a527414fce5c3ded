#pragma once

class QWidget;

/// One holder's amounts of a housing investment: the two with outside financing and the one without
/// exclude each other (a value other than zero on one side closes the other side); a row without
/// holder has all three closed. The cells are edits.
void HabilitaFinanciacion(QWidget* ajena1, QWidget* ajena2, QWidget* propia, bool conTitular);
