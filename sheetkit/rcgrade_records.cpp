#include "sheetkit/rcgrade_records.h"

#include <cctype>
#include <cstdio>

#include "sheetkit/datafile.h"

namespace {

constexpr double NORMAL_DENSITY = 2200.0;

// Opens a record: 0 with the name read, 1 on any error. A record whose first token is not a
// number has no version line; its first token is the name and it counts as version 0.
int Begin_Grade_Record(double program_version, char* name, int name_size, double* version, bool* opened) {
    *opened = false;
    const long start = Tell_Data_File();
    if (start < 0) return 1;
    char first[DATA_TEXT_BYTES] = "";
    if (Read_Data_Item(first, 't', 0.0, 0.0) != 0) return 1;
    if (!std::isdigit(static_cast<unsigned char>(first[0]))) {
        *version = 0.0;
        std::snprintf(name, static_cast<std::size_t>(name_size), "%s", first);
        return 0;
    }
    if (Seek_Data_File(start) != 0) return 1;
    *opened = true;
    if (Begin_Read_Data_Structure(program_version) != 0) return 1;
    *version = Get_Data_Structure_Version();
    char text[DATA_TEXT_BYTES] = "";
    if (Read_Data_Item(text, 't', 0.0, 0.0) != 0) return 1;
    std::snprintf(name, static_cast<std::size_t>(name_size), "%s", text);
    return 0;
}

// An item that came with version since: read when the record has it, else the default. The
// version-0 records are read outside a structure, so presence is decided here, not by the kit.
int Read_Double_Since(double* value, double record_version, double since, double fallback) {
    if (since > record_version + 1e-9) {
        *value = fallback;
        return 0;
    }
    return Read_Data_Item(value, 'd', 0.0, 0.0);
}

int Read_Int_Since(int* value, double record_version, double since, int fallback) {
    if (since > record_version + 1e-9) {
        *value = fallback;
        return 0;
    }
    return Read_Data_Item(value, 'i', 0.0, 0.0);
}

}  // namespace

int Write_Concrete_Grade(const CONCRETE_GRADE* grade) {
    const double reserved = 0.0;
    int r = Write_Data_Structure_Version(CONCRETE_GRADE_RECORD_VERSION);
    r |= Write_Data_Item(grade->name, 't');
    r |= Write_Data_Item(&grade->f_ck, 'd');
    r |= Write_Data_Item(&grade->alpha, 'd');
    r |= Write_Data_Item(&grade->eps_c2, 'd');
    r |= Write_Data_Item(&grade->eps_c2u, 'd');
    r |= Write_Data_Item(&grade->n, 'd');
    r |= Write_Data_Item(&grade->lightweight, 'i');
    r |= Write_Data_Item(&grade->rho, 'd');
    r |= Write_Data_Item(&reserved, 'd');
    r |= Write_Data_Item(&grade->flag, 'i');
    r |= Write_Data_Item(&grade->E_cm, 'd');
    if (Write_Data_Line_End() == EOF) r = 1;  // the kit answers the byte written or EOF
    End_Write_Data_Structure();
    return r != 0 ? 1 : 0;
}

int Read_Concrete_Grade(CONCRETE_GRADE* grade) {
    double version = 0.0;
    bool opened = false;
    int r = Begin_Grade_Record(CONCRETE_GRADE_RECORD_VERSION, grade->name, RC_GRADE_NAME_SIZE, &version, &opened);
    if (r == 0) {
        double reserved = 0.0;
        r |= Read_Data_Item(&grade->f_ck, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&grade->alpha, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&grade->eps_c2, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&grade->eps_c2u, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&grade->n, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&grade->lightweight, 'i', 0.0, 0.0);
        r |= Read_Data_Item(&grade->rho, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&reserved, 'd', 0.0, 0.0);
        if (r == 0) {
            if (grade->lightweight == 0) grade->rho = NORMAL_DENSITY;
            double E_cm = Calc_Concrete_E_Modulus(grade->f_ck);
            if (grade->lightweight != 0) {
                const double ratio = grade->rho / NORMAL_DENSITY;
                E_cm *= ratio * ratio;
            }
            r |= Read_Int_Since(&grade->flag, version, 1.2, 1);
            r |= Read_Double_Since(&grade->E_cm, version, 1.1, E_cm);
        }
    }
    if (opened) End_Read_Data_Structure();
    return r != 0 ? 1 : 0;
}

int Write_Rebar_Grade(const REBAR_GRADE* grade) {
    const double reserved = 0.0;
    int r = Write_Data_Structure_Version(REBAR_GRADE_RECORD_VERSION);
    r |= Write_Data_Item(grade->name, 't');
    r |= Write_Data_Item(&grade->f_yk, 'd');
    r |= Write_Data_Item(&grade->f_tk, 'd');
    r |= Write_Data_Item(&grade->eps_uk, 'd');
    r |= Write_Data_Item(&grade->E_s, 'd');
    r |= Write_Data_Item(&reserved, 'd');
    if (Write_Data_Line_End() == EOF) r = 1;  // the kit answers the byte written or EOF
    End_Write_Data_Structure();
    return r != 0 ? 1 : 0;
}

int Read_Rebar_Grade(REBAR_GRADE* grade) {
    double version = 0.0;
    bool opened = false;
    int r = Begin_Grade_Record(REBAR_GRADE_RECORD_VERSION, grade->name, RC_GRADE_NAME_SIZE, &version, &opened);
    if (r == 0) {
        double reserved = 0.0;
        r |= Read_Data_Item(&grade->f_yk, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&grade->f_tk, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&grade->eps_uk, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&grade->E_s, 'd', 0.0, 0.0);
        r |= Read_Data_Item(&reserved, 'd', 0.0, 0.0);
    }
    if (opened) End_Read_Data_Structure();
    return r != 0 ? 1 : 0;
}
