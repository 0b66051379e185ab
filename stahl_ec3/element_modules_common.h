// Internal to the element modules (element_modules.cpp and element_modules_plate.cpp): the
// pieces their record readers and writers, data checks, print-outs and calculations share.
// Defined in element_modules.cpp. Not for use outside these two files.
#pragma once

#include <cstdio>

#include "stahl_ec3/check_print.h"
#include "stahl_ec3/fastener_record.h"
#include "stahl_ec3/lapjoint_record.h"
#include "stahl_ec3/partial_factors.h"
#include "stahl_ec3/plate_record.h"

namespace element_modules_detail {

// "  (genormt)" for standard partial factors, else "  (benutzerdefiniert)".
const char* Standard_Text(int standard);

using check_print::Indent;

// "Widerstand < 0" / "Widerstand = 0" of a resistance F (N) to oli (may be null); 1 when one
// applies.
int Report_Group_Resistance(FILE* oli, double F);

// The "Widerstand = 0" note line of a resistance that could not be determined (oli may be null).
void Report_Zero_Resistance(FILE* oli);

// Fills block with the EC3 partial factors of the national annex when standard is 1; false
// when standard is not 1 or the annex has none (block is then not to be used).
[[nodiscard]] bool Take_Standard_Factors(int standard, double (&block)[9]);

// Fastener defaults, a 20 mm connection plate and the default material of the plate.
void Set_Fastener_Plate_Defaults(FASTENER_RECORD* fastener, PLATE_RECORD* plate);

// The data checks of the fastener and of the connection plate ("Anschlussblech: "); both are
// always run. 1 when either finds an error.
int Check_Fastener_Plate_Data(FASTENER_RECORD* fastener, PLATE_RECORD* plate, FILE* oli, int show);

// "Verbindungsmittel:" and "Anschlussblech:" with the indented input of each.
void Print_Fastener_Plate_Input(const FASTENER_RECORD* fastener, const PLATE_RECORD* plate, FILE* oli, int long_form);

// The " %d\n" version line of a module record; 1 on a write error.
[[nodiscard]] int Write_Module_Version(FILE* file, int version);

// Reads the version of a module record into *v and checks it against the program's version;
// 1 when it cannot be read or is not accepted.
[[nodiscard]] int Read_Module_Version(FILE* file, int program_version, int* v);

// 1 when the stream has seen a write error, else 0.
int Module_Write_Result(FILE* file);

// Sets up r with its own factor set (only gamma_M2 taken from the module, the others the set's
// initial values). The fastener is not copied into it: the resistances get it on its own.
void Init_Module_Joint(LAP_JOINT_RECORD* r, PARTIAL_FACTOR_SET* set, double gamma_M2);

// Tension category E for preloaded slip-resistant bolts, else D, written to r. True for E.
bool Set_Tension_Category(LAP_JOINT_RECORD* r, const FASTENER_RECORD& fastener);
// "Schraubenkategorie E/D:" at level 2 and above.
void Print_Tension_Category(bool category_E, FILE* oli, int level);

}  // namespace element_modules_detail
