#pragma once

#include <string>
#include <utility>
#include <variant>

/// What went wrong: the key of the message the user is shown (empty when the failure only goes to
/// the log) and a text that says what failed, for the log.
struct Fallo {
    std::string clave;
    std::string texto;
};

/// The key of a failure that a system error caused ("errno:13"), for a message in the user's language.
inline std::string ClaveErrno(int error) { return "errno:" + std::to_string(error); }
/// Whether `f` is keyed by a system error (ClaveErrno).
inline bool EsErrorSistema(const Fallo& f) { return f.clave.size() > 6 && f.clave.compare(0, 6, "errno:") == 0; }

/// A value, or the failure that prevented it. `core` and `platform` return it where an operation can
/// fail for a reason the caller must show or log.
template <class T>
class [[nodiscard]] Resultado {
public:
    Resultado(T valor) : m_estado(std::in_place_index<0>, std::move(valor)) {}
    Resultado(Fallo fallo) : m_estado(std::in_place_index<1>, std::move(fallo)) {}

    bool ok() const { return m_estado.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& valor() { return std::get<0>(m_estado); }
    const T& valor() const { return std::get<0>(m_estado); }
    T* operator->() { return &valor(); }
    const T* operator->() const { return &valor(); }
    const Fallo& fallo() const { return std::get<1>(m_estado); }

private:
    std::variant<T, Fallo> m_estado;
};

/// An operation without a value: done, or its failure.
template <>
class [[nodiscard]] Resultado<void> {
public:
    Resultado() = default;
    Resultado(Fallo fallo) : m_fallo(std::move(fallo)), m_ok(false) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return ok(); }
    const Fallo& fallo() const { return m_fallo; }

private:
    Fallo m_fallo;
    bool m_ok = true;
};
