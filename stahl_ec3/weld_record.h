// Weld record of the EC3 checks: one fillet, slot, butt or plug weld with its throat, length,
// opening angle and, for slot and plug welds, its hole (EN 1993-1-8, 4.3 and 4.5).
//
// Units: lengths mm, angles degrees. The record is plain data owned by its holder (the
// model's uniform weld, a weld connection, an input page). Every operation accepts a null
// record and does nothing (0, or 1 for the file operations).
#pragma once

#include <cstdio>

struct NAD_EC3_BLOCK;
struct CHECK_FINDINGS;

inline constexpr int WELD_RECORD_VERSION = 2;

// WELD_KIND
inline constexpr int WELD_FILLET = 0;  // "Kehlnaht"
inline constexpr int WELD_SLOT = 1;    // "Schlitznaht"
inline constexpr int WELD_BUTT = 2;    // "Stumpfnaht"
inline constexpr int WELD_PLUG = 3;    // "Lochschweißung"

struct WELD_RECORD {
    int kind;              // WELD_FILLET ... WELD_PLUG
    double a;              // throat thickness (plug weld: thickness of the plug weld)
    double e;              // penetration depth of a fillet weld; e > 0.1: a includes it
    double l_w;            // weld length
    double theta;          // opening angle; default 90; below 0.1 for plates in line
    double d;              // slot width or hole diameter
    double l;              // slot or hole length
    int full_penetration;  // 1: butt weld welded through
    int full_length;       // 1: carried out over its whole length, no end craters deducted
};

WELD_RECORD* Init_Weld_Record(WELD_RECORD* w);                    // kind 0, lengths 0, theta 90, flags 0; returns w
void Set_Weld_Defaults(WELD_RECORD* w);                           // fillet weld a = 4 mm, theta 90, full_length 1
void Copy_Weld_Record(const WELD_RECORD* src, WELD_RECORD* dst);  // dst initialised, then src
// 1 when kinds and flags are equal and the lengths and the angle agree within 0.01.
int Compare_Weld_Record(const WELD_RECORD* a, const WELD_RECORD* b);
int Write_Weld_Record(FILE* file, const WELD_RECORD* w);  // record version 2; 0 ok, 1 failure
// Versions 0 to 2 (a version-0 line leaves l_w and full_length 0, below 2 e is 0). A newer
// version is refused (record unchanged, 1); a short read returns 1 with the fields read so far.
int Read_Weld_Record(FILE* file, WELD_RECORD* w);

// Which rule gave the effective length.
enum WELD_EFFECTIVE_LENGTH_RULE {
    WELD_LEFF_NONE,     // no weld length: l_eff = 0, no formula
    WELD_LEFF_SLOT,     // 2 (l - d)
    WELD_LEFF_PLUG,     // l
    WELD_LEFF_CRATERS,  // l_w - 2a (end craters of a fillet weld)
    WELD_LEFF_FULL      // l_w
};
struct WELD_EFFECTIVE_LENGTH_RESULT {
    int rule;      // WELD_EFFECTIVE_LENGTH_RULE
    double l_eff;  // mm
};
// Effective length l_eff (mm): slot 2 (l - d), plug l, fillet without full_length l_w - 2a,
// else l_w (0 for l_w <= 0.001).
WELD_EFFECTIVE_LENGTH_RESULT Compute_Weld_Effective_Length(const WELD_RECORD* w);
// Its formula line as a detailed value finding (nothing for WELD_LEFF_NONE).
void Find_Weld_Effective_Length(const WELD_EFFECTIVE_LENGTH_RESULT& r, CHECK_FINDINGS& findings);
// Its formula line (nothing for WELD_LEFF_NONE or without a file).
void Print_Weld_Effective_Length(const WELD_EFFECTIVE_LENGTH_RESULT& r, FILE* oli);
// Computes, prints the formula line when a file is given, and returns l_eff.
double Calc_Weld_Effective_Length(const WELD_RECORD* w, FILE* oli);
// 1 when a fillet weld or a butt weld not welded through is statically ineffective
// (l_eff < 30 mm or l_eff < 6a, EN 1993-1-8 4.5.1); the print lines are notes.
int Check_Weld_Effective_Length(int kind, int full_penetration, double a, double l_eff, FILE* oli, const char* prefix,
                                int print_all);
// The same rule collecting both lines into `findings`: a note when the length is short, else a
// passed rule of the detailed print.
int Check_Weld_Effective_Length(int kind, int full_penetration, double a, double l_eff, const char* prefix,
                                CHECK_FINDINGS& findings);
// Data check of a weld against the thicknesses t1, t2 (mm; 0 for not given) of the plates it
// joins. side_mode: 0 both sides, 1 or 2 one side. May set theta (to 90 for kinds without an
// angle) and the hole length of a plug weld. The throat rules are report notes; 1 on an error.
// The German throat rules follow `annex`; null takes the active national-annex set.
int Check_Weld_Data(WELD_RECORD* w, double t1, double t2, int side_mode, int hollow_section, FILE* oli, int show,
                    const char* prefix, int print_all, const NAD_EC3_BLOCK* annex = nullptr);
// The same check collecting its lines into `findings` in one pass (the rules met as detailed
// findings) and printing nothing; the old form prints them at once, the detailed ones with
// print_all. The message boxes follow show in both.
int Check_Weld_Data(WELD_RECORD* w, double t1, double t2, int side_mode, int hollow_section, int show,
                    const char* prefix, const NAD_EC3_BLOCK* annex, CHECK_FINDINGS& findings);
