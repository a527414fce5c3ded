#pragma once

#include <pages/patrimonio/paginapatrimonio.h>

/// Page 312: the payment data of page 311 as printed and transmitted; no reaction of its own.
class PAT012 : public CPaginaPatrimonio {
public:
    PAT012();
};
