/*
 * Runs the tool Quandor.exe, reads its answer file into one module-wide state and hands the
 * numbers and texts out set by set. Run_Quandor_Multi_Request builds the arguments, waits for the
 * tool and passes the file to Read_BeamCut_Multi_Answer; Read_BeamCut_Single_Answer reads a second
 * answer format into the same state. Both readers empty the state first and set valid only after
 * the last result set, so the accessors have nothing to give after a failed read. Pointers they
 * return lead into that state and end with the next read or Free_BeamCut_Results.
 */
#include "ktwlib/ktwbeamcut.h"
#include "base/checked_scan.h"

#include <string>
#include <utility>
#include <vector>

#include "base/strhelp.h"
#include "ktwlib/ktwexport.h"
#include "ktwlib/ktwtools.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"

namespace {

// One result set as read. In a multi-cut answer for two cuts, forces holds 12 values. The has_
// flags are false for an empty text, which the accessors then answer with null.
struct BEAMCUT_RESULT {
    int number = 0;
    float value = 0.0f;
    std::vector<float> forces;
    std::string first_text, second_text;
    bool has_first = false, has_second = false;
    std::string info[5];
    bool has_info[5] = {};
};

struct Import_State {
    std::vector<BEAMCUT_RESULT> results;
    int values_per_set = 0;
    // Owned by the state: Free_BeamCut_Results releases the objects, and unused slots stay null.
    KTW_EXPORT_OBJECT* cuts[BEAMCUT_MAX_CUTS] = {};
    int cut_counts[BEAMCUT_MAX_CUTS] = {};
    int cut_count = 0;
    bool valid = false;
    std::string error;
};

Import_State& State() {
    static Import_State state;
    return state;
}

// Returns 0 so that a reader can end with "return Fail(...)", 0 being its set count on failure.
// Sets and cuts read so far stay in the state but are out of reach while valid is false; the next
// read releases them.
int Fail(std::string why) {
    Import_State& s = State();
    s.valid = false;
    s.error = std::move(why);
    if (Get_KTWExport_Read_Error()[0] != '\0') s.error += std::string(" (") + Get_KTWExport_Read_Error() + ")";
    return 0;
}

// A «text» of any length up to 0xAF; false when no 0xAE comes first.
bool Read_Text(std::FILE* file, std::string& text, bool& present) {
    // c must stay an int: in a signed char the byte 0xAE would be negative and never equal the
    // constant.
    int c = std::fgetc(file);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = std::fgetc(file);
    if (c != 0xAE) return false;
    text.clear();
    while ((c = std::fgetc(file)) != EOF && c != 0xAF) text.push_back(static_cast<char>(c));
    if (c == EOF) return false;  // a text cut by the end of the file is not a whole text
    // An empty pair of marks is a whole text, so reading goes on, but it counts as not present.
    present = !text.empty();
    return true;
}

// Reads `sets` result sets of per_set forces each, with the set's number, value and two texts,
// into the results; the failure's text where a set is not whole, else empty.
std::string Read_Result_Sets(std::FILE* file, long sets, int per_set) {
    for (long k = 0; k < sets; ++k) {
        const std::string set = std::to_string(k + 1);
        BEAMCUT_RESULT r;
        for (int v = 0; v < per_set; ++v) {
            double x = 0.0;
            if (!Scan_KTWExport_Double(file, &x)) return "Ergebnissatz " + set + " unvollstaendig";
            r.forces.push_back(static_cast<float>(x));
        }
        double value = 0.0;
        if (!Scan_KTWExport_Int(file, 10, &r.number) || !Scan_KTWExport_Double(file, &value))
            return "Nummer und Wert des Ergebnissatzes " + set + " fehlen";
        r.value = static_cast<float>(value);
        if (!Read_Text(file, r.first_text, r.has_first) || !Read_Text(file, r.second_text, r.has_second))
            return "Texte des Ergebnissatzes " + set + " fehlen";
        // Stored only when whole. If set 3 is cut short, sets 1 and 2 are already in, and the
        // caller's Fail keeps them hidden.
        State().results.push_back(std::move(r));
    }
    return "";
}

// Shared check of the per-set accessors: a complete read and a zero-based index within the
// results, else null.
const BEAMCUT_RESULT* Result(int set) {
    const Import_State& s = State();
    if (!s.valid || set < 0 || set >= static_cast<int>(s.results.size())) return nullptr;
    return &s.results[static_cast<std::size_t>(set)];
}

}  // namespace

// Gives back the sets alone. The cuts, their counts and valid stay, so the member objects can
// still be asked for while the result count drops to 0.
void Free_BeamCut_Result_Records() {
    State().results.clear();
    State().results.shrink_to_fit();
}

// Walks all slots and not just cut_count. The error text is left alone, so the reason of a failure
// can still be read afterwards.
void Free_BeamCut_Results() {
    Import_State& s = State();
    Free_BeamCut_Result_Records();
    for (int i = 0; i < BEAMCUT_MAX_CUTS; ++i) {
        Free_KTWExportObject(s.cuts[i]);
        s.cuts[i] = nullptr;
        s.cut_counts[i] = 0;
    }
    s.cut_count = 0;
    s.values_per_set = 0;
    s.valid = false;
}

const char* Get_BeamCut_Import_Error() { return State().error.c_str(); }

int Read_BeamCut_Multi_Answer(std::FILE* file, int n) {
    Free_BeamCut_Results();
    Import_State& s = State();
    s.error.clear();
    Clear_KTWExport_Read_Error();
    if (n <= 0) return Fail("keine Stabschnitte angefordert");
    if (n > BEAMCUT_MAX_CUTS) return Fail("mehr als " + std::to_string(BEAMCUT_MAX_CUTS) + " Stabschnitte angefordert");
    if (file == nullptr) return Fail("Antwortdatei fehlt");
    if (!Find_Line_Starting_with(file, "MULTICUT", 1)) return Fail("Antwortdatei ohne \"MULTICUT\"");
    int count = 0;
    if (!Scan_KTWExport_Int(file, 10, &count)) return Fail("Anzahl der Stabschnitte fehlt");
    if (count != n)
        return Fail("Antwort mit " + std::to_string(count) + " statt " + std::to_string(n) + " Stabschnitten");
    s.cut_count = n;
    for (int i = 0; i < n; ++i) {
        s.cuts[i] = Read_KTWExportObject(file);
        // The force turning needs every cut's axes: a cut that cannot be read fails the import.
        if (s.cuts[i] == nullptr || s.cuts[i]->type != 3)
            return Fail("Stabschnitt " + std::to_string(i + 1) + " nicht lesbar");
    }
    // Searched from the start of the file again, so the place where the last object's reader
    // stopped does not matter.
    if (!Find_Line_Starting_with(file, "RESULTS", 1)) return Fail("Antwortdatei ohne \"RESULTS\"");
    long sets = 0;
    for (int i = 0; i < n; ++i) {
        if (!Scan_KTWExport_Int(file, 10, &s.cut_counts[i]) || s.cut_counts[i] < 0)
            return Fail("Anzahl der Ergebnissaetze fehlt oder ist negativ");
        // The sets are read as one run, so the sum sets the loop's length: counts of 3 and 2 give
        // 5 sets.
        sets += s.cut_counts[i];
    }
    if (sets <= 0) return Fail("keine Ergebnissaetze");
    if (sets > BEAMCUT_MAX_SETS) return Fail("zu viele Ergebnissaetze");
    s.values_per_set = 6 * n;
    if (std::string why = Read_Result_Sets(file, sets, s.values_per_set); !why.empty()) return Fail(std::move(why));
    s.valid = true;
    return static_cast<int>(sets);
}

// Leaves cut_count at 0, so the member accessors answer null and 0 after this read. The version
// number must be there, but its value is not tested.
int Read_BeamCut_Single_Answer(std::FILE* file) {
    Free_BeamCut_Results();
    Import_State& s = State();
    s.error.clear();
    Clear_KTWExport_Read_Error();
    if (file == nullptr) return Fail("Antwortdatei fehlt");
    int version = 0;
    if (Scan_Checked(file, " V:%d", &version) != 1) return Fail("Antwortdatei ohne \"V:\"");
    int sets = 0, per_set = 0;
    if (!Scan_KTWExport_Int(file, 10, &sets) || !Scan_KTWExport_Int(file, 10, &per_set) || sets <= 0 || per_set <= 0)
        return Fail("Anzahl der Ergebnissaetze oder der Werte fehlt");
    if (sets > BEAMCUT_MAX_SETS || per_set > BEAMCUT_MAX_VALUES_PER_SET)
        return Fail("zu viele Ergebnissaetze oder Werte");
    s.values_per_set = per_set;
    if (std::string why = Read_Result_Sets(file, sets, per_set); !why.empty()) return Fail(std::move(why));
    // Set before the information texts, because a missing one ends the read early yet still
    // returns the full set count.
    s.valid = true;
    // The information texts are a supplement: the sets stand without them.
    int info_sets = 0;
    char word[8] = "";
    if (Scan_KTWExport_Int(file, 10, &info_sets) && Scan_Checked(file, " %7s", word) == 1 &&
        std::string(word) == "Info")
        for (BEAMCUT_RESULT& r : s.results)
            for (int i = 0; i < 5; ++i)
                if (!Read_Text(file, r.info[i], r.has_info[i])) return sets;
    return sets;
}

// The set counts from 0, but which counts from 1.
const char* Get_BeamCut_Result_Info(int set, int which) {
    const BEAMCUT_RESULT* r = Result(set);
    if (r == nullptr || which < 1 || which > 5 || !r->has_info[which - 1]) return nullptr;
    return r->info[which - 1].c_str();
}
const char* Get_BeamCut_Result_Info_1(int set) { return Get_BeamCut_Result_Info(set, 1); }
const char* Get_BeamCut_Result_Info_2(int set) { return Get_BeamCut_Result_Info(set, 2); }
const char* Get_BeamCut_Result_Info_5(int set) { return Get_BeamCut_Result_Info(set, 5); }

int Get_BeamCut_Result_Count() { return State().valid ? static_cast<int>(State().results.size()) : 0; }

// Copies the whole set without knowing the size of the target: the caller needs room for 6 values
// per requested cut, or for the per-set count of a single answer.
int Get_BeamCut_Result_Forces(int set, float* forces) {
    const BEAMCUT_RESULT* r = Result(set);
    if (r == nullptr || forces == nullptr) return 0;
    for (std::size_t i = 0; i < r->forces.size(); ++i) forces[i] = r->forces[i];
    return 1;
}
// 0 stands both for a set outside the results and for a set numbered 0.
int Get_BeamCut_Result_Number(int set) { return Result(set) ? Result(set)->number : 0; }
float Get_BeamCut_Result_Value(int set) { return Result(set) ? Result(set)->value : 0.0f; }
const char* Get_BeamCut_Result_First_Text(int set) {
    const BEAMCUT_RESULT* r = Result(set);
    return r && r->has_first ? r->first_text.c_str() : nullptr;
}
const char* Get_BeamCut_Result_Second_Text(int set) {
    const BEAMCUT_RESULT* r = Result(set);
    return r && r->has_second ? r->second_text.c_str() : nullptr;
}
// The object still belongs to the state; the caller must not free it.
KTW_EXPORT_OBJECT* Get_BeamCut_Member_Object(int cut) {
    const Import_State& s = State();
    return s.valid && cut >= 0 && cut < s.cut_count ? s.cuts[cut] : nullptr;
}
int Get_BeamCut_Member_Result_Count(int cut) {
    const Import_State& s = State();
    return s.valid && cut >= 0 && cut < s.cut_count ? s.cut_counts[cut] : 0;
}

// For example ("a.txt", 1, 0, 0, 0, 2, {"S1", null}) gives a.txt, 1, 0, 0, 0, 2, S1 and an empty
// word, so the names keep their positions.
std::vector<std::string> Make_Quandor_Request(const char* exchange_file, int p1, int p2, int p3, int p4, int n,
                                              const char* const* names) {
    std::vector<std::string> words = {exchange_file ? exchange_file : "", std::to_string(p1), std::to_string(p2),
                                      std::to_string(p3), std::to_string(p4)};
    if (n > 0) {
        words.push_back(std::to_string(n));
        for (int i = 0; i < n; ++i) words.emplace_back(names && names[i] ? names[i] : "");
    }
    return words;
}

int Run_Quandor_Multi_Request(const char* exchange_file, int p1, int p2, int p3, int p4, int n,
                              const char* const* names) {
    Free_BeamCut_Results();
    if (n < 0 || n > BEAMCUT_MAX_CUTS)
        return Fail("mehr als " + std::to_string(BEAMCUT_MAX_CUTS) + " Stabschnitte angefordert");
    const char* temp = KTWGetEnv("TEMP");
    if (temp == nullptr || temp[0] == '\0') return Fail("Die Umgebungsvariable TEMP ist nicht gesetzt.");
    const std::string program = Get_KTW_Tool_Path("Quandor.exe");
    if (program.empty()) return Fail("Das EXEC-Verzeichnis ist nicht ermittelbar!");
    if (!Check_Quandor_Installed()) return Fail("Das KTW-Werkzeug - Quandor - ist nicht installiert!");
    const std::string answer = KTW_Resolve_Path(std::string(temp) + "\\Quandor.res");
    std::remove(answer.c_str());
    std::vector<std::string> words = {program};
    for (std::string& w : Make_Quandor_Request(exchange_file, p1, p2, p3, p4, n, names)) words.push_back(std::move(w));
    std::vector<const char*> argv;
    // The pointers lead into words, which must not change from here until the tool has ended.
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);
    // Writes out buffered output of all open streams, so the tool finds on disk what this program
    // has written.
    std::fflush(nullptr);
    const int status = KTWSpawnv(0, program.c_str(), argv.data());
    // A negative status means that the tool did not start; a positive one is its own exit code.
    if (status < 0) return Fail("Das KTW-Werkzeug - Quandor - konnte nicht gestartet werden.");
    if (status != 0) return Fail("Das KTW-Werkzeug - Quandor - endete mit Fehler " + std::to_string(status) + ".");
    std::FILE* file = std::fopen(answer.c_str(), "rb");
    if (file == nullptr) return Fail("Quandor hat keine Antwortdatei geschrieben.");
    const int sets = Read_BeamCut_Multi_Answer(file, n);
    std::fclose(file);
    return sets;
}
