// libFuzzer target of the profile tables: the PROFIL value table (record count and bisection),
// the rolled-profile database records, the profile description record and the user
// cross-section file XAMO.EIN of the sibling cross-section program.
#include "vemoextr/profil.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "vemoextr/profil_description.h"
#include "vemoextr/profildata.h"
#include "vemoextr/qimport_file.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (std::FILE* f = fuzz_input::Open_Memory(data, size)) {
        const int count = Count_Profil_Records(f);
        float values[PROFIL_VALUE_COUNT];
        char code[8];
        static const char* const names[] = {"HEA200", "IPE 300", "", "ZZZZ", "A"};
        for (const char* name : names) {
            Find_Profil_Record(name, f, count > 0 ? count : 1, values, code);
            Is_Profil_Record_Missing(name, f, count > 0 ? count : 1, values, code);
        }
        std::fclose(f);
    }
    if (std::FILE* f = fuzz_input::Open_Memory(data, size)) {
        ROLLED_PROFILE rec{};
        for (int i = 0; i < 64 && Read_ProfilData_Record(f, &rec); ++i) {}
        std::free(rec.name);  // the owned texts (malloc'd by the reader)
        std::free(rec.alt_name);
        std::fclose(f);
    }
    if (std::FILE* f = fuzz_input::Open_Memory(data, size)) {
        PROFILE_DESCRIPTION d{};
        Init_Profile_Description(&d);
        Read_Profile_Description(f, &d);
        Release_Profile_Description(&d);
        std::fclose(f);
    }
    for (const int modeller : {0, 1}) {
        if (std::FILE* f = fuzz_input::Open_Memory(data, size)) {
            auto* section = new XAMO_USER_SECTION();  // large record: not on the stack
            Read_XAMO_Section(f, "#Q000001", modeller, section, nullptr);
            delete section;
            XAMO_USER_POLYGONS polygons;
            Read_XAMO_Polygon_Section(f, "#Q000001", &polygons);
            std::fclose(f);
        }
    }
    return 0;
}
