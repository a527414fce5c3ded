#pragma once

/// The link of a module quantity cell: its module record in the listed row, the row's place in the
/// list and the module's place in the row (0 to 6).
struct EnlaceModulo {
    void* grupo = nullptr;
    int fila = 0;
    int extra = 0;
};

/// The link of a product line: its first product in the listed row, the row's place in the list
/// and the line's kind (1 to 13).
struct EnlaceProducto {
    void* producto = nullptr;
    int fila = 0;
    int clase = 0;
};
