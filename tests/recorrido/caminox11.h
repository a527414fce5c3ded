#pragma once

#include "tecleox11.h"
#include "via.h"

#include <string>
#include <utility>
#include <vector>

class CDialog;
class ProgramaPrueba;
class QWidget;

/// The way `via` taken in `ventana` (a dialog whose Aceptar is `aceptar` and Cancelar `cancelar`) with
/// a real key (`mnemonico` for the Alt key) or a click on the X display.
void pulsaVia(Tecleo& tecleo, QWidget& ventana, Via via, int aceptar, int cancelar, const char* mnemonico = "alt+a");

/// What leaving a box one way left behind.
struct Tras {
    std::vector<MensajesVistos::Visto> mensajes;
    bool abierto = false;
    bool focoEnCaja = false;
    bool focoEnBoton = false;  ///< on the button the way pressed
    bool abajo = false;        ///< a button of the dialog left drawn down
    std::string texto;         ///< what the box shows
};

/// In `ventana` (a modal dialog or sheet whose Aceptar is `aceptar` and Cancelar `cancelar`): `tecleado`
/// typed on the X display over the text of box `caja`, then the box left by `via` with a real key
/// ("alt+a" unless `mnemonico` names another) or click; the messages on the way are seen and answered
/// by `vistos`. Returns once the dialog ended, or stood still with every key and click taken.
Tras sale(QWidget& ventana, int caja, const char* tecleado, Via via, int aceptar, int cancelar, MensajesVistos& vistos,
          const char* mnemonico = "alt+a");

/// The way `via` taken again in `ventana`, with nothing typed first: returns once the dialog ended, or
/// stood still with the key or click taken.
Tras otraVez(QWidget& ventana, Via via, int aceptar, int cancelar, MensajesVistos& vistos,
             const char* mnemonico = "alt+a");

/// The open declaration's block, to put it back as it was before each way and to see what a way stored.
std::vector<unsigned char> copiaBloque(ProgramaPrueba& programa);
void restauraBloque(ProgramaPrueba& programa, const std::vector<unsigned char>& bloque);

/// Where the focus stands when the dialog stays open.
enum class Foco { Caja, Boton, Otro };

/// One way out and what it must leave.
struct Esperado {
    Via via;
    std::vector<std::string> claves;
    bool abierto;
    const char* queda = "";  ///< what the box shows when the dialog stays
    Foco foco = Foco::Caja;  ///< where the focus is then
};

/// Each message seen waiting, the keys `e` gives, the dialog open or closed, and no button drawn down.
void compruebaTras(const Tras& t, const Esperado& e);

/// No message came since the way was taken and checked (the page's own, after the dialog closed).
void nadaMas(MensajesVistos& vistos);

/// The keys of the messages seen on the way, in order.
std::vector<std::string> claves(const Tras& t);

/// The keys that press button `boton` of `ventana` by its access key ("alt+a"); "alt" alone when it has
/// none.
std::string teclasDeAcceso(QWidget& ventana, int boton);

using Cifras = std::vector<std::pair<int, std::string>>;

/// What controls `ids` of `d` show, without the thousands points a box shows once left.
Cifras cifras(const CDialog& d, const std::vector<int>& ids);
