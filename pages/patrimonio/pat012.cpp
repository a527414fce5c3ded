#include <pages/patrimonio/pat012.h>

#include <pages/patrimonio/pat012controllist.h>

PAT012::PAT012() : CPaginaPatrimonio(312, "PAT012", std::make_unique<PAT012ControlList>()) {}
