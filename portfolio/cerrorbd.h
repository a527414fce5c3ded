#pragma once

#include <stdexcept>
#include <string>

namespace pradel {

// A database failure, carried to whoever the portfolio code says reports it.
class CErrorBD : public std::runtime_error {
public:
    CErrorBD(const std::string& texto, int codigo = 0) : std::runtime_error(texto), m_codigo(codigo) {}
    int Codigo() const { return m_codigo; }

private:
    int m_codigo;
};

}  // namespace pradel
