#pragma once

#include <QFrame>

#include <string>

class QLabel;

/// The small bordered pop-up under a product class field that shows the class's description,
/// centred (219 x 36 dialog units). It lives as long as the edit that shows it.
class CDlgDescripcionProducto : public QFrame {
public:
    explicit CDlgDescripcionProducto(QWidget* padre);

    void PonTexto(const std::string& texto);
    std::string Texto() const;

private:
    QLabel* m_texto;  ///< static 453
};
