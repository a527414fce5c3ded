#pragma once

namespace pradel {

class CBaseDatos;

// Rolls back unless committed.
class CTransaccion {
public:
    explicit CTransaccion(CBaseDatos& bd);
    ~CTransaccion();
    void Confirma();

private:
    CBaseDatos& m_bd;
    bool m_hecha = false;
};

}  // namespace pradel
