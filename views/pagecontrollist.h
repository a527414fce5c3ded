#pragma once

#include <controls/controldescriptor.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CBaseDatos;
class CKodalDoc;
class CKodalView;
class CDC;

/// The control descriptors of one form page, in ControlX order (descriptor i is field i + 1).
/// The list owns its descriptors. Each page supplies a companion class that binds them to the
/// declaration's data block and manages its row lists. The texts are read in the language of the
/// list's document (Castellano without one).
class PageControlList {
public:
    PageControlList() = default;
    virtual ~PageControlList();
    PageControlList(const PageControlList&) = delete;
    PageControlList& operator=(const PageControlList&) = delete;

    virtual void DrawControls(CDC* dc, int scrollX, int scrollY, int modo);
    virtual int LoadControls(int pagina, double escala, CBaseDatos* bd);
    /// The load with the telematic columns (FmInternet, IdInternet); AdmitNega is not read.
    virtual int LoadControlsScaled(int pagina, double escala, CBaseDatos* bd);
    /// The writers' form of the call, with its unused flag.
    int LoadControlsScaled(int pagina, int, double escala, CBaseDatos* bd)
    {
        return LoadControlsScaled(pagina, escala, bd);
    }
    virtual void BindControls(int reinicia) { (void)reinicia; }
    virtual void FreeRowLists() {}
    virtual void ResetRows() {}
    virtual int RowCommand(int boton, int fila, int orden)
    {
        (void)boton, (void)fila, (void)orden;
        return 0;
    }
    virtual void FieldChanged(int campo) { (void)campo; }
    virtual int PrepareSheet(int hoja, int modo);
    virtual void SetPrintMarks(int primeraHoja) { (void)primeraHoja; }
    virtual void ControlsReady(int indicador) { (void)indicador; }
    /// Page rules after a change of field `campo` (0: all); empty in the base.
    virtual void AplicaReglas(int campo) { (void)campo; }

    void DeleteControls();
    /// Re-reads the page's rectangles and scales them into the descriptors by position.
    void ReloadCoordinates(double escala, int pagina, CBaseDatos* bd);
    /// 1 when a descriptor drawn on screen and paper holds a value and is not an identification
    /// field of `tipo` (0-4), or (5) is one of the listed names.
    int PageHasData(int tipo) const;

    // The array.
    int GetSize() const { return static_cast<int>(m_controles.size()); }
    ControlDescriptor* GetAt(int i) const
    {
        return i >= 0 && i < GetSize() ? m_controles[static_cast<std::size_t>(i)].get() : nullptr;
    }
    ControlDescriptor* operator[](int i) const { return GetAt(i); }
    /// Takes ownership of `d`; its position.
    int Add(std::unique_ptr<ControlDescriptor> d);
    /// The descriptor named `identifica`, or null.
    ControlDescriptor* Busca(const char* identifica) const;

    CKodalView* m_pVista = nullptr;
    CKodalDoc* m_pDocumento = nullptr;

protected:
    int carga(int pagina, double escala, CBaseDatos* bd, bool conInternet);

    std::vector<std::unique_ptr<ControlDescriptor>> m_controles;
};

/// The scaled rectangle of ControlX coordinates: left and top rounded down, right and bottom up.
Rectangulo EscalaRectangulo(double x1, double y1, double x2, double y2, double escala);
