// Labels of the cell dialogs as the running program shows them, word for word: the headings, the
// leader dots and the punctuation of their fixed texts.
#include "catalogoventanas.h"
#include "programaprueba.h"
#include "textosventana.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// One label to look for: the dialog's number as text, which is also the key the test groups its
// findings by, and the label in UTF-8. The comparison is exact, so spaces, line breaks and the
// number of dots all count.
struct EtiquetaEsperada {
    const char* dialogo;
    const char* texto;
};

// A dialog may have several rows, as 167 does, and each row is checked on its own. Where a letter
// that is also a hex digit follows an escape, the literal must be split: in "D\xC3\xAD" "as" the
// 'a' would otherwise be read as part of the escape.
const EtiquetaEsperada kEtiquetasEsperadas[] = {
    {"1808",
     "Tendr\xC3\xA1 derecho a aplicar este \xC3\xADndice corrector cuando concurran las siguientes "
     "circustancias:"},
    {"254", "Para el elemento transmitido, marque 'X' si se trata de alguno\nde los casos siguientes::"},
    {"167", "\nIngresos Integros"},
    {"167", "Valor catastral sin revisar"},
    {"167",
     "N\xC2\xBA de D\xC3\xAD"
     "as"},
    {"167", "Valor catastral revisado"},
    {"233", "Parte de la cuota de rdtos. en Canarias ..."},
    {"250",
     "Marque X si es la licencia de taxi y cumple los requisitos para tener derecho a la reducci\xC3\xB3n de "
     "la ganancia patrimonial (ver ayuda)"},
    {"1831", "Tipo medio efectivo en IRPF ..."},
    {"236", "Tipo medio de gravamen ............."},
    {"236", "Deducci\xC3\xB3n antes del l\xC3\xADmite ..........."},
    {"236", "L\xC3\xADmite deducci\xC3\xB3n .............................."},
    {"1786", "- En los dos a\xC3\xB1os siguientes al inicio de las obras ..................."},
    {"1786", "- Despu\xC3\xA9s de los dos a\xC3\xB1os siguientes al inicio de las obras "},
    {"1786", "- Inversi\xC3\xB3n realizada en el ejercicio ..............................................."},
    {"1789", "- En los dos a\xC3\xB1os siguientes a la adquisici\xC3\xB3n .........................."},
    {"1789", "- Despu\xC3\xA9s de los dos a\xC3\xB1os siguientes a la adquisici\xC3\xB3n ..........."},
    {"1789",
     "- Inversi\xC3\xB3n realizada en el ejercicio "
     "........................................................"},
    {"1844",
     "Marque con una 'X'  si la base imponible de la sociedad se imputa\n\xC3\xADntegramente a las personas "
     "f\xC3\xADsicas que, directa o indirectamente,\nest\xC3\xA1n vinculadas al desarrollo de las actividades "
     "profesionales, art\xC3\xADsticas o deportivas .................................."},
};

}  // namespace

TEST(TextosDialogos, EachDialogShowsItsLabelsWordForWordAndWhole)
{
    ProgramaPrueba programa("[Inicio]\nIntroduccion=FALSE\n");
    ASSERT_TRUE(ArrancaEnDemostracion(programa));
    std::set<std::string> buscados;
    for (const EtiquetaEsperada& t : kEtiquetasEsperadas)
        buscados.insert(t.dialogo);

    // Every variant of each dialog the pages open, with the texts it shows.
    std::multimap<std::string, TextoVisible> vistos;
    for (const VentanaCatalogo& v : CatalogoVentanas()) {
        // The number is what comes before the first '*' or '/', so "236/x" gives "236". A name
        // with neither is kept whole, because substr accepts npos as a length.
        const std::string numero = v.nombre.substr(0, v.nombre.find_first_of("*/"));
        if (!buscados.count(numero))
            continue;
        // The callback holds references to numero and vistos, so it has to run before this
        // iteration ends. It copies the texts out, and the checks below need no open window.
        v.abre(programa, [&](const std::string&, QWidget& w) {
            for (const TextoVisible& t : TextosVentana(w))
                vistos.emplace(numero, t);
        });
    }

    for (const EtiquetaEsperada& t : kEtiquetasEsperadas) {
        // Texts of all variants share one key here. An empty range means that no variant yielded a
        // text, and the ASSERT then ends the whole test.
        const auto [desde, hasta] = vistos.equal_range(t.dialogo);
        ASSERT_NE(desde, hasta) << "dialog " << t.dialogo << " did not open";
        bool visto = false;
        for (auto i = desde; i != hasta; ++i)
            if (i->second.texto == t.texto) {
                visto = true;
                // The loop goes on after a match, so a label must be whole in each variant that
                // shows it, while appearing in one variant is enough for the check after the loop.
                EXPECT_FALSE(i->second.recortado) << t.dialogo << ": " << t.texto;
            }
        EXPECT_TRUE(visto) << t.dialogo << " lacks: " << t.texto;
    }
}
