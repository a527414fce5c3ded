/*
 * Lays out the form 714 block in the same way as form 100: one byte array, a table of record
 * offsets, a table of record sizes, and assertions that chain them. Code adds a field offset to a
 * record offset and reaches the bytes through registro(). Unlike form 100, it also names some
 * fields inside the page-one record, and takes three of them from the calculation header so that
 * both sides share one definition. Those field offsets count from the start of their record, not
 * of the block.
 */
#pragma once

#include <calc/patrimonio.h>

#include <array>
#include <cstddef>

/// Wealth-tax declaration data block (form 714): a fixed 21,960-byte little-endian image,
/// stored whole in `DatosDec.datos` and in transfer files. Records follow one another
/// without gaps; a record is addressed as the block's start plus its offset below.
/// Fields are read and written with memcpy at their offsets, never through a struct cast.
/// Field offsets inside the records the calculation uses are in <calc/patrimonio.h>.
struct BloqueDatos714 {
    // Start of the closing bytes plus their size: 21928 + 32 = 21960.
    static constexpr std::size_t kTamanio = 21960;

    // Record offsets inside the block. The first 8 bytes are used by nobody.
    static constexpr std::size_t kApartadoPatrimonioA = 8;
    // The previous start plus the previous size: 8 + 1608 = 1616. All the offsets in this table
    // are multiples of 8.
    static constexpr std::size_t kApartadoPatrimonioB = 1616;
    static constexpr std::size_t kApartadoPatrimonioC = 3144;
    static constexpr std::size_t kApartadoPatrimonioD = 5112;
    // The order is not purely alphabetical: this record and the next lie between D and E. D ends
    // at 5112 + 1016 = 6128.
    static constexpr std::size_t kDatosPaginaUnoPatrimonio = 6128;
    static constexpr std::size_t kResultadoIngresoPatrimonio = 6656;
    // The lettered records resume here, after the 64 bytes of the one before: 6656 + 64 = 6720.
    static constexpr std::size_t kApartadoPatrimonioE = 6720;
    static constexpr std::size_t kApartadoPatrimonioF1 = 7880;
    static constexpr std::size_t kApartadoPatrimonioF2 = 9040;
    static constexpr std::size_t kApartadoPatrimonioG1 = 10136;
    static constexpr std::size_t kApartadoPatrimonioG2 = 11080;
    static constexpr std::size_t kApartadoPatrimonioG3 = 12456;
    static constexpr std::size_t kApartadoPatrimonioG4 = 13480;
    static constexpr std::size_t kApartadoPatrimonioH1 = 14280;
    static constexpr std::size_t kApartadoPatrimonioH2 = 14720;
    static constexpr std::size_t kApartadoPatrimonioI = 15160;
    static constexpr std::size_t kApartadoPatrimonioJ = 15600;
    static constexpr std::size_t kApartadoPatrimonioK = 16000;
    static constexpr std::size_t kApartadoPatrimonioL = 17016;
    static constexpr std::size_t kApartadoPatrimonioM = 17744;
    static constexpr std::size_t kApartadoPatrimonioN = 18328;
    static constexpr std::size_t kApartadoPatrimonioO = 18848;
    static constexpr std::size_t kApartadoPatrimonioP = 19216;
    static constexpr std::size_t kApartadoPatrimonioQ = 19584;
    // Follows Q, at 19584 + 872 = 20456.
    static constexpr std::size_t kApartadoPatrimonioDEUDAS = 20456;
    // Not the end of the block: the closing bytes come after it, at 21400 + 528 = 21928.
    static constexpr std::size_t kResultadosPatrimonio = 21400;
    /// 32 closing bytes; byte 0 is set by the closing step when the final quota is not positive.
    static constexpr std::size_t kBytesCierre = 21928;

    // Record sizes in bytes.
    static constexpr std::size_t kTamApartadoPatrimonioA = 1608;
    // A changed size has to be carried into each later offset and into kTamanio. The assertions
    // catch a sum that was missed, but not data already stored with the old layout.
    static constexpr std::size_t kTamApartadoPatrimonioB = 1528;
    static constexpr std::size_t kTamApartadoPatrimonioC = 1968;
    static constexpr std::size_t kTamApartadoPatrimonioD = 1016;
    // The page-one fields named further down must stay within these 528 bytes.
    static constexpr std::size_t kTamDatosPaginaUnoPatrimonio = 528;
    static constexpr std::size_t kTamResultadoIngresoPatrimonio = 64;
    static constexpr std::size_t kTamApartadoPatrimonioE = 1160;
    static constexpr std::size_t kTamApartadoPatrimonioF1 = 1160;
    static constexpr std::size_t kTamApartadoPatrimonioF2 = 1096;
    static constexpr std::size_t kTamApartadoPatrimonioG1 = 944;
    static constexpr std::size_t kTamApartadoPatrimonioG2 = 1376;
    static constexpr std::size_t kTamApartadoPatrimonioG3 = 1024;
    static constexpr std::size_t kTamApartadoPatrimonioG4 = 800;
    static constexpr std::size_t kTamApartadoPatrimonioH1 = 440;
    static constexpr std::size_t kTamApartadoPatrimonioH2 = 440;
    static constexpr std::size_t kTamApartadoPatrimonioI = 440;
    static constexpr std::size_t kTamApartadoPatrimonioJ = 400;
    static constexpr std::size_t kTamApartadoPatrimonioK = 1016;
    static constexpr std::size_t kTamApartadoPatrimonioL = 728;
    static constexpr std::size_t kTamApartadoPatrimonioM = 584;
    static constexpr std::size_t kTamApartadoPatrimonioN = 520;
    static constexpr std::size_t kTamApartadoPatrimonioO = 368;
    static constexpr std::size_t kTamApartadoPatrimonioP = 368;
    static constexpr std::size_t kTamApartadoPatrimonioQ = 872;
    static constexpr std::size_t kTamApartadoPatrimonioDEUDAS = 944;
    // Equal to the page-one record's length, but the two are independent.
    static constexpr std::size_t kTamResultadosPatrimonio = 528;
    static constexpr std::size_t kTamBytesCierre = 32;

    // Fields of DatosPaginaUnoPatrimonio that the document reads and writes (record offsets).
    static constexpr std::size_t kPaginaUnoImpreso = 0;       ///< 1 byte: printed flag
    // Right after the flag byte: bytes 1 to 20 of the record, so 6129 to 6148 of the block.
    static constexpr std::size_t kPaginaUnoJustificante = 1;  ///< 20 characters
    static constexpr std::size_t kAnchoJustificante = 20;
    // 1 + 20 = 21: the text before it fills its field up to this byte, which leaves no room for a
    // terminator. Copy by width, not as a C string.
    static constexpr std::size_t kPaginaUnoReferencia = 21;  ///< 60 characters
    static constexpr std::size_t kAnchoReferencia = 60;
    // Does not follow on from the reference, which ends at byte 80. In the block it takes bytes
    // 6128 + 128 = 6256 to 6264.
    static constexpr std::size_t kPaginaUnoNif = 128;  ///< 9 characters
    static constexpr std::size_t kAnchoNif = 9;
    // Taken from the calculation header, like the two below, so a move there is followed here
    // without an edit.
    static constexpr std::size_t kPaginaUnoPrimeraMarca = DatosPaginaUnoPatrimonio::PrimeraMarca;
    static constexpr std::size_t kPaginaUnoSegundaMarca = DatosPaginaUnoPatrimonio::SegundaMarca;
    static constexpr std::size_t kPaginaUnoTerceraMarca = DatosPaginaUnoPatrimonio::TerceraMarca;

    /// The block's bytes; a new declaration is all zero.
    std::array<unsigned char, kTamanio> datos{};

    // No range check: the caller keeps offset plus length within kTamanio. For a page-one field,
    // add both offsets, as in registro(kDatosPaginaUnoPatrimonio + kPaginaUnoNif). The pointer
    // lasts as long as this block.
    unsigned char* registro(std::size_t offset) { return datos.data() + offset; }
    // Read-only counterpart, picked when the block is const.
    const unsigned char* registro(std::size_t offset) const { return datos.data() + offset; }
};

// The object is the image and nothing more: no padding and no extra member. Adding a data member
// to the struct would break this.
static_assert(sizeof(BloqueDatos714) == BloqueDatos714::kTamanio);
// First link: 1616 == 8 + 1608. Since kApartadoPatrimonioA appears here, moving it alone also
// fails to compile.
static_assert(BloqueDatos714::kApartadoPatrimonioB ==
              BloqueDatos714::kApartadoPatrimonioA + BloqueDatos714::kTamApartadoPatrimonioA);
static_assert(BloqueDatos714::kApartadoPatrimonioC ==
              BloqueDatos714::kApartadoPatrimonioB + BloqueDatos714::kTamApartadoPatrimonioB);
static_assert(BloqueDatos714::kApartadoPatrimonioD ==
              BloqueDatos714::kApartadoPatrimonioC + BloqueDatos714::kTamApartadoPatrimonioC);
// This link and the next two hold the two unlettered records between D and E; reordering them
// means rewriting all three.
static_assert(BloqueDatos714::kDatosPaginaUnoPatrimonio ==
              BloqueDatos714::kApartadoPatrimonioD + BloqueDatos714::kTamApartadoPatrimonioD);
static_assert(BloqueDatos714::kResultadoIngresoPatrimonio ==
              BloqueDatos714::kDatosPaginaUnoPatrimonio + BloqueDatos714::kTamDatosPaginaUnoPatrimonio);
static_assert(BloqueDatos714::kApartadoPatrimonioE ==
              BloqueDatos714::kResultadoIngresoPatrimonio + BloqueDatos714::kTamResultadoIngresoPatrimonio);
static_assert(BloqueDatos714::kApartadoPatrimonioF1 ==
              BloqueDatos714::kApartadoPatrimonioE + BloqueDatos714::kTamApartadoPatrimonioE);
static_assert(BloqueDatos714::kApartadoPatrimonioF2 ==
              BloqueDatos714::kApartadoPatrimonioF1 + BloqueDatos714::kTamApartadoPatrimonioF1);
static_assert(BloqueDatos714::kApartadoPatrimonioG1 ==
              BloqueDatos714::kApartadoPatrimonioF2 + BloqueDatos714::kTamApartadoPatrimonioF2);
static_assert(BloqueDatos714::kApartadoPatrimonioG2 ==
              BloqueDatos714::kApartadoPatrimonioG1 + BloqueDatos714::kTamApartadoPatrimonioG1);
static_assert(BloqueDatos714::kApartadoPatrimonioG3 ==
              BloqueDatos714::kApartadoPatrimonioG2 + BloqueDatos714::kTamApartadoPatrimonioG2);
static_assert(BloqueDatos714::kApartadoPatrimonioG4 ==
              BloqueDatos714::kApartadoPatrimonioG3 + BloqueDatos714::kTamApartadoPatrimonioG3);
static_assert(BloqueDatos714::kApartadoPatrimonioH1 ==
              BloqueDatos714::kApartadoPatrimonioG4 + BloqueDatos714::kTamApartadoPatrimonioG4);
static_assert(BloqueDatos714::kApartadoPatrimonioH2 ==
              BloqueDatos714::kApartadoPatrimonioH1 + BloqueDatos714::kTamApartadoPatrimonioH1);
static_assert(BloqueDatos714::kApartadoPatrimonioI ==
              BloqueDatos714::kApartadoPatrimonioH2 + BloqueDatos714::kTamApartadoPatrimonioH2);
static_assert(BloqueDatos714::kApartadoPatrimonioJ ==
              BloqueDatos714::kApartadoPatrimonioI + BloqueDatos714::kTamApartadoPatrimonioI);
static_assert(BloqueDatos714::kApartadoPatrimonioK ==
              BloqueDatos714::kApartadoPatrimonioJ + BloqueDatos714::kTamApartadoPatrimonioJ);
static_assert(BloqueDatos714::kApartadoPatrimonioL ==
              BloqueDatos714::kApartadoPatrimonioK + BloqueDatos714::kTamApartadoPatrimonioK);
static_assert(BloqueDatos714::kApartadoPatrimonioM ==
              BloqueDatos714::kApartadoPatrimonioL + BloqueDatos714::kTamApartadoPatrimonioL);
static_assert(BloqueDatos714::kApartadoPatrimonioN ==
              BloqueDatos714::kApartadoPatrimonioM + BloqueDatos714::kTamApartadoPatrimonioM);
static_assert(BloqueDatos714::kApartadoPatrimonioO ==
              BloqueDatos714::kApartadoPatrimonioN + BloqueDatos714::kTamApartadoPatrimonioN);
static_assert(BloqueDatos714::kApartadoPatrimonioP ==
              BloqueDatos714::kApartadoPatrimonioO + BloqueDatos714::kTamApartadoPatrimonioO);
static_assert(BloqueDatos714::kApartadoPatrimonioQ ==
              BloqueDatos714::kApartadoPatrimonioP + BloqueDatos714::kTamApartadoPatrimonioP);
static_assert(BloqueDatos714::kApartadoPatrimonioDEUDAS ==
              BloqueDatos714::kApartadoPatrimonioQ + BloqueDatos714::kTamApartadoPatrimonioQ);
// The debts record is checked like the lettered ones: 20456 + 944 = 21400.
static_assert(BloqueDatos714::kResultadosPatrimonio ==
              BloqueDatos714::kApartadoPatrimonioDEUDAS + BloqueDatos714::kTamApartadoPatrimonioDEUDAS);
static_assert(BloqueDatos714::kBytesCierre ==
              BloqueDatos714::kResultadosPatrimonio + BloqueDatos714::kTamResultadosPatrimonio);
// Last link. Together they show that the records fill the block from byte 8 to its end without gap
// or overlap; the field offsets inside page one have no such check.
static_assert(BloqueDatos714::kTamanio == BloqueDatos714::kBytesCierre + BloqueDatos714::kTamBytesCierre);
