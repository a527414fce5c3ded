/*
 * Runs the two housing pages over the sheet's own copies of their blocks. PonPartes loads those
 * copies and the pages; on Aceptar both pages must validate before their results return to the
 * copies.
 */
#include <wizards/cvivienda.h>

#include <wizards/cvivienda1.h>
#include <wizards/cvivienda2.h>

#include <QPushButton>

#include <cstring>

CVivienda::CVivienda(const std::string& titulo, QWidget* padre, int primeraPagina, QWidget* propietario,
                     CKodalDoc* documento, SituacionDialogo situacion, int conjuntoTitulares)
    : CAsistente(titulo, padre, primeraPagina),
      m_propietario(propietario),
      m_documento(documento),
      m_situacion(situacion),
      m_conjuntoTitulares(conjuntoTitulares)
{
    // The page constructors read the document and the holder set back from this sheet, so the
    // initialiser list must have set them already.
    m_pagina1 = new CVivienda1(*this);
    AddPage(m_pagina1);
    m_pagina2 = new CVivienda2(*this);
    AddPage(m_pagina2);
    if (QPushButton* aplicar = BotonEstandar(ID_HOJA_APLICAR))
        aplicar->hide();
}

CVivienda::~CVivienda() { BorraPaginas(); }

void CVivienda::PonPartes(const unsigned char* parte1, const unsigned char* parte2)
{
    std::memcpy(m_parte1.data(), parte1, m_parte1.size());
    std::memcpy(m_parte2.data(), parte2, m_parte2.size());
    // Loaded here as well as in OnInitDialog, so both pages hold valid results even if one has not
    // been initialised when Aceptar reads them.
    m_pagina1->PonBloque(m_parte1.data());
    m_pagina2->PonBloque(m_parte2.data());
}

void CVivienda::OnBoton(int id)
{
    if (id != ID_ASISTENTE_ACEPTAR) {
        CAsistente::OnBoton(id);
        return;
    }
    // If page 2 refuses, page 1 may already have updated its own result, but the sheet's parts are
    // still untouched.
    if (m_pagina1->ValidaPagina() != 1 || m_pagina2->ValidaPagina() != 1)
        return;
    std::memcpy(m_parte1.data(), m_pagina1->resultado(), m_parte1.size());
    std::memcpy(m_parte2.data(), m_pagina2->resultado(), m_parte2.size());
    CAsistente::OnBoton(id);
}
