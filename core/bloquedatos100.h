/*
 * Lays out the form 100 block as one byte array plus compile-time tables of record offsets and
 * record sizes. Code takes an offset constant, gets the record's address from registro() and
 * copies fields to or from there. The assertions after the struct tie both tables together: a
 * record must start where the one before it ends, and the last must end at the block size. The
 * constants take no room in the object, so the array is its whole content.
 */
#pragma once

#include <array>
#include <cstddef>

/// Income-tax declaration data block (form 100): a fixed 67,280-byte little-endian image,
/// stored whole in `DatosDec.datos` and in transfer files. Records follow one another
/// without gaps; a record is addressed as the block's start plus its offset below.
/// Fields are read and written with memcpy at their offsets, never through a struct cast.
struct BloqueDatos100 {
    // Start of the last record plus its size: 60168 + 7112 = 67280. Any change here also changes
    // the length of the stored image.
    static constexpr std::size_t kTamanio = 67280;

    // Record offsets inside the block.
    static constexpr std::size_t kDatosPersonales = 0;
    // The previous start plus the previous size: 0 + 592 = 592. The offsets below follow the same
    // sum, and all of them are multiples of 8.
    static constexpr std::size_t kDatosFamiliares = 592;
    static constexpr std::size_t kDatosApartadoA = 4408;
    static constexpr std::size_t kDatosApartadoB = 5672;
    static constexpr std::size_t kDatosApartadoC = 7752;
    static constexpr std::size_t kDatosApartadoD = 8080;
    // The E records run on without a gap: 8992 + 1480 = 10472 for E2, then 10472 + 1480 = 11952
    // for E3.
    static constexpr std::size_t kDatosApartadoE1 = 8992;
    static constexpr std::size_t kDatosApartadoE2 = 10472;
    static constexpr std::size_t kDatosApartadoE3 = 11952;
    static constexpr std::size_t kDatosApartadoE4 = 12160;
    static constexpr std::size_t kDatosApartadoE5 = 18376;
    // Follows the long E5 record: 18376 + 8368 = 26744.
    static constexpr std::size_t kDatosApartadoF1 = 26744;
    static constexpr std::size_t kDatosApartadoF2 = 27480;
    static constexpr std::size_t kDatosApartadoF3 = 27688;
    static constexpr std::size_t kDatosApartadoF4 = 27808;
    static constexpr std::size_t kDatosApartadoG1 = 28088;
    static constexpr std::size_t kDatosApartadoG2 = 29200;
    // G2 takes 15960 bytes, so G3 starts at 29200 + 15960 = 45160.
    static constexpr std::size_t kDatosApartadoG3 = 45160;
    static constexpr std::size_t kDatosApartadoH = 45440;
    static constexpr std::size_t kDatosApartadoI = 45600;
    static constexpr std::size_t kDatosApartadoJ = 46824;
    static constexpr std::size_t kDatosApartadoK = 47128;
    static constexpr std::size_t kDatosApartadoL = 47248;
    static constexpr std::size_t kDatosApartadoM = 47808;
    // M4 is a record of its own, not a part of M: M ends at 47808 + 2504 = 50312, where this one
    // starts.
    static constexpr std::size_t kDatosApartadoM4 = 50312;
    static constexpr std::size_t kDatosApartadoN = 57408;
    // The last record; it has no successor, so the assertion on the block size checks its length.
    static constexpr std::size_t kDatosLiquidacion = 60168;

    // Record sizes in bytes.
    static constexpr std::size_t kTamDatosPersonales = 592;
    // Growing a record moves every later one: 8 more bytes here would mean 8 more on each offset
    // from kDatosApartadoA on, and on kTamanio. Images already stored would still have the old
    // layout.
    static constexpr std::size_t kTamDatosFamiliares = 3816;
    static constexpr std::size_t kTamDatosApartadoA = 1264;
    static constexpr std::size_t kTamDatosApartadoB = 2080;
    static constexpr std::size_t kTamDatosApartadoC = 328;
    static constexpr std::size_t kTamDatosApartadoD = 912;
    static constexpr std::size_t kTamDatosApartadoE1 = 1480;
    // Same length as E1, yet a separate constant, so either can change without the other.
    static constexpr std::size_t kTamDatosApartadoE2 = 1480;
    static constexpr std::size_t kTamDatosApartadoE3 = 208;
    static constexpr std::size_t kTamDatosApartadoE4 = 6216;
    static constexpr std::size_t kTamDatosApartadoE5 = 8368;
    static constexpr std::size_t kTamDatosApartadoF1 = 736;
    static constexpr std::size_t kTamDatosApartadoF2 = 208;
    static constexpr std::size_t kTamDatosApartadoF3 = 120;
    static constexpr std::size_t kTamDatosApartadoF4 = 280;
    static constexpr std::size_t kTamDatosApartadoG1 = 1112;
    // The largest record, almost a quarter of the block.
    static constexpr std::size_t kTamDatosApartadoG2 = 15960;
    static constexpr std::size_t kTamDatosApartadoG3 = 280;
    static constexpr std::size_t kTamDatosApartadoH = 160;
    static constexpr std::size_t kTamDatosApartadoI = 1224;
    static constexpr std::size_t kTamDatosApartadoJ = 304;
    static constexpr std::size_t kTamDatosApartadoK = 120;
    static constexpr std::size_t kTamDatosApartadoL = 560;
    static constexpr std::size_t kTamDatosApartadoM = 2504;
    static constexpr std::size_t kTamDatosApartadoM4 = 7096;
    static constexpr std::size_t kTamDatosApartadoN = 2760;
    // Use the size that pairs with the offset when copying or clearing a whole record; a longer
    // one would run into the next record or, here, past the array.
    static constexpr std::size_t kTamDatosLiquidacion = 7112;

    /// The block's bytes; a new declaration is all zero.
    std::array<unsigned char, kTamanio> datos{};

    // Adds the offset with no range check, so pass one of the record offsets above, plus a field
    // offset if needed. The pointer goes into this object's own array: it is valid while the block
    // lives, and a copy of the block has different addresses.
    unsigned char* registro(std::size_t offset) { return datos.data() + offset; }
    // Chosen for a const block, so code that only reads cannot write through the pointer.
    const unsigned char* registro(std::size_t offset) const { return datos.data() + offset; }
};

// Proves there is no padding around the array, so the object's bytes are exactly the image that is
// stored.
static_assert(sizeof(BloqueDatos100) == BloqueDatos100::kTamanio);
// First link of the chain: 592 == 0 + 592. A wrong offset or size stops the build here instead of
// shifting fields at run time. When a record is inserted, the link between its two neighbours has
// to be replaced by two.
static_assert(BloqueDatos100::kDatosFamiliares ==
              BloqueDatos100::kDatosPersonales + BloqueDatos100::kTamDatosPersonales);
static_assert(BloqueDatos100::kDatosApartadoA ==
              BloqueDatos100::kDatosFamiliares + BloqueDatos100::kTamDatosFamiliares);
static_assert(BloqueDatos100::kDatosApartadoB == BloqueDatos100::kDatosApartadoA + BloqueDatos100::kTamDatosApartadoA);
static_assert(BloqueDatos100::kDatosApartadoC == BloqueDatos100::kDatosApartadoB + BloqueDatos100::kTamDatosApartadoB);
static_assert(BloqueDatos100::kDatosApartadoD == BloqueDatos100::kDatosApartadoC + BloqueDatos100::kTamDatosApartadoC);
static_assert(BloqueDatos100::kDatosApartadoE1 == BloqueDatos100::kDatosApartadoD + BloqueDatos100::kTamDatosApartadoD);
static_assert(BloqueDatos100::kDatosApartadoE2 ==
              BloqueDatos100::kDatosApartadoE1 + BloqueDatos100::kTamDatosApartadoE1);
static_assert(BloqueDatos100::kDatosApartadoE3 ==
              BloqueDatos100::kDatosApartadoE2 + BloqueDatos100::kTamDatosApartadoE2);
static_assert(BloqueDatos100::kDatosApartadoE4 ==
              BloqueDatos100::kDatosApartadoE3 + BloqueDatos100::kTamDatosApartadoE3);
static_assert(BloqueDatos100::kDatosApartadoE5 ==
              BloqueDatos100::kDatosApartadoE4 + BloqueDatos100::kTamDatosApartadoE4);
static_assert(BloqueDatos100::kDatosApartadoF1 ==
              BloqueDatos100::kDatosApartadoE5 + BloqueDatos100::kTamDatosApartadoE5);
static_assert(BloqueDatos100::kDatosApartadoF2 ==
              BloqueDatos100::kDatosApartadoF1 + BloqueDatos100::kTamDatosApartadoF1);
static_assert(BloqueDatos100::kDatosApartadoF3 ==
              BloqueDatos100::kDatosApartadoF2 + BloqueDatos100::kTamDatosApartadoF2);
static_assert(BloqueDatos100::kDatosApartadoF4 ==
              BloqueDatos100::kDatosApartadoF3 + BloqueDatos100::kTamDatosApartadoF3);
// The chain crosses from one letter to the next just as it does inside one: 27808 + 280 = 28088.
static_assert(BloqueDatos100::kDatosApartadoG1 ==
              BloqueDatos100::kDatosApartadoF4 + BloqueDatos100::kTamDatosApartadoF4);
static_assert(BloqueDatos100::kDatosApartadoG2 ==
              BloqueDatos100::kDatosApartadoG1 + BloqueDatos100::kTamDatosApartadoG1);
static_assert(BloqueDatos100::kDatosApartadoG3 ==
              BloqueDatos100::kDatosApartadoG2 + BloqueDatos100::kTamDatosApartadoG2);
static_assert(BloqueDatos100::kDatosApartadoH ==
              BloqueDatos100::kDatosApartadoG3 + BloqueDatos100::kTamDatosApartadoG3);
static_assert(BloqueDatos100::kDatosApartadoI == BloqueDatos100::kDatosApartadoH + BloqueDatos100::kTamDatosApartadoH);
static_assert(BloqueDatos100::kDatosApartadoJ == BloqueDatos100::kDatosApartadoI + BloqueDatos100::kTamDatosApartadoI);
static_assert(BloqueDatos100::kDatosApartadoK == BloqueDatos100::kDatosApartadoJ + BloqueDatos100::kTamDatosApartadoJ);
static_assert(BloqueDatos100::kDatosApartadoL == BloqueDatos100::kDatosApartadoK + BloqueDatos100::kTamDatosApartadoK);
static_assert(BloqueDatos100::kDatosApartadoM == BloqueDatos100::kDatosApartadoL + BloqueDatos100::kTamDatosApartadoL);
// M4 is checked against M, and N in turn against M4, so both links must stay.
static_assert(BloqueDatos100::kDatosApartadoM4 == BloqueDatos100::kDatosApartadoM + BloqueDatos100::kTamDatosApartadoM);
static_assert(BloqueDatos100::kDatosApartadoN ==
              BloqueDatos100::kDatosApartadoM4 + BloqueDatos100::kTamDatosApartadoM4);
static_assert(BloqueDatos100::kDatosLiquidacion ==
              BloqueDatos100::kDatosApartadoN + BloqueDatos100::kTamDatosApartadoN);
// Closes the chain at the far end. With the links above it shows that the record sizes add up to
// the whole block, with no gap and no overlap. Fields inside a record are not covered.
static_assert(BloqueDatos100::kTamanio == BloqueDatos100::kDatosLiquidacion + BloqueDatos100::kTamDatosLiquidacion);
