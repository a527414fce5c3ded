#pragma once

#include <string>

// Stateless validators of the field checks. Texts are Windows-1252.
namespace pradel {

// 0, 1, 2, 3, 20-23 for the recognised identifier kinds; negative codes for the faults.
int CheckTaxIdentifier(const std::string& texto);
bool CheckSurnameAndName(const std::string& texto);
bool IsNameCharacter(unsigned char c);
// 0 valid, 1 first check digit wrong, 2 second wrong; a text shorter than 20 gives 1.
int CheckBankAccount(const std::string& texto);
int CheckAccountAlternative(const std::string& texto);
bool CheckMonthName(const std::string& texto);
bool CheckMonthNumber(int mes);

}  // namespace pradel
