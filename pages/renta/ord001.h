#pragma once

#include <pages/paginarenta.h>

#include <cstddef>

class ORD001ControlList;

/// Page 201: identification and family data. One page serves the five person views: the
/// identification is stored once per view in two parallel sections (the person shown and that
/// person's spouse), and an edit of one view is copied into its twin items; the family rows show
/// only the members that belong to the person shown.
class ORD001 : public CPaginaRenta {
public:
    ORD001();

    void ActualizaDatos() override;
    int OnDetalleCambiado(int campo) override;
    int OnValorCambiado(int campo) override;
    int OnSeleccionCampo(int campo) override;
    int OnCellChanged(int campo) override;

    ORD001ControlList* ListaPagina() const;

    /// The two sections of the identification: an item of the Declarante section and its twin
    /// of the Cónyuge section (field numbers, block offsets of the first of five per-view items,
    /// item width).
    struct ItemIdentificacion {
        int campoDeclarante;
        int campoConyuge;
        std::size_t declarante;
        std::size_t conyuge;
        std::size_t ancho;
    };

private:
    /// Copies the item of the view just edited into its twins by the section rule.
    void copiaGemelos(const ItemIdentificacion& item, bool deConyuge);
    int celdaCambiada(int campo);
    void ponItem(std::size_t primero, std::size_t ancho, int vista, unsigned char valor, bool derivado = false);
    int vista() const;
};
