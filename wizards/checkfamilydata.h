#pragma once

class CDatosFam;

/// The whole-data check of the family-data sheet, run on Aceptar over the sheet's copies: the rules
/// in their fixed order, stopping at the first error (message, then the sheet shows the page
/// concerned). On the way it normalises the rows' birth years and attribution letters and, on the
/// sheet's copy of the payer rows, caps the pension-plan contributions. 1 when the sheet may close.
int CheckFamilyData(CDatosFam& hoja);
