// Link of the steel profile record to the rolled-section data: the one-time set-up and the
// availability of the profile manager, the lookup of a profile name, the transfer of its values
// into the record (cm-based table units to mm), the normalisation of HE names, the profile type
// of a rolled-profile name and the net area of bolted angles.
//
// Single-threaded: run-wide flags, and a handle's entry is the library's one static record,
// valid only until the next lookup.
#pragma once

#include "stahl_ec3/steel_profile.h"
#include "vemoextr/profil_wall.h"

struct PROFILE_HANDLE {
    char name[STEEL_PROFILE_NAME_SIZE];  // as found, trimmed, padded with blanks to 39
    PROFILE_DATA* entry;                 // null when the name is not known
};

// 1 when the new profile manager is available. The first call sets up the link; every call
// clears a given handle.
int Check_Profile_Manager_Link(PROFILE_HANDLE* handle);
// Looks the trimmed name up; nothing happens for a null handle or name.
void Find_Profile_in_Manager(PROFILE_HANDLE* handle, const char* name);
// Fills dimensions, name and section values of the record from the handle's entry (the
// "???" profile when the name is unknown). Nothing happens for a null handle or record.
void Take_Profile_from_Manager(PROFILE_HANDLE* handle, STEEL_PROFILE* p);
// HEA280 -> HE280A, heb 300 -> HE 300B; other names unchanged.
void Normalise_HE_Profile_Name(char* name);
// 1 when *type fits the named profile or has been set from it (type 0), else 0.
int Match_Profile_Type_to_Name(const char* name, int* type);
// 0 when the record now holds that rolled profile, 1 when the name has no known shape class.
int Set_Steel_Profile_from_Manager(STEEL_PROFILE* p, const char* name);
// Net area (mm2): A - n d0 t; an angle connected by its shorter leg (by more than 0.1 mm)
// uses the area of the equal-leg angle of that leg. connected_leg 0: leg 1 (h, t_w), 1: leg 2.
double Calc_Profile_Net_Area(const STEEL_PROFILE* p, int connected_leg, int n, double d0, double t);

// Resets the run-wide flags (tests only).
void Reset_Profile_Manager_Link();
