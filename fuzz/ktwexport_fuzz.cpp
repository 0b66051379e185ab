// libFuzzer target of the exchange-file readers: objects of every section, keyed records and
// the answer of the force-selection tool (its cut count from the first byte).
#include "ktwlib/ktwexport.h"

#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_input.h"
#include "ktwlib/ktwbeamcut.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    Clear_KTWExport_Read_Error();
    if (Find_KTWExport_Section_Marker(f, 1, 1)) Free_KTWExportObject(Read_KTWExportObject_Header(f));
    if (Find_KTWExport_Section_Marker(f, 3, 1)) {
        // The cap of 1000 objects bounds the loop if neither a null object nor one of type 1
        // comes.
        for (int n = 0; n < 1000; ++n) {
            KTW_EXPORT_OBJECT* o = Read_KTWExportObject(f);
            if (o == nullptr) break;
            // The type is noted before the object is freed, since it decides afterwards whether to
            // stop.
            const bool end = o->type == 1;
            Free_KTWExportObject(o);
            if (end) break;
        }
    }
    // Each group of readers starts again at the first byte, wherever the one before stopped.
    std::rewind(f);
    for (int n = 0; n < 1000; ++n) {
        KTW_EXPORT_KEYED_RECORD* r = New_KTWExport_Keyed_Record();
        // The result is tested only after the values were fetched and the record freed, so a
        // failed read leaks nothing and the look-up also meets incomplete records.
        const int ok = Read_KTWExport_Keyed_Record(f, nullptr, r);
        double values[13];
        Get_KTWExport_Record_Doubles(r, nullptr, 13, values);
        Free_KTWExport_Keyed_Record(r);
        if (!ok) break;
    }
    std::rewind(f);
    Read_BeamCut_Single_Answer(f);
    // The second argument cycles through 1 to 5: set 0 gives 1, set 4 gives 5, set 5 gives 1
    // again.
    for (int set = 0; set < Get_BeamCut_Result_Count() && set < 100; ++set) Get_BeamCut_Result_Info(set, 1 + set % 5);
    std::rewind(f);
    // The remainder keeps the count within 0 to 11 (a first byte of 25 gives 1); empty input has
    // no first byte and takes 1.
    Read_BeamCut_Multi_Answer(f, size > 0 ? data[0] % 12 : 1);
    float forces[6 * BEAMCUT_MAX_CUTS];
    for (int set = 0; set < Get_BeamCut_Result_Count() && set < 100; ++set) Get_BeamCut_Result_Forces(set, forces);
    Free_BeamCut_Results();
    std::fclose(f);
    return 0;
}
