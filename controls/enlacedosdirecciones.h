#pragma once

/// Link object of a cell that hands two places to its edit or dialog: the code target and the
/// filter value of a list edit, the two values of a tax-assignment mark, a column of a visible row
/// and its companion value. Each field is a whole pointer (null: none), so that the record works on
/// every platform; the page's companion list owns the object.
struct EnlaceDosDirecciones {
    void* primera = nullptr;
    void* segunda = nullptr;
};
