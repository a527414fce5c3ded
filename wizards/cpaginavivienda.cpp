/*
 * Keeps two equally sized copies of one block: edits work on m_trabajo, and m_resultado changes
 * only when the block is loaded or the work accepted. A derived page calls IniciaPagina, binds its
 * edits to the working copy and then calls TerminaInicio; AceptaTrabajo closes the cycle.
 */
#include <wizards/cpaginavivienda.h>

#include <controls/ceditex.h>
#include <core/temasayuda.h>
#include <wizards/construccionpagina.h>
#include <wizards/cvivienda.h>

#include <cstring>

CPaginaVivienda::CPaginaVivienda(int idPlantilla, CVivienda& hoja, std::size_t tamano, std::size_t celdas,
                                 QWidget* padre)
    : CTemplateTitularRowsPropPg(idPlantilla, padre),
      m_hoja(hoja),
      m_resultado(tamano),
      m_trabajo(tamano),
      m_celdas(celdas, nullptr)
{
    m_conjuntoTitulares = hoja.conjuntoTitulares();
}

void CPaginaVivienda::PonBloque(const unsigned char* parte)
{
    // The length is that of the page's copy, so parte must hold at least that many bytes.
    std::memcpy(m_resultado.data(), parte, m_resultado.size());
    m_trabajo = m_resultado;
}

int CPaginaVivienda::TemaAyuda() const
{
    const int tema = TemaAyudaDialogo(idPlantilla());
    return tema > 0 ? tema : 1;
}

CEditEx* CPaginaVivienda::Celda(int id) const
{
    for (CEditEx* e : m_celdas)
        if (e && e->property("idControl").toInt() == id)
            return e;
    return nullptr;
}

bool CPaginaVivienda::editable() const { return EsEditable(m_vistaPersona, m_hayMiembros); }

void CPaginaVivienda::IniciaPagina(const unsigned char* parte)
{
    // The view flags come first because editable() depends on them, and the block is loaded before
    // the holder filter runs.
    const SituacionDialogo& s = m_hoja.situacion();
    m_vistaPersona = s.vistaPersona;
    m_hayMiembros = s.otrosTitulares;
    PonHogar(s);
    PonBloque(parte);
    AplicaFiltroTitular();
}

void CPaginaVivienda::TerminaInicio()
{
    if (!editable())
        PermiteEdicion(this, 0);
    HabilitaFilas();
    if (!FilasEditables)
        CompactaFilas();
    // Last, so that the edits show the rows as compaction left them.
    ActualizaDatosHijos(this, 0);
}

void CPaginaVivienda::AceptaTrabajo()
{
    // Otherwise the result stays as loaded, whatever compaction did to the working copy.
    if (FilasEditables)
        m_resultado = m_trabajo;
}
