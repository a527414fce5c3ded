#pragma once

#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLockFile;

/// One running copy of a program per user: a lock file and a local channel named after it.
/// A copy that finds another running asks it to come forward and goes no further.
class CInstanciaUnica {
public:
    explicit CInstanciaUnica(std::string nombre);
    ~CInstanciaUnica();
    CInstanciaUnica(const CInstanciaUnica&) = delete;
    CInstanciaUnica& operator=(const CInstanciaUnica&) = delete;

    /// True when no other copy runs: this one keeps the lock and calls `alActivar` whenever a
    /// later copy asks it to come forward. False after asking the running copy to come forward.
    bool Toma(std::function<void()> alActivar);
    void Libera();
    bool tomada() const { return m_cerrojo != nullptr; }
    const std::string& nombre() const { return m_nombre; }

private:
    std::string m_nombre;
    std::unique_ptr<QLockFile> m_cerrojo;
    QLocalServer* m_servidor = nullptr;
};
