/*
 * Fetches internal forces for a component by running an external selection tool and reading the
 * answer file it leaves in the TEMP folder. Both import functions first drop the earlier results,
 * build the tool's arguments and pass a matching reader to Run_Import, which does everything else.
 * The component used last is remembered between calls, so the reimport functions can offer it
 * again. A result of 0 means that nothing was imported; the error text is then set for some causes
 * and stays empty for others, such as a cancelled selection.
 */
#include "sheetkit/beamcut_import.h"

#include <cstdio>
#include <string>
#include <vector>

#include "ktwlib/ktwbeamcut.h"
#include "platform/textbytes.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"
#include "sheetkit/ktwtoolwait.h"

namespace {

const char* const kQuandorTitle = "KTW - Schnittgrößenauswahl"_cp;

// Guards last_component, whose content means nothing until this is true; the getters return null
// until then.
bool has_last = false;
KTW_COMPONENT_SELECTION last_component;
std::string answer_error;

// Returns 0 so that a caller can store the reason and leave with "no sets" in one statement.
int Fail(std::string why) {
    answer_error = std::move(why);
    return 0;
}

}  // namespace

// Points into the remembered component, so the text changes when a later import picks another one.
const char* Get_Last_Component_Base_Path() { return has_last ? last_component.base_path : nullptr; }
const KTW_COMPONENT_SELECTION* Get_Last_Component() { return has_last ? &last_component : nullptr; }
const char* Get_BeamCut_Answer_Error() { return answer_error.c_str(); }

namespace {

// Steps common to both imports: the component (the last one offered again), its exchange file
// (unpacked from its archive when it lies in one), the tool with its wait box, and the answer
// read by read. request: the arguments after the exchange file.
int Run_Import(const KTW_COMPONENT_SELECTION* component, const std::vector<std::string>& request,
               int (*read)(std::FILE* file, void* data), void* data) {
    const char* temp = KTWGetEnv("TEMP");
    if (temp == nullptr || temp[0] == '\0') return Fail("Die Umgebungsvariable TEMP ist nicht gesetzt.");

    // The component is remembered before anything is unpacked or started, so it is offered again
    // even if this import fails later.
    if (component != nullptr) {
        last_component = *component;
        has_last = true;
    } else {
        bool same = false;
        // Without a remembered component there is nothing to ask, and the selection opens at once.
        if (has_last) {
            Init_Message();
            Fill_Message("Gleiches Bauteil");
            char line[sizeof last_component.component_name + 4];
            std::snprintf(line, sizeof line, "(%s)", last_component.component_name);
            Fill_Message(line);
            Fill_Message("wie zuvor?");
            same = Answer_is_Yes(1) != 0;
        }
        if (!same) {
            const KTW_COMPONENT_SELECTION* chosen = Select_Component_with_Belmira(3);
            // A cancelled selection leaves the remembered component untouched and sets no error
            // text.
            if (chosen == nullptr) return 0;
            last_component = *chosen;
            has_last = true;
        }
    }

    std::string exchange;
    std::string extracted;  // removed again once the tool has ended
    if (last_component.archived) {
        if (Unpack_with_7za(last_component.archive_path, "AAAA.EX2", temp) != UNPACK_OK) {
            Init_Message();
            Fill_Message("Die Austauschdatei des Bauteils");
            Fill_Message("kann nicht aus dem Archiv");
            Fill_Message("entpackt werden!");
            Draw_Message();
            return 0;
        }
        extracted = KTW_Resolve_Path(std::string(temp) + "\\AAAA.EX2");
        exchange = extracted;
    } else {
        exchange = KTW_Resolve_Path(std::string(last_component.base_path) + ".EX2");
    }
    auto drop_extracted = [&]() {
        // extracted is filled only for an archived component. Otherwise it is empty and nothing is
        // deleted, which protects the component's own exchange file.
        if (!extracted.empty()) std::remove(extracted.c_str());
    };

    // The tool is recognised by its window title, so a second instance is refused. From here on,
    // each early return has to call drop_extracted, or the unpacked copy stays in TEMP.
    if (FindKTWWindow(kQuandorTitle, 26)) {
        Init_Message();
        Fill_Message("Das KTW-Werkzeug zur Auswahl von Schnittgrößen-"_cp);
        Fill_Message("sätzen ist bereits aktiv. Bitte schließen Sie"_cp);
        Fill_Message("das Fenster und versuchen es erneut.");
        Draw_Message();
        drop_extracted();
        return 0;
    }
    const std::string program = Get_KTW_Tool_Path("Quandor.exe");
    if (program.empty()) {
        drop_extracted();
        return 0;
    }
    const std::string answer = KTW_Resolve_Path(std::string(temp) + "\\Quandor.res");
    std::remove(answer.c_str());  // a tool that fails must not hand in the forces of an earlier run
    std::vector<std::string> words = {program, exchange};
    words.insert(words.end(), request.begin(), request.end());
    std::vector<const char*> argv;
    // argv borrows the characters of words, so words must not be changed or destroyed before the
    // tool has ended. The closing null pointer marks the end of the list.
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    const int status =
        Start_Tool_and_Wait("Quandor.exe", argv.data(), kQuandorTitle, "Bitte wählen Sie Schnittgrößen aus"_cp);
    drop_extracted();
    if (status != 0) return 0;

    std::FILE* file = std::fopen(answer.c_str(), "rb");
    if (file == nullptr) return 0;  // no choice made in the tool
    // The reader returns the number of sets; zero or less counts as failure and takes its reason
    // from the reader's module. The file is closed here, so read must leave it open.
    const int sets = read(file, data);
    std::fclose(file);
    if (sets <= 0) return Fail(Get_BeamCut_Import_Error());
    return sets;
}

}  // namespace

int Import_BeamCutMultiResults0(const KTW_COMPONENT_SELECTION* component, int p1, int p2, int p3, int p4, int n,
                                const char* const* names) {
    // Cleared at the start of each import, so that a text found afterwards belongs to this call.
    answer_error.clear();
    // Member cuts of an earlier import go with the results: an import never mixes two answers.
    Free_BeamCut_Results();
    // Exactly BEAMCUT_MAX_CUTS cuts are still accepted. Both range checks come after the results
    // were freed, so a rejected call also leaves no old results behind.
    if (n > BEAMCUT_MAX_CUTS) {
        std::printf("Import_BeamCutMultiResults0: n=%d ? to much :-(\n", n);
        return Fail("mehr als " + std::to_string(BEAMCUT_MAX_CUTS) + " Schnitte angefordert");
    }
    if (n < 1) return Fail("keine Schnitte angefordert");
    std::vector<std::string> request = Make_Quandor_Request("", p1, p2, p3, p4, n, names);
    request.erase(request.begin());  // the exchange file is named by the component
    // The lambda captures nothing, which lets it convert to the plain function pointer Run_Import
    // expects; the cut count travels through the data pointer instead. That pointer refers to the
    // parameter n, which lives until Run_Import has returned.
    auto read = [](std::FILE* file, void* count) { return Read_BeamCut_Multi_Answer(file, *static_cast<int*>(count)); };
    return Run_Import(component, request, read, &n);
}

int Import_BeamCut_Results(const KTW_COMPONENT_SELECTION* component, int p1, int p2, int p3, int p4) {
    answer_error.clear();
    Free_BeamCut_Results();
    std::vector<std::string> request = Make_Quandor_Request("", p1, p2, p3, p4, 0, nullptr);
    request.erase(request.begin());
    // A single answer needs no count, so the data pointer is unused and null is passed for it.
    auto read = [](std::FILE* file, void*) { return Read_BeamCut_Single_Answer(file); };
    return Run_Import(component, request, read, nullptr);
}

// The null component makes Run_Import ask whether to take the previous component again, or open
// the selection if there is none.
int Reimport_BeamCut_Results(int p1, int p2, int p3, int p4) { return Import_BeamCut_Results(nullptr, p1, p2, p3, p4); }

int Reimport_BeamCutMultiResults(int p1, int p2, int p3, int p4, int n, const char* const* names) {
    return Import_BeamCutMultiResults0(nullptr, p1, p2, p3, p4, n, names);
}
