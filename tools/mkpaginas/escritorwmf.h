#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Writes a placeable Windows metafile from drawing calls. Coordinates are logical units of the
/// metafile's window (origin 0, 0; extent given at construction); texts are Windows-1252.
class EscritorWmf {
public:
    /// `anchoVentana` x `altoVentana` logical units; the placeable box is `anchoCaja` x `altoCaja`
    /// at `unidadesPulgada`.
    EscritorWmf(int anchoVentana, int altoVentana, int anchoCaja, int altoCaja, int unidadesPulgada);

    /// Selects a new pen (style 0 solid, 5 none), brush (hollow when `hueca`) or font; the previous
    /// object of the same kind is deleted.
    void pluma(int estilo, int ancho, std::uint32_t rgb);
    void brocha(bool hueca, std::uint32_t rgb);
    void fuente(int alto, bool negrita, const std::string& cara = "Arial");
    void colorTexto(std::uint32_t rgb);
    /// TA_* flags of the text that follows.
    void alineacion(unsigned flags);

    void rectangulo(int x1, int y1, int x2, int y2);
    void linea(int x1, int y1, int x2, int y2);
    void polilinea(const std::vector<int>& xy);
    void poligono(const std::vector<int>& xy);
    void texto(int x, int y, const std::string& texto1252);

    /// The whole file: placeable header, metafile header, records, end record.
    std::vector<std::uint8_t> fichero() const;

private:
    void registro(std::uint16_t funcion, const std::vector<std::uint16_t>& parametros);
    int creaObjeto(std::uint16_t funcion, const std::vector<std::uint16_t>& parametros);
    void selecciona(int& actual, int nuevo);

    std::vector<std::uint16_t> m_registros;
    std::uint32_t m_registroMayor = 3;
    std::vector<bool> m_ocupados;
    int m_pluma = -1, m_brocha = -1, m_fuente = -1;
    int m_anchoCaja, m_altoCaja, m_unidades;
};
