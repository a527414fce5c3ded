#pragma once

#include <controls/ceditex.h>
#include <controls/controldescriptor.h>
#include <core/ccontexto.h>
#include <core/ckodaldoc.h>
#include <core/mensajesguion.h>
#include <platform/ui/ccontextoventanas.h>
#include <platform/ui/cdialog.h>
#include <platform/ui/serviciosguion.h>

#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// The offscreen application of the edit tests (created on first use).
void AseguraAplicacion();

/// A declaration of 256 bytes whose person view and members the test sets.
class DocumentoEdits : public CKodalDoc {
public:
    explicit DocumentoEdits(CContexto& contexto) : CKodalDoc(contexto) {}
    unsigned char* Bloque() override { return bloque.data(); }
    const unsigned char* Bloque() const override { return bloque.data(); }
    std::size_t TamanioBloque() const override { return bloque.size(); }
    int modalidad() const override { return vista; }
    const std::int32_t* sujetosDeclaracion() const override { return sujetos; }

    /// A spouse in the declaration, shown in person view `v` (1 the family unit).
    void ConConyuge(int v)
    {
        sujetos[0] = sujetos[1] = sujetos[2] = 1;
        vista = v;
    }

    std::array<unsigned char, 256> bloque{};
    int vista = 0;
    std::int32_t sujetos[5] = {};
};

/// The window an edit lives in: records the notifications (id, code) and the keys that reach it.
class PadreEdits : public QWidget, public CPropietarioEdiciones {
public:
    int notify(int id, int codigo) override
    {
        avisos.push_back({id, codigo});
        eventos.push_back("aviso " + std::to_string(codigo));
        return 0;
    }
    std::vector<std::pair<int, int>> avisos;
    /// Notifications and keys in the order they came ("aviso 1028", "tecla 16777217" ...).
    std::vector<std::string> eventos;
    std::vector<int> teclas;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }
};

/// One edit test: scripted services and messages, a declaration, a window, and the descriptor of
/// a field bound to the block at `desplazamiento`.
struct EntornoEdits {
    EntornoEdits();
    /// A descriptor of `validacion` ("F5.2", "D8" ...) bound at byte `desplazamiento` of the block.
    ControlDescriptor* Descriptor(const char* validacion, int desplazamiento = 0);
    /// Puts `edit` in the window, shown with its value (mode 0) and its modified flag clear.
    template <class T>
    T* Pon(T* edit)
    {
        edit->setParent(&padre);
        edit->show();
        edit->MuestraDato(0);
        edit->SetModify(0);
        return edit;
    }
    double Doble(int desplazamiento) const;
    std::string Bytes(int desplazamiento, int n) const;
    /// Keys of the keyed messages shown so far.
    std::vector<std::string> Mensajes() const { return mensajes.claves(); }

    struct Aplicacion {
        Aplicacion() { AseguraAplicacion(); }
    } aplicacion;
    CContextoVentanas ventanas;
    ServiciosGuion servicios{ventanas};
    CContexto contexto;
    MensajesGuion mensajes{contexto.mensajes()};
    DocumentoEdits documento{contexto};
    PadreEdits padre;
    std::vector<std::unique_ptr<ControlDescriptor>> descriptores;
};

/// Types `texto` key by key into `w` (letters, digits, ',', '-', '+', ' ').
void Teclea(QWidget* w, const std::string& texto);
