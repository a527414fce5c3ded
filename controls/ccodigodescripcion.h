#pragma once

#include <controls/ceditex.h>
#include <controls/definicionlista.h>

#include <string>

class CBaseDatos;

/// Link of a code-and-description field (`DatosEnlace`): the description text that the page shows
/// beside the cell (18 characters) and a two-character prefix of the code.
struct EnlaceCodigo {
    char* descripcion = nullptr;
    const char* prefijo = nullptr;
};

/// Edit of a coded cell whose code is typed: a confirmed code that differs from the stored one is
/// looked up in the code table that the field names (through its `Tablas` row) and its description
/// written into the link; a code the table lacks is refused and the stored code comes back.
class CCodigoDescripcion : public CEditEx {
public:
    CCodigoDescripcion(ControlDescriptor* descriptor, CBaseDatos* bd, QWidget* padre = nullptr);

    int AsignaDato(void* valor) override;
    unsigned DameEstilo() override;
    void PonFicheroTabla(const char* fichero) override;
    int EsNumerico() override { return 1; }
    int FiltraCaracter(int caracter, int repeticiones, unsigned banderas, int desdeTeclado) override;
    int ValidaTexto(const char* texto) override;
    int GuardaDato() override;

    /// 1 found (the link's description written), 0 not found (message shown).
    virtual int BuscaCodigo(const std::string& codigo);
    void LoadListDefinition();

    const std::string& camClave() const { return m_def.camClave; }

private:
    CBaseDatos* m_bd = nullptr;
    DefinicionLista m_def;
};
