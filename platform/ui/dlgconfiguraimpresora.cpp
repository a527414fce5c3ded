/*
 * Builds the dialog that chooses a destination, its paper and its orientation. Rows of the combo
 * box and entries of m_destinos share their index, with the PDF file at 0, so neither may be
 * reordered alone. Choosing a row loads its settings into the controls, and Elegida lays the
 * controls' values over a copy of that entry. Changes are not written back to m_destinos: leaving
 * a destination and returning to it drops them.
 */
#include <platform/ui/dlgconfiguraimpresora.h>

#include <platform/ui/texto.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

DlgConfiguraImpresora::DlgConfiguraImpresora(const Textos& textos, std::vector<DescripcionImpresora> impresoras,
                                             const DescripcionImpresora& inicial, QWidget* padre)
    : QDialog(padre)
{
    const auto texto = [&textos](const char* clave, const char* defecto) { return aQt(textos(clave, defecto)); };
    const std::string ayuda = textos("prompt:57606", "\nConfigurar impresora");
    // The title is what follows the first line break; a text without one is used whole.
    const std::size_t salto = ayuda.find('\n');
    setWindowTitle(aQt(salto == std::string::npos ? ayuda : ayuda.substr(salto + 1)));

    // The PDF file first, as in the print dialog; the destination it opens on takes its settings.
    DescripcionImpresora pdf = ImpresoraPdf({});
    pdf.nombre = textos("dlg:1538/:pdf", "Fichero PDF");
    m_destinos.push_back(std::move(pdf));
    // PDF entries from the caller are left out, since row 0 already stands for that destination.
    for (DescripcionImpresora& d : impresoras)
        if (!d.destinoPdf)
            m_destinos.push_back(std::move(d));
    std::size_t abierta = 0;
    // Starts at 1 because row 0 is the PDF file, which is also what stays chosen when no name
    // matches. In that case the settings in `inicial` are not used. Of two printers with the same
    // name the later one is taken.
    for (std::size_t i = 1; i < m_destinos.size() && !inicial.destinoPdf; ++i)
        if (!inicial.nombre.empty() && m_destinos[i].nombre == inicial.nombre)
            abierta = i;
    if (abierta > 0 || inicial.destinoPdf)
        m_destinos[abierta] = inicial;

    auto* general = new QVBoxLayout(this);
    auto* grupoImpresora = new QGroupBox(texto("configura:impresora", "Impresora"), this);
    auto* formaImpresora = new QFormLayout(grupoImpresora);
    m_impresora = new QComboBox(grupoImpresora);
    m_impresora->setObjectName(QStringLiteral("impresoras"));
    for (const DescripcionImpresora& d : m_destinos)
        m_impresora->addItem(aQt(d.nombre));
    m_impresora->setCurrentIndex(int(abierta));
    auto* etiquetaImpresora = new QLabel(texto("configura:nombre", "&Nombre:"), grupoImpresora);
    etiquetaImpresora->setBuddy(m_impresora);
    formaImpresora->addRow(etiquetaImpresora, m_impresora);
    general->addWidget(grupoImpresora);

    auto* fila = new QHBoxLayout;
    auto* grupoPapel = new QGroupBox(texto("configura:papel", "Papel"), this);
    auto* formaPapel = new QFormLayout(grupoPapel);
    m_papel = new QComboBox(grupoPapel);
    m_papel->setObjectName(QStringLiteral("papel"));
    // Elegida returns the value stored with the item, while `muestra` selects by position: A4 has
    // to stay at 0 and Letter at 1.
    m_papel->addItem(QStringLiteral("A4"), DMPAPER_A4);
    m_papel->addItem(texto("configura:carta", "Carta"), DMPAPER_LETTER);
    auto* etiquetaPapel = new QLabel(texto("configura:tamano", "&Tama\xC3\xB1o:"), grupoPapel);
    etiquetaPapel->setBuddy(m_papel);
    formaPapel->addRow(etiquetaPapel, m_papel);
    fila->addWidget(grupoPapel);

    auto* grupoOrientacion = new QGroupBox(texto("configura:orientacion", "Orientaci\xC3\xB3n"), this);
    auto* columna = new QVBoxLayout(grupoOrientacion);
    // Both buttons share the group box as parent, which makes them exclude each other.
    m_vertical = new QRadioButton(texto("configura:vertical", "&Vertical"), grupoOrientacion);
    m_vertical->setObjectName(QStringLiteral("vertical"));
    m_horizontal = new QRadioButton(texto("configura:horizontal", "&Horizontal"), grupoOrientacion);
    m_horizontal->setObjectName(QStringLiteral("horizontal"));
    columna->addWidget(m_vertical);
    columna->addWidget(m_horizontal);
    fila->addWidget(grupoOrientacion);
    general->addLayout(fila);

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(texto("59", "Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(texto("62", "Cancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    general->addWidget(botones);

    // Each destination shows its own paper and orientation; another paper than A4 or Letter shows
    // as A4, which is what the program prints on.
    const auto muestra = [this](int i) {
        if (i < 0 || i >= int(m_destinos.size()))
            return;
        const DescripcionImpresora& d = m_destinos[std::size_t(i)];
        m_papel->setCurrentIndex(d.papel == DMPAPER_LETTER ? 1 : 0);
        (d.orientacion == DMORIENT_LANDSCAPE ? m_horizontal : m_vertical)->setChecked(true);
    };
    // The combo box got its index before the connection below exists, so the opening destination
    // has to be shown by hand.
    muestra(int(abierta));
    connect(m_impresora, &QComboBox::currentIndexChanged, this, muestra);
    // As any dialog of the program, it opens on its first control.
    m_impresora->setFocus();
}

DescripcionImpresora DlgConfiguraImpresora::Elegida() const
{
    const int i = m_impresora->currentIndex();
    // Without a selection the index is -1 and row 0 is taken, which the constructor has always
    // filled.
    DescripcionImpresora d = m_destinos.at(std::size_t(i < 0 ? 0 : i));
    // Takes the paper as displayed: a destination that came with neither A4 nor Letter returns as
    // A4 even if the user touched nothing.
    d.papel = m_papel->currentData().toInt();
    d.orientacion = m_horizontal->isChecked() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    return d;
}
