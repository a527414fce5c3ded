// The print reminders (dialogs 1733 and 1735) wrap their sentences where the line fills: no text of
// theirs breaks a line before its sentence ends.
#include <dialogs/base/cdlgavisoimpresion.h>

#include <gtest/gtest.h>

#include <string>

TEST(CDlgAvisoImpresion, NoTextBreaksALineInTheMiddleOfASentence)
{
    for (const int formulario : {100, 714})
        for (const ControlDialogo& c : CDlgAvisoImpresion::Plantilla(formulario).controles)
            for (std::size_t salto = c.texto.find('\n'); salto != std::string::npos;
                 salto = c.texto.find('\n', salto + 1))
                EXPECT_TRUE(salto > 0 && std::string(".:").find(c.texto[salto - 1]) != std::string::npos)
                    << formulario << ": \"" << c.texto << "\"";
}
