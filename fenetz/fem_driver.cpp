// The solution run of fenetz (declared in fenetz/fem_solver.h).
#include "fenetz/fem_solver.h"

#include "fenetz/analysis_input.h"
#include "fenetz/analysis_reader.h"
#include "fenetz/element_dispatch.h"
#include "fenetz/line_elements.h"
#include "fenetz/plane_stress_handlers.h"
#include "fenetz/diagnostics.h"
#include "fenetz/profile_solver.h"
#include "fenetz/progress.h"
#include "fenetz/renumber.h"
#include "fenetz/result_file.h"
#include "fenetz/solver_model.h"
#include "platform/system/ktwfile.h"

#include <cstdio>
#include <ctime>

namespace {

void Print_Time(const char* label) {
    if (!fem_verbose) return;
    const std::time_t now = std::time(nullptr);
    char text[64] = "";
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y\n", std::localtime(&now));
    std::printf(label, text);
}

}  // namespace

void Reset_FEM_Model() {
    Reset_Solver_Model();
    Reset_Line_Elements();
    Reset_FEM_Input();
    Reset_Model_Type();
    Reset_Crack_Settings();
}

int Make_FEM() {
    Print_Time("\nFEM Start: %s");
    Reset_FEM_Model();
    Set_FEM_Paths(Get_Mesh_Path());
    FEM_SOLVER_MODEL& m = FEM_Model();
    std::remove(m.result_path.c_str());
    // Each step that fails says which file or step it was (fenetz/diagnostics.h).
    if (!Read_FEM_Mesh(m.mesh_path.c_str())) {
        Report_Fenetz_Step_Failure("die Berechnung", m.mesh_path.c_str());
        return 0;
    }
    if (!Read_FEM_Input()) {
        Report_Fenetz_Step_Failure("die Berechnung", m.input_path.c_str());
        return 0;
    }
    if (!Check_Model_Supports()) return 0;
    Print_Used_Memory();
    Optimize_Bandwidth();
    Print_Used_Memory();
    if (!Calc_Stresses()) {
        Report_Fenetz_Failure("die Berechnung ist fehlgeschlagen: das Gleichungssystem des Netzes ist nicht lösbar");
        return 0;
    }
    Print_Used_Memory();
    // A result file that cannot be written whole must not pass for a solved run; nor one whose
    // mesh (written without waiting for the disk) could be lost in a power cut while it stands.
    if (KTW_Sync_File(m.mesh_path.c_str()) != 0 || !Write_FEM_Result_File(m.result_path.c_str())) {
        Report_Fenetz_Failure("die Ergebnisdatei %s ist nicht geschrieben", m.result_path.c_str());
        return 0;
    }
    Print_Time("\nFEM ready: %s");
    Set_Progress_Phase(4);
    return 1;
}
