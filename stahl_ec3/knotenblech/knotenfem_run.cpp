// Finite-element run and result mapping of the gusset-plate model (see knotenfem.h).
#include <numbers>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/compfile.h"
#include "base/mem.h"
#include "base/textbytes.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwfile.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"
#include "printlist/olifile.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/FemToolSource/fe_mesh.h"
#include "stahl_ec3/knotenblech/fe_smooth.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenfem.h"
#include "stahl_ec3/knotenblech/knotenkontur.h"
#include "stahl_ec3/knotenblech/knotenlasten.h"
#include "stahl_ec3/knotenblech/knotenlasten_points.h"

namespace {

int new_results_flag = 0;
std::string failure_text;      // why the last analysis failed, for the report ("" when unknown)
bool machine_failure = false;  // the last analysis failed for a reason of the machine

// The full name of a file of the position (empty when too long).
std::string Component_File_Name(const std::string& suffix) {
    const char* name = Make_Component_Path_Static(suffix.c_str());
    return name ? name : "";
}

std::string Suffix(const char* tail) {
    char s[48];
    std::snprintf(s, sizeof s, "_%02d_%s", Get_OLI_File_Id(), tail);
    return s;
}

void Remove_If_There(const std::string& suffix) {
    if (const char* name = Make_Component_Path_Static(suffix.c_str())) KTW_Forget_Scratch_File(name);
    if (Test_Component_File(suffix.c_str())) Remove_Component_File(suffix.c_str());
}

// The files handed to and taken from the finite-element programs belong to this run only: an
// interrupted run removes them with its scratch files.
void Remember_FE_Files(const std::string& inp, const std::string& net, const std::string& fem) {
    for (const std::string* suffix : {&inp, &net, &fem})
        if (const char* name = Make_Component_Path_Static(suffix->c_str())) KTW_Remember_Scratch_File(name);
}

bool Weld_Group_Supported(const WELD_GROUP& g) {
    return g.state == GROUP_LOAD_TRANSFER || (g.state == GROUP_LOAD_INTRODUCTION && g.fe_elastic_support);
}

const FE_LINE_RESULT* Find_Line(const KNOTENBLECH_MODEL* m, int line, int j) {
    const MODEL_FE_MESH& fe = m->fe_mesh;
    if (!fe.fe_lines || j < 0 || j >= fe.fe_line_row_count) return nullptr;
    for (int i = 0; i < fe.fe_line_count; ++i)
        if (fe.fe_lines[i].number == line) return &fe.fe_lines[i];
    return nullptr;
}

void Free_Node_Results(KNOTENBLECH_MODEL* m) {
    MEM_FREE(m->fe_node_results);
    MEM_FREE(m->fe_element_results);
    m->fe_node_results = nullptr;
    m->fe_element_results = nullptr;
    m->fe_node_result_count = m->fe_element_result_count = 0;
}

// A failed step of the analysis: its reason for the report and standard error (the first reason
// of a run counts). Returns 1.
int FE_Step_Failed(const std::string& text) {
    if (!failure_text.empty()) return 1;
    failure_text = text;
    std::fprintf(stderr, "knotenblech: %s; die FE-Berechnung ist fehlgeschlagen\n",
                 textbytes::Cp_To_Utf8(text).c_str());
    return 1;
}

// A step that failed for a reason of the machine (a file that cannot be written, a program
// ended or not answering): no report may say that the model cannot be computed. Returns 1.
int FE_Machine_Failed(const std::string& text) {
    if (failure_text.empty()) machine_failure = true;
    return FE_Step_Failed(text);
}

// The reader's own reason behind a file's name: " (Zeile 12: ...)", or nothing.
std::string Failure_Detail(const std::string& reason) { return reason.empty() ? "" : " (" + reason + ")"; }

std::string Reason_Text(int error) { return std::strerror(error != 0 ? error : EIO); }

// What a program of the analysis said last about its failure, for the report: the text of its last
// line "<name>: <text>" on standard error (UTF-8 there, code page 850 here), at most 200 bytes and
// without control characters; "" when it said nothing of the kind.
std::string Stated_Reason(const char* name, const std::string& errors) {
    const std::string prefix = std::string(name) + ": ";
    std::size_t end = errors.size();
    while (end > 0) {
        const std::size_t newline = errors.rfind('\n', end - 1);
        const std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
        const std::string_view line(errors.data() + begin, end - begin);
        if (line.starts_with(prefix)) {
            std::string text;
            for (const char c : line.substr(prefix.size()))
                if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) text += c;
            constexpr std::size_t kLongest = 200;
            if (text.size() > kLongest) {
                std::size_t cut = kLongest;
                while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
                text.erase(cut);
                text += "...";
            }
            return textbytes::Utf8_To_Cp(text);
        }
        end = begin > 0 ? begin - 1 : 0;
    }
    return "";
}

// Starts one program of the installation with {own path, base} and waits for it at most
// FE_Wait_Limit_Seconds(). A program that is ended at the limit, killed, not started, out of
// memory or that cannot write its file or its scratch file fails the step as a failure of the
// machine, with the message; 1 then, else 0. Any other failure shows in the files it leaves.
// The program writes first_suffix and then, when given, second_suffix: with the first there,
// the second was the one not written.
// *reason gets what the program said about a failure (Stated_Reason).
int Start_Program(const char* name, const std::string& base, const std::string& first_suffix,
                  const std::string& second_suffix, std::string* reason) {
    const std::string windows_path = std::string("EXEC\\7K-KBX42\\FEM\\") + name + ".exe";
    const std::string path = KTW_Resolve_Path(windows_path);
    const char* argv[] = {path.c_str(), base.c_str(), nullptr};
    const int limit = FE_Wait_Limit_Seconds();
    std::string errors;
    const int status = KTWSpawnv_Wait_Limited(path.c_str(), argv, limit, &errors);
    *reason = Stated_Reason(name, errors);
    char text[512];
    if (status == KTW_SPAWN_TIMED_OUT) {
        std::snprintf(text, sizeof text, "%s hat nach %d s nicht geantwortet", name, limit);
    } else if (status == -1) {
        std::snprintf(text, sizeof text, "%s kann nicht gestartet werden", name);
    } else if (status == KTW_OUT_OF_MEMORY_STATUS) {
        std::snprintf(text, sizeof text, "%s ist mangels Speicher abgebrochen", name);
    } else if (status == KTW_SCRATCH_FAILURE_STATUS) {
        std::snprintf(text, sizeof text, "%s kann seine Auslagerungsdatei nicht schreiben oder lesen", name);
    } else if (status > 128) {
        std::snprintf(text, sizeof text, "%s wurde durch das Signal %d beendet (%s)", name, status - 128,
                      strsignal(status - 128));
    } else if (const int error = KTW_Write_Failure_Of_Status(status); error != 0) {
        const bool second = !second_suffix.empty() && Test_Component_File(first_suffix.c_str());
        std::snprintf(text, sizeof text, "%s kann die Datei %s nicht schreiben: %s", name,
                      Component_File_Name(second ? second_suffix : first_suffix).c_str(), Reason_Text(error).c_str());
    } else {
        return 0;
    }
    return FE_Machine_Failed(text);
}

// ---- smoothing callbacks ----

// The plate smoothing of the combinations first .. first + count - 1 works on their node rows in
// place, in one call: the three forces of each combination side by side, so that the Gauss
// points, their tree and the tests at each cut-off circle serve them all (every value is
// smoothed on its own, so it is the value a call for its combination alone gives).
struct Plate_Smoothing {
    FE_NODE_RESULT* nodes;  // the model's node rows
    int first;              // the first combination, from 0
    int count;              // 1 .. kSmoothedCombinations
    // The node indices of each triangle's corners, the same in every combination; -1 for a corner
    // that is no node of the rows.
    std::vector<std::array<int, 3>> corners;
    double* Row(int index, int q) const { return nodes[index].rows[first + q]; }
};

// Combinations smoothed together: three forces each within the values one call takes.
constexpr int kSmoothedCombinations = SMOOTH_MAX_VALUES / 3;

int Get_FE_Node_Position(int index, double* xy, void* user) {
    const auto* s = static_cast<Plate_Smoothing*>(user);
    xy[0] = s->nodes[index].x;
    xy[1] = s->nodes[index].y;
    return 0;
}

int Get_FE_Element_Nodes(int index, int* count, double* coordinates, double* values, double*, double*, void* user) {
    const auto* s = static_cast<Plate_Smoothing*>(user);
    *count = 3;
    const std::array<int, 3>& corners = s->corners[static_cast<std::size_t>(index)];
    for (int c = 0; c < 3; ++c) {
        const int at = corners[static_cast<std::size_t>(c)];
        if (at < 0) {
            *count = 0;  // ends the smoothing: the raw values stay
            return 1;
        }
        const FE_NODE_RESULT& node = s->nodes[at];
        coordinates[2 * c] = node.x;
        coordinates[2 * c + 1] = node.y;
        for (int q = 0; q < s->count; ++q)
            for (int k = 0; k < 3; ++k) values[3 * (c * s->count + q) + k] = s->Row(at, q)[NODE_VALUE_NXX + k];
    }
    return 0;
}

int Set_FE_Node_Forces(int index, const double* values, void* user) {
    auto* s = static_cast<Plate_Smoothing*>(user);
    for (int q = 0; q < s->count; ++q)
        for (int k = 0; k < 3; ++k) s->Row(index, q)[NODE_VALUE_NXX + k] = values[3 * q + k];
    return 1;
}

struct Weld_End {
    WELD_POINT_RESULT* point;
    int end;  // 0 first, 1 second
    double distance;
};

struct Weld_Smoothing {
    std::vector<WELD_POINT_RESULT*> segments;
    std::vector<Weld_End> ends;
    std::vector<double> distances;  // distinct end distances, increasing
};

double End_Distance(const Weld_Smoothing& s, const WELD_POINT_RESULT* p, int end) {
    for (const Weld_End& e : s.ends)
        if (e.point == p && e.end == end) return e.distance;
    return 0.0;
}

// Reference point of the smoothing along one weld: the end of the weld nearest to the origin,
// so that the distance from it grows monotonically along the weld. A segment end nearest to the
// origin may lie inside the weld (the origin on a plate edge between the weld's ends): the two
// halves would then fold onto one distance scale and be smoothed together. The weld's ends are
// the segment ends lying first and last along its direction (angle_deg, from its first to its
// second end point), whatever the order and direction of the segments; of two ends at equal
// distances from the origin (within 0.001) the first end of the weld wins.
void Weld_Reference_Point(const std::vector<WELD_POINT_RESULT*>& segments, double angle_deg, double* rx, double* ry) {
    const double ux = std::cos(angle_deg * (std::numbers::pi / 180.0)),
                 uy = std::sin(angle_deg * (std::numbers::pi / 180.0));
    double lo[2] = {segments.front()->x1, segments.front()->y1}, hi[2] = {lo[0], lo[1]};
    double t_lo = lo[0] * ux + lo[1] * uy, t_hi = t_lo;
    auto take = [&](double x, double y) {
        const double t = x * ux + y * uy;
        if (t < t_lo) {
            t_lo = t;
            lo[0] = x;
            lo[1] = y;
        }
        if (t > t_hi) {
            t_hi = t;
            hi[0] = x;
            hi[1] = y;
        }
    };
    for (const WELD_POINT_RESULT* p : segments) {
        take(p->x1, p->y1);
        take(p->x2, p->y2);
    }
    const bool second = std::hypot(hi[0], hi[1]) < std::hypot(lo[0], lo[1]) - 0.001;
    *rx = second ? hi[0] : lo[0];
    *ry = second ? hi[1] : lo[1];
}

int Get_Weld_Segment(int index, int*, double* d1, double* v1, double* d2, double* v2, void* user) {
    const auto* s = static_cast<Weld_Smoothing*>(user);
    const WELD_POINT_RESULT* p = s->segments[static_cast<std::size_t>(index)];
    double a = End_Distance(*s, p, 0), b = End_Distance(*s, p, 1);
    double va[2] = {p->along_1, p->across_1}, vb[2] = {p->along_2, p->across_2};
    if (b < a) {
        std::swap(a, b);
        std::swap(va, vb);
    }
    *d1 = a;
    *d2 = b;
    v1[0] = va[0];
    v1[1] = va[1];
    v2[0] = vb[0];
    v2[1] = vb[1];
    return 1;
}

int Next_Weld_Point_Distance(int index, double* d, void* user) {
    const auto* s = static_cast<Weld_Smoothing*>(user);
    *d = s->distances[static_cast<std::size_t>(index)];
    return 1;
}

int Set_Weld_Point_Forces(int index, const double* values, void* user) {
    auto* s = static_cast<Weld_Smoothing*>(user);
    const double d = s->distances[static_cast<std::size_t>(index)];
    for (Weld_End& e : s->ends) {
        if (std::fabs(e.distance - d) > 0.001) continue;
        if (e.end == 0) {
            e.point->along_1 = values[0];
            e.point->across_1 = values[1];
        } else {
            e.point->along_2 = values[0];
            e.point->across_2 = values[1];
        }
    }
    return 1;
}

// Smooths the plate forces of every combination in their node rows, several in one call where
// their node rows are there alike.
void Smooth_All_Node_Forces(KNOTENBLECH_MODEL* m) {
    if (m->fe_smoothing_radius < 0.01 || !m->fe_mesh.fe_elements || m->lk_count < 1) return;
    Plate_Smoothing s{m->fe_node_results, 0, 1, {}};
    int indexed = -1;  // the node count the corner table was made for
    for (int first = 0; first < m->lk_count;) {
        int count = 1;
        const int n = m->lk_results[first].node_value_count;
        while (count < kSmoothedCombinations && first + count < m->lk_count &&
               m->lk_results[first + count].node_value_count == n)
            ++count;
        if (n > 0) {
            if (indexed != n) {
                std::unordered_map<int, int> index_of;  // node number -> node index
                for (int i = 0; i < n; ++i) index_of.emplace(static_cast<int>(m->fe_node_results[i].number), i);
                s.corners.assign(static_cast<std::size_t>(std::max(m->fe_mesh.fe_element_count, 0)), {-1, -1, -1});
                for (std::size_t e = 0; e < s.corners.size(); ++e) {
                    const FE_ELEMENT& t = m->fe_mesh.fe_elements[e];
                    const int numbers[3] = {t.node_number_1, t.node_number_2, t.node_number_3};
                    for (std::size_t c = 0; c < 3; ++c) {
                        const auto it = index_of.find(numbers[c]);
                        s.corners[e][c] = it == index_of.end() ? -1 : it->second;
                    }
                }
                indexed = n;
            }
            s.first = first;
            s.count = count;
            SMOOTHING_REQUEST r{1,
                                m->fe_mesh.fe_element_count,
                                n,
                                3 * count,
                                m->fe_smoothing_radius,
                                Get_FE_Element_Nodes,
                                Get_FE_Node_Position,
                                Set_FE_Node_Forces,
                                &s};
            Smooth_Area_Values(&r);
        }
        first += count;
    }
}

// The force and the first moment along a weld of each line force (along, across), and the
// integrals of 1, t and t² over the weld's segments (t: the distance from its reference end).
struct Weld_Moments {
    double force[2] = {0, 0}, moment[2] = {0, 0};
    double length = 0, first = 0, second = 0;
};

Weld_Moments Weld_Line_Moments(const Weld_Smoothing& s) {
    Weld_Moments w;
    for (const WELD_POINT_RESULT* p : s.segments) {
        const double a = End_Distance(s, p, 0), b = End_Distance(s, p, 1);
        const double L = std::fabs(b - a);
        const double fa[2] = {p->along_1, p->across_1}, fb[2] = {p->along_2, p->across_2};
        for (int c = 0; c < 2; ++c) {
            w.force[c] += L * (fa[c] + fb[c]) / 2.0;
            w.moment[c] += L * (fa[c] * (2.0 * a + b) + fb[c] * (a + 2.0 * b)) / 6.0;
        }
        w.length += L;
        w.first += L * (a + b) / 2.0;
        w.second += L * (a * a + a * b + b * b) / 3.0;
    }
    return w;
}

// The smoothing takes the peaks off the weld's ends and with them part of the moment the weld
// carries (the mean over a radius reaches less far at an end). A line force c0 + c1 t added
// along the weld gives each line force back its force and its moment as the analysis gave them,
// so that the smoothed welds still carry the whole load.
void Restore_Weld_Moments(Weld_Smoothing* s, const Weld_Moments& raw) {
    const Weld_Moments now = Weld_Line_Moments(*s);
    const double det = now.length * now.second - now.first * now.first;
    if (!(now.length > 0.001) || !(std::fabs(det) > 1e-9 * now.length * now.second)) return;
    double c0[2], c1[2];
    for (int c = 0; c < 2; ++c) {
        const double dF = raw.force[c] - now.force[c], dM = raw.moment[c] - now.moment[c];
        c0[c] = (now.second * dF - now.first * dM) / det;
        c1[c] = (now.length * dM - now.first * dF) / det;
    }
    for (Weld_End& e : s->ends) {
        const double t = e.distance;
        if (e.end == 0) {
            e.point->along_1 += c0[0] + c1[0] * t;
            e.point->across_1 += c0[1] + c1[1] * t;
        } else {
            e.point->along_2 += c0[0] + c1[0] * t;
            e.point->across_2 += c0[1] + c1[1] * t;
        }
    }
}

// Maps the finite-element results of combination j onto the bolts, weld pieces and nodes;
// 0 ok, 1 error. The node rows hold the values as read or, on a reuse, as the run that read them
// left them (smoothed with the same radius); a fresh run smooths them afterwards
// (Smooth_All_Node_Forces).
int Map_Combination(KNOTENBLECH_MODEL* m, int j) {
    LK_RESULTS& B = m->lk_results[j];
    int error = 0;
    const int weld_slots = std::max(0, std::min(m->weld_group_count, GROUP_SLOT_COUNT));
    const int bolt_slots = std::max(0, std::min(m->bolt_group_count, GROUP_SLOT_COUNT));
    bool too_many = false;
    for (int g = 0; g < weld_slots && !too_many; ++g) {
        if (!Weld_Group_Supported(m->weld_groups[g])) continue;
        WELD_GROUP_RESULTS& res = B.weld_groups[g];
        for (int i = 0; i < Used_Pieces(res); ++i) {
            WELD_PIECE_RESULT& p = res.pieces[i];
            const int segments = Get_FE_Line_Points(m, p.fe_line, j, &p.points);
            p.point_count = static_cast<int>(p.points.size());
            if (segments > WELD_PIECE_MAX_POINTS) {
                error = 1;
                too_many = true;
                break;
            }
        }
    }
    for (int g = 0; g < bolt_slots; ++g) {
        const BOLT_GROUP& grp = m->bolt_groups[g];
        if (grp.state != GROUP_LOAD_TRANSFER || grp.bolt_count <= 0) continue;
        BOLT_GROUP_RESULTS& res = B.bolt_groups[g];
        for (int b = 0; b < Used_Bolts(res); ++b) {
            BOLT_RESULT& bolt = res.bolts[b];
            bolt.values[BOLT_VALUE_FE_FX] = bolt.values[BOLT_VALUE_FE_FY] = 0.0;
            // The four quarter arcs of the hole carry consecutive line numbers from fe_point on.
            if (bolt.fe_point <= 0 || !Find_Line(m, bolt.fe_point, j)) {
                error = 1;
                continue;
            }
            for (int a = 0; a < 4; ++a) {
                double x = 0, y = 0, r = 0;
                if (!Find_Line(m, bolt.fe_point + a, j)) continue;
                if (Get_FE_Line_Integrals(m, bolt.fe_point + a, j, &x, &y, &r)) {
                    error = 1;
                    continue;
                }
                bolt.values[BOLT_VALUE_FE_FX] += x;
                bolt.values[BOLT_VALUE_FE_FY] += y;
            }
        }
    }
    for (int g = 0; g < weld_slots; ++g) {
        if (!Weld_Group_Supported(m->weld_groups[g])) continue;
        WELD_GROUP_RESULTS& res = B.weld_groups[g];
        WELD_GROUP_RESULTS& max = m->max_results.weld_groups[g];
        Set_Piece_Count(&max, Used_Pieces(res));
        for (int i = 0; i < Used_Pieces(res); ++i) {
            WELD_PIECE_RESULT& p = res.pieces[i];
            p.values[WELD_VALUE_FE_ALONG] = p.values[WELD_VALUE_FE_ACROSS] = 0.0;
            double a = 0, b = 0, c = 0;
            if (Get_FE_Line_Means(m, p.fe_line, j, &a, &b, &c)) error = 1;
            p.values[WELD_VALUE_FE_ALONG] += a;
            p.values[WELD_VALUE_FE_ACROSS] += b;
            // The maxima keep a piece's line and count of points, not the points.
            max.pieces[i].fe_line = p.fe_line;
            max.pieces[i].point_count = p.point_count;
        }
    }
    if (Collect_FE_LK_Node_Values(m, j, &B)) error = 1;
    Smooth_FE_Weld_Forces(m, j);
    return error;
}

// The sums of the load of combination j (from 0) in the node axes, N: every load-introduction
// group's rows turned from the group's axes. *largest: the largest single group force.
void Applied_Load_Sums(KNOTENBLECH_MODEL* m, int j, double* sx, double* sy, double* largest) {
    constexpr double DEG = std::numbers::pi / 180.0;
    *sx = *sy = *largest = 0.0;
    for (int kind : {LOAD_POINT_BOLT_GROUP, LOAD_POINT_WELD_GROUP}) {
        const int n =
            std::clamp(kind == LOAD_POINT_BOLT_GROUP ? m->bolt_group_count : m->weld_group_count, 0, GROUP_SLOT_COUNT);
        for (int g = 0; g < n; ++g) {
            double fx = 0, fy = 0, mz = 0;
            if (!Get_Group_Load(m, kind, g + 1, j + 1, &fx, &fy, &mz, 0)) continue;
            const double a = (kind == LOAD_POINT_BOLT_GROUP ? m->bolt_groups[g].angle : m->weld_groups[g].angle) * DEG;
            *sx += fx * std::cos(a) - fy * std::sin(a);
            *sy += fx * std::sin(a) + fy * std::cos(a);
            *largest = std::max(*largest, std::hypot(fx, fy));
        }
    }
}

// The sums of the edge forces the analysis gives on the supporting edges of combination j
// (weld lines of the supported weld groups, hole arcs of the load-transfer bolt groups), N.
void Edge_Force_Sums(const KNOTENBLECH_MODEL* m, int j, double* sx, double* sy) {
    *sx = *sy = 0.0;
    const int weld_slots = std::clamp(m->weld_group_count, 0, GROUP_SLOT_COUNT);
    const int bolt_slots = std::clamp(m->bolt_group_count, 0, GROUP_SLOT_COUNT);
    const LK_RESULTS& B = m->lk_results[j];
    for (int g = 0; g < weld_slots; ++g) {
        if (!Weld_Group_Supported(m->weld_groups[g])) continue;
        const WELD_GROUP_RESULTS& res = B.weld_groups[g];
        for (int i = 0; i < Used_Pieces(res); ++i) {
            double x = 0, y = 0, r = 0;
            if (Get_FE_Line_Integrals(m, res.pieces[i].fe_line, j, &x, &y, &r)) continue;
            *sx += x;
            *sy += y;
        }
    }
    for (int g = 0; g < bolt_slots; ++g) {
        const BOLT_GROUP& grp = m->bolt_groups[g];
        if (grp.state != GROUP_LOAD_TRANSFER || grp.bolt_count <= 0) continue;
        const BOLT_GROUP_RESULTS& res = B.bolt_groups[g];
        for (int b = 0; b < Used_Bolts(res); ++b) {
            *sx += res.bolts[b].values[2];
            *sy += res.bolts[b].values[3];
        }
    }
}

// Whether the edge forces of every combination hold the load of the combination: their sums and
// the load's sums in x and y cancel within FE_BALANCE_TOLERANCE of the load. Results that do
// not balance describe another model (a foreign or damaged result file) and are not used: the
// message names the combination and both sums.
bool FE_Results_Balance_Loads(KNOTENBLECH_MODEL* m, bool quiet) {
    for (int j = 0; j < m->lk_count; ++j) {
        double ax = 0, ay = 0, largest = 0, ex = 0, ey = 0;
        Applied_Load_Sums(m, j, &ax, &ay, &largest);
        Edge_Force_Sums(m, j, &ex, &ey);
        if (m->has_load_transfer_groups == 0) {
            // A plate without supporting groups is held at one point: its reaction counts.
            double rx = 0, ry = 0, rm = 0;
            if (Get_FE_Point_Reaction(m, j, &rx, &ry, &rm) == 0) {
                ex += rx;
                ey += ry;
            }
        }
        const double reference = std::max({largest, std::hypot(ax, ay), FE_BALANCE_FLOOR_N});
        const double limit = FE_BALANCE_TOLERANCE * reference;
        const bool finite = std::isfinite(ex) && std::isfinite(ey);
        if (finite && std::fabs(ax + ex) <= limit && std::fabs(ay + ey) <= limit) continue;
        if (quiet) return false;
        const auto kN = [](double n) { return std::fabs(n) < 5.0 ? 0.0 : n * 0.001; };  // no "-0.00"
        char text[240];
        std::snprintf(text, sizeof text,
                      "Lk %d: FEM-Ergebnisse nicht im Gleichgewicht mit der Belastung (Randkräfte %.2lf / %.2lf kN, "
                      "Belastung %.2lf / %.2lf kN)"_cp,
                      j + 1, kN(-ex), kN(-ey), kN(ax), kN(ay));
        FE_Step_Failed(text);
        return false;
    }
    return true;
}

// Whether a group of combination j (from 0) carries a force or a moment.
bool Combination_Has_Load(KNOTENBLECH_MODEL* m, int j) {
    for (int kind : {LOAD_POINT_BOLT_GROUP, LOAD_POINT_WELD_GROUP}) {
        const int n =
            std::clamp(kind == LOAD_POINT_BOLT_GROUP ? m->bolt_group_count : m->weld_group_count, 0, GROUP_SLOT_COUNT);
        for (int g = 0; g < n; ++g) {
            double fx = 0, fy = 0, mz = 0;
            if (Get_Group_Load(m, kind, g + 1, j + 1, &fx, &fy, &mz, 0) &&
                (std::fabs(fx) > 0.1 || std::fabs(fy) > 0.1 || std::fabs(mz) > 0.1))
                return true;
        }
    }
    return false;
}

// Why the node values of combination j (from 0) cannot carry the plate check (see knotenfem.h),
// nullptr when they can.
const char* Node_Values_Fault(KNOTENBLECH_MODEL* m, int j) {
    static constexpr int kValues[] = {NODE_VALUE_UX, NODE_VALUE_UY, NODE_VALUE_NXX, NODE_VALUE_NYY, NODE_VALUE_NXY};
    const LK_RESULTS& B = m->lk_results[j];
    const int n = B.node_value_count;
    if (n <= 0 || n != m->fe_mesh.fe_node_count || !m->fe_node_results || n > m->fe_node_result_count)
        return "ohne Werte der Knoten"_cp;
    bool forces = false;
    for (int i = 0; i < n; ++i) {
        const FE_NODE_RESULT& node = m->fe_node_results[i];
        if (!node.rows || j >= node.lk_count) return "ohne Werte der Knoten"_cp;
        for (int k : kValues) {
            const double v = node.rows[j][k];
            if (!std::isfinite(v)) return "mit Werten, die keine endlichen Zahlen sind"_cp;
            if (k >= NODE_VALUE_NXX && v != 0.0) forces = true;
        }
    }
    if (!forces && Combination_Has_Load(m, j)) return "ohne Schnittkräfte (alle null unter der Belastung)"_cp;
    return nullptr;
}

// Whether the node values of every combination can carry the plate check; the message names
// the combination and what is wrong.
bool FE_Node_Values_Usable(KNOTENBLECH_MODEL* m, bool quiet) {
    for (int j = 0; j < m->lk_count; ++j) {
        const char* fault = Node_Values_Fault(m, j);
        if (!fault) continue;
        if (quiet) return false;
        char text[160];
        std::snprintf(text, sizeof text, "Lk %d: FEM-Ergebnisse %s", j + 1, fault);
        FE_Step_Failed(text);
        return false;
    }
    return true;
}

// The node rows of every combination, in one block with the node records, empty (zero): the
// reader of the result file fills them (Take_Node_Values), the mapping completes and smooths
// them, the plate check adds its values. They are the one place of the node values of a run.
void Allocate_Node_Results(KNOTENBLECH_MODEL* m) {
    const int n = m->fe_mesh.fe_node_count, e = m->fe_mesh.fe_element_count, lk = m->lk_count;
    Free_Node_Results(m);
    const std::size_t head = static_cast<std::size_t>(n) * sizeof(FE_NODE_RESULT);
    const std::size_t pad = (alignof(double) - head % alignof(double)) % alignof(double);
    const std::size_t row_bytes = sizeof(double[FE_NODE_ROW_VALUES]);
    char* block = static_cast<char*>(MEM_CALLOC(1, head + pad + static_cast<std::size_t>(n) * lk * row_bytes + 1));
    auto* nodes = reinterpret_cast<FE_NODE_RESULT*>(block);
    auto* rows = reinterpret_cast<double(*)[FE_NODE_ROW_VALUES]>(block + head + pad);
    for (int i = 0; i < n; ++i) {
        int number = 0;
        double x = 0, y = 0;
        Get_FE_Node(m, i, &number, &x, &y);
        FE_NODE_RESULT& r = nodes[i];
        r.number = static_cast<unsigned>(number);
        r.x = x;
        r.y = y;
        r.lk_count = lk;
        r.rows = rows + static_cast<std::size_t>(i) * lk;
        Update_Contour_Extremes(nullptr, &r.extremes_1, nullptr, CONTOUR_RESET);
        Update_Contour_Extremes(nullptr, &r.extremes_2, nullptr, CONTOUR_RESET);
    }
    auto* triples =
        static_cast<NODE_TRIPLE*>(MEM_CALLOC(static_cast<std::size_t>(std::max(e, 1)), sizeof(NODE_TRIPLE)));
    std::unordered_map<int, int> index_of;
    for (int i = 0; i < n; ++i) index_of.emplace(static_cast<int>(nodes[i].number), i);
    for (int i = 0; i < e; ++i) {
        int a = 0, b = 0, c = 0;
        Get_FE_Element(m, i, &a, &b, &c);
        const int numbers[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            auto it = index_of.find(numbers[k]);
            triples[i].node[k] = it == index_of.end() ? numbers[k] : it->second;
        }
    }
    m->fe_node_results = nodes;
    m->fe_node_result_count = n;
    m->fe_element_results = triples;
    m->fe_element_result_count = e;
}

// The node values of combination j as the result file holds them (u_x, u_y, 0, n_xx, n_yy, n_xy,
// 0 per node, in the order of the mesh) into the combination's node rows.
void Take_Node_Values(KNOTENBLECH_MODEL* m, int j, const std::vector<std::vector<double>>& values) {
    const int n = std::min(m->fe_node_result_count, static_cast<int>(values.size()));
    for (int i = 0; i < n; ++i) {
        FE_NODE_RESULT& node = m->fe_node_results[i];
        const std::vector<double>& v = values[static_cast<std::size_t>(i)];
        if (!node.rows || j < 0 || j >= node.lk_count || v.size() < FE_NODE_VALUE_COUNT) continue;
        double* row = node.rows[j];
        row[NODE_VALUE_UX] = v[0];
        row[NODE_VALUE_UY] = v[1];
        row[NODE_VALUE_NXX] = v[3];
        row[NODE_VALUE_NYY] = v[4];
        row[NODE_VALUE_NXY] = v[5];
    }
}

FE_RUN_SCREEN_FLUSH screen_flush = nullptr;

void Show_Box(const char* a, const char* b, const char* c) {
    Init_Message();
    Fill_Message(a);
    Fill_Message(b);
    Fill_Message(c);
    Set_Message_Symbol(4, 1, 10, 10);
    Show_Message();
}

}  // namespace

void Set_FE_Run_Screen_Flush(FE_RUN_SCREEN_FLUSH flush) { screen_flush = flush; }

int FE_Wait_Limit_Seconds() {
    char text[32];
    if (!KTWGetUserString(FE_WAIT_LIMIT_SETTING, text, sizeof text)) return FE_WAIT_LIMIT_DEFAULT;
    char* end = nullptr;
    errno = 0;
    const long seconds = std::strtol(text, &end, 10);
    // A setting that is no whole number of seconds within a day keeps the default.
    if (errno != 0 || end == text || *end != '\0' || seconds < 1 || seconds > 86400) return FE_WAIT_LIMIT_DEFAULT;
    return static_cast<int>(seconds);
}

const char* Get_FE_Failure_Text() { return failure_text.c_str(); }

int FE_Failure_Is_Machine() { return machine_failure ? 1 : 0; }

void Clear_FE_Failure() {
    failure_text.clear();
    machine_failure = false;
}

int Take_FE_New_Results_Flag() {
    const int f = new_results_flag;
    new_results_flag = 0;
    return f;
}

void Delete_FE_Temp_Files() {
    Remove_If_There(Suffix("FEM.inp"));
    Remove_If_There(Suffix("FEM.net"));
    Remove_If_There(Suffix("FEM.fem"));
    Remove_If_There(Suffix("FE2.inp"));  // left by an older version of the program
}

int Is_FE_Input_Unchanged(KNOTENBLECH_MODEL* model) {
    if (!model) return 0;
    const std::string inp = Suffix("FEM.inp");
    FILE* old_file = Open_Component_File(inp.c_str(), "rb");
    if (!old_file) return 0;
    int result = 0;
    // The fresh input goes to a scratch file no other run can take; it only serves the comparison.
    std::string copy;
    const int fd = KTW_Make_Scratch_File(Get_Component_Dir(), "FE2_", ".inp", &copy);
    FILE* fresh = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!fresh && fd >= 0) ::close(fd);
    if (fresh) {
        const int written = Write_FE_Input_File(model, fresh);
        const bool closed = std::fclose(fresh) == 0;
        if (written == 0 && closed) {
            fresh = std::fopen(copy.c_str(), "rb");
            if (fresh) {
                // Equal only when every byte and the length agree: an old file that is a prefix of
                // the new one describes another model.
                result = 1;
                for (;;) {
                    const int a = std::fgetc(old_file), b = std::fgetc(fresh);
                    if (a != b) {
                        result = 0;
                        break;
                    }
                    if (a == EOF) break;
                }
                std::fclose(fresh);
            }
        }
    }
    if (!copy.empty()) {
        std::remove(copy.c_str());
        KTW_Forget_Scratch_File(copy.c_str());
    }
    std::fclose(old_file);
    return result;
}

int Check_FE_Results_Valid(KNOTENBLECH_MODEL* model) {
    KNOTENBLECH_MODEL* snapshot = Get_Snapshot_Model();
    if (!model || !snapshot) return 0;
    if (!Get_Snapshot_Taken()) {
        Detach_Model_Arrays(snapshot);
        Copy_Model(model, snapshot);
        Set_Snapshot_Taken(1);
        return 0;
    }
    if (Compare_Models(model, snapshot)) {
        const int unchanged = Is_FE_Input_Unchanged(model);
        return model->fe_always_recompute ? 0 : unchanged;
    }
    Copy_Model(model, snapshot);
    return 0;
}

int Get_FE_Node(const KNOTENBLECH_MODEL* m, int index, int* number, double* x, double* y) {
    if (!m) return 1;
    if (index < 0) return m->fe_mesh.fe_node_count;
    if (!number || !x || !y || index >= m->fe_mesh.fe_node_count) return 1;
    const FE_NODE& n = m->fe_mesh.fe_nodes[index];
    *number = n.number;
    *x = n.x;
    *y = n.y;
    return 0;
}

int Get_FE_Element(const KNOTENBLECH_MODEL* m, int index, int* first, int* second, int* third) {
    if (!m) return 1;
    if (index < 0) return m->fe_mesh.fe_element_count;
    if (!first || !second || !third || index >= m->fe_mesh.fe_element_count) return 1;
    const FE_ELEMENT& e = m->fe_mesh.fe_elements[index];
    *first = e.node_number_1;
    *second = e.node_number_2;
    *third = e.node_number_3;
    return 0;
}

int Get_FE_Node_Values(const KNOTENBLECH_MODEL* m, int index, int j, double* u_x, double* u_y, double* n_xx,
                       double* n_yy, double* n_xy) {
    if (!m) return 1;
    if (index < 0) return m->fe_mesh.fe_node_count;
    if (!u_x || !u_y || !n_xx || !n_yy || !n_xy) return 1;
    *u_x = *u_y = *n_xx = *n_yy = *n_xy = 0.0;
    if (index >= m->fe_mesh.fe_node_count || j < 0 || j >= m->lk_count) return 1;
    const double* v = m->fe_mesh.fe_nodes[index].values;
    if (!v) return 1;
    v += static_cast<std::size_t>(j) * FE_NODE_VALUE_COUNT;
    *u_x = v[0];
    *u_y = v[1];
    *n_xx = v[3];
    *n_yy = v[4];
    *n_xy = v[5];
    return 0;
}

int Get_FE_Line_Points(const KNOTENBLECH_MODEL* m, int line, int j, std::vector<WELD_POINT_RESULT>* points) {
    if (!m || !points) return 0;
    const FE_LINE_RESULT* l = Find_Line(m, line, j);
    if (!l) {
        points->clear();
        return 0;
    }
    const FE_LINE_ROW& row = l->rows[j];
    const int kept = std::clamp(l->segment_count, 0, WELD_PIECE_MAX_POINTS);
    points->assign(static_cast<std::size_t>(kept), WELD_POINT_RESULT{});
    for (int s = 0; s < kept; ++s) {
        const FE_LINE_SEGMENT& seg = row.segments[s];
        WELD_POINT_RESULT& p = (*points)[static_cast<std::size_t>(s)];
        const int n = m->fe_mesh.fe_node_count;
        if (seg.node_index_1 >= 0 && seg.node_index_1 < n) {
            const FE_NODE& a = m->fe_mesh.fe_nodes[seg.node_index_1];
            p.node_1 = a.number;
            p.x1 = a.x;
            p.y1 = a.y;
        }
        if (seg.node_index_2 >= 0 && seg.node_index_2 < n) {
            const FE_NODE& b = m->fe_mesh.fe_nodes[seg.node_index_2];
            p.node_2 = b.number;
            p.x2 = b.x;
            p.y2 = b.y;
        }
        p.along_1 = seg.values[1];
        p.across_1 = seg.values[2];
        p.along_2 = seg.values[4];
        p.across_2 = seg.values[5];
    }
    return l->segment_count;
}

int Get_FE_Line_Integrals(const KNOTENBLECH_MODEL* m, int line, int j, double* a, double* b, double* c) {
    if (a) *a = 0.0;
    if (b) *b = 0.0;
    if (c) *c = 0.0;
    const FE_LINE_RESULT* l = m ? Find_Line(m, line, j) : nullptr;
    if (!l || !a || !b || !c) return 1;
    *a = l->rows[j].values[0];
    *b = l->rows[j].values[1];
    *c = l->rows[j].values[2];
    return 0;
}

int Get_FE_Line_Means(const KNOTENBLECH_MODEL* m, int line, int j, double* a, double* b, double* c) {
    if (a) *a = 0.0;
    if (b) *b = 0.0;
    if (c) *c = 0.0;
    const FE_LINE_RESULT* l = m ? Find_Line(m, line, j) : nullptr;
    if (!l || !a || !b || !c) return 1;
    *a = l->rows[j].values[3];
    *b = l->rows[j].values[4];
    *c = l->rows[j].values[5];
    return 0;
}

int Get_FE_Point_Reaction(const KNOTENBLECH_MODEL* m, int j, double* a, double* b, double* c) {
    if (a) *a = 0.0;
    if (b) *b = 0.0;
    if (c) *c = 0.0;
    if (!m || !m->fe_mesh.fe_point_reactions || j < 0 || j >= m->lk_count || !a || !b || !c) return 1;
    *a = m->fe_mesh.fe_point_reactions[j].values[0];
    *b = m->fe_mesh.fe_point_reactions[j].values[1];
    *c = m->fe_mesh.fe_point_reactions[j].values[2];
    return 0;
}

int Collect_FE_LK_Node_Values(KNOTENBLECH_MODEL* m, int j, LK_RESULTS* B) {
    if (!m || !B) return 1;
    // The values stay in the model's node rows, the one place of them: the block counts them.
    B->node_values.clear();
    B->node_values.shrink_to_fit();
    B->node_value_count = 0;
    const int n = std::max(m->fe_mesh.fe_node_count, 0);
    int result = 0;
    if (n > 0 && (!m->fe_node_results || m->fe_node_result_count != n)) result = 1;
    for (int i = 0; i < n && result == 0; ++i) {
        FE_NODE_RESULT& node = m->fe_node_results[i];
        if (!node.rows || j < 0 || j >= node.lk_count) {
            result = 1;
            break;
        }
        double* v = node.rows[j];
        v[NODE_VALUE_U_ABS] = std::sqrt(v[NODE_VALUE_UX] * v[NODE_VALUE_UX] + v[NODE_VALUE_UY] * v[NODE_VALUE_UY]);
    }
    if (result == 0) B->node_value_count = n;
    // The triangles are the mesh's, the same in every combination: a copy in each block would
    // take 12 bytes a triangle per combination (some 40 KB in the example).
    B->elements.clear();
    B->elements.shrink_to_fit();
    B->element_count = 0;
    if (m->has_load_transfer_groups == 0)
        Get_FE_Point_Reaction(m, j, &B->support_reaction[0], &B->support_reaction[1], &B->support_reaction[2]);
    return result;
}

void Smooth_FE_Weld_Forces(KNOTENBLECH_MODEL* m, int j) {
    if (!m || j < 0 || j >= m->lk_count || m->fe_weld_smoothing_radius < 0.01) return;
    const int weld_slots = std::max(0, std::min(m->weld_group_count, GROUP_SLOT_COUNT));
    for (int g = 0; g < weld_slots; ++g) {
        if (m->weld_groups[g].state == GROUP_OFF) continue;
        WELD_GROUP_RESULTS& res = m->lk_results[j].weld_groups[g];
        const int pieces = Used_Pieces(res);
        int welds = 0;
        for (int i = 0; i < pieces; ++i) welds = std::max(welds, res.pieces[i].key + 1);
        for (int w = 0; w < welds; ++w) {
            Weld_Smoothing s;
            for (int i = 0; i < pieces; ++i) {
                WELD_PIECE_RESULT& p = res.pieces[i];
                if (p.key != w) continue;
                for (int k = 0; k < Used_Points(p); ++k) s.segments.push_back(&p.points[k]);
            }
            if (s.segments.empty()) continue;
            double rx = 0, ry = 0, angle = 0;
            for (int i = 0; i < pieces; ++i)
                if (res.pieces[i].key == w) {
                    angle = res.pieces[i].angle;
                    break;
                }
            Weld_Reference_Point(s.segments, angle, &rx, &ry);
            std::vector<double> all;
            for (WELD_POINT_RESULT* p : s.segments) {
                s.ends.push_back({p, 0, std::hypot(p->x1 - rx, p->y1 - ry)});
                s.ends.push_back({p, 1, std::hypot(p->x2 - rx, p->y2 - ry)});
                all.push_back(s.ends[s.ends.size() - 2].distance);
                all.push_back(s.ends.back().distance);
            }
            std::sort(all.begin(), all.end());
            for (double d : all)
                if (s.distances.empty() || d > s.distances.back() + 0.001) s.distances.push_back(d);
            const Weld_Moments raw = Weld_Line_Moments(s);
            SMOOTHING_REQUEST r{1,
                                static_cast<int>(s.segments.size()),
                                static_cast<int>(s.distances.size()),
                                2,
                                m->fe_weld_smoothing_radius,
                                Get_Weld_Segment,
                                Next_Weld_Point_Distance,
                                Set_Weld_Point_Forces,
                                &s};
            Smooth_Line_Values(&r);
            Restore_Weld_Moments(&s, raw);
        }
        for (int i = 0; i < pieces; ++i) {
            WELD_PIECE_RESULT& p = res.pieces[i];
            if (p.point_count <= 0) continue;
            double sum = 0, along = 0, across = 0;
            for (int k = 0; k < Used_Points(p); ++k) {
                const WELD_POINT_RESULT& q = p.points[k];
                const double sk = std::hypot(q.x2 - q.x1, q.y2 - q.y1);
                sum += sk;
                along += sk * (q.along_1 + q.along_2) / 2.0;
                across += sk * (q.across_1 + q.across_2) / 2.0;
            }
            p.values[WELD_VALUE_FE_ALONG] = sum > 0.001 ? along / sum : 0.0;
            p.values[WELD_VALUE_FE_ACROSS] = sum > 0.001 ? across / sum : 0.0;
        }
    }
}

std::vector<int> Get_FE_LK_Numbers(const KNOTENBLECH_MODEL* model) {
    std::vector<int> numbers;
    if (model == nullptr) return numbers;
    for (int j = 0; j < model->lk_count; ++j) numbers.push_back(model->lk_results[j].lk_number);
    return numbers;
}

int Run_FE_Analysis(KNOTENBLECH_MODEL* m, FILE* oli, int level, int interactive) {
    if (!m) return 1;
    if (batch_mode || KTW_Batch_Mode()) interactive = 0;
    Clear_FE_Failure();
    // Equilibrium of every combination
    std::string list;
    int failed = 0;
    for (int k = 1; k <= m->lk_count; ++k) {
        if (!Check_LK_Equilibrium(m, k, oli, level)) continue;
        ++failed;
        if (failed == 1) list = std::to_string(k);
        else if (failed <= 10) list.append(1, ',').append(std::to_string(k));
        else if (failed == 11) list += ",...";
    }
    if (failed > 0) {
        const char* plural = failed > 1 ? "en" : "";
        char text[256];
        if (oli) {
            std::snprintf(text, sizeof text, "(Lastkombination%s %s: kein Gleichgewicht, kein Auflager (Lastabtrag))",
                          plural, list.c_str());
            Write_OLI_Data_Check_Error_Line(oli, text);
        }
        if (interactive)
            PrintMessage("Fehler bei Lastkombination%s %s: kein Gleichgewicht, kein Auflager (Lastabtrag)", plural,
                         list.c_str());
        return 1;
    }
    if (!m->fe_analysis) return 0;
    // Reuse of the last results
    // Only with the tables of that run still in the model; a reuse that cannot be mapped falls
    // back to a fresh run instead of failing again and again on the same files.
    if (m->fe_mesh.fe_node_count > 0 && m->fe_node_results && Is_FE_Input_Unchanged(m) && !m->fe_always_recompute &&
        Backup_LK_Results(m, 1)) {
        int error = 0;
        // The node rows were smoothed when they were read; with another radius they are read anew.
        if (m->fe_node_results_smoothing_radius != m->fe_smoothing_radius) error = 1;
        for (int j = 0; j < m->lk_count && !error; ++j) error |= Map_Combination(m, j);
        // Stored results that do not balance are computed afresh, as those that cannot be mapped.
        if (!error && (!FE_Results_Balance_Loads(m, true) || !FE_Node_Values_Usable(m, true))) error = 1;
        if (!error) {
            new_results_flag = 1;
            return 0;
        }
    }
    // Fresh run
    const std::string inp = Suffix("FEM.inp"), net = Suffix("FEM.net"), fem = Suffix("FEM.fem");
    Remove_If_There(inp);
    Remove_If_There(net);
    Remove_If_There(fem);
    Free_FE_Mesh_Tables(&m->fe_mesh);
    Free_Node_Results(m);
    int error = 0;
    bool box_open = false, writer_failed = false;
    const std::string inp_name = Component_File_Name(inp);
    KTW_Clear_Write_Error();
    // A work file of this run: nothing found under its name is written through.
    FILE* f = inp_name.empty() ? nullptr : KTW_Open_Work_File_Replacement(inp_name.c_str(), "wb");
    if (!f) {
        error = 1;
    } else if (Write_FE_Input_File(m, f) != 0) {
        KTW_Discard_Replacement(f);
        error = 1;
        writer_failed = true;
    } else if (KTW_Commit_Replacement(f) != 0 || !Test_Component_File(inp.c_str())) {
        error = 1;
    }
    // The writer's own reason (its message box is gone when the report is read) goes with it; a
    // writer that refuses the model is a failure of the model, a file that cannot be put in
    // place one of the machine.
    const std::string writer_reason = writer_failed && Get_FE_Input_Message_Count() > 0 ? Get_FE_Input_Message(0) : "";
    if (writer_failed)
        FE_Step_Failed("die FE-Eingabedatei " + inp_name + " ist nicht geschrieben" +
                       (writer_reason.empty() ? std::string() : " (" + writer_reason + ")"));
    else if (error)
        FE_Machine_Failed("die FE-Eingabedatei " + inp_name +
                          " kann nicht geschrieben werden: " + Reason_Text(KTW_Last_Write_Error()));
    const std::string base = Make_FE_Base_Name();
    std::string stated;  // what the last program of the analysis said about its failure
    if (!error) Remember_FE_Files(inp, net, fem);
    if (!error) {
        if (!interactive && (batch_mode || KTW_Batch_Mode())) {
            if (Start_Program("MASCHGEN", base, net, "", &stated) != 0) error = 1;
            else if (!Test_Component_File(net.c_str()))
                error = FE_Step_Failed("MASCHGEN hat keine Netzdatei " + Component_File_Name(net) + " geschrieben" +
                                       Failure_Detail(stated));
            else if (Start_Program("FEM", base, fem, "", &stated) != 0) error = 1;
        } else {
            Remove_If_There(net);
            if (Start_Program("fenetz", base, net, fem, &stated) != 0) error = 1;
        }
    }
    if (!error && !Test_Component_File(fem.c_str()))
        error =
            FE_Step_Failed("keine Ergebnisdatei " + Component_File_Name(fem) + " geschrieben" + Failure_Detail(stated));
    if (!error && interactive) {
        Show_Box("    Ergebnisse", "    speichern ", "      (FEM)   ");
        if (screen_flush) screen_flush();
        box_open = true;
    }
    if (!error) {
        if (!Read_FE_Mesh_into_Model(&m->fe_mesh) || m->fe_mesh.fe_node_count == 0 || m->fe_mesh.fe_element_count == 0)
            error = FE_Step_Failed("die Netzdatei " + Component_File_Name(net) + " ist nicht lesbar oder leer" +
                                   Failure_Detail(Get_FE_Read_Failure()));
        else {
            // The node values go straight into the model's node rows: the mesh tables keep none.
            Allocate_Node_Results(m);
            const auto take = [m](int j, const std::vector<std::vector<double>>& values) {
                Take_Node_Values(m, j, values);
            };
            // A combination without complete node results fails the run instead of showing zeros.
            if (!Read_FE_Results_into_Model(&m->fe_mesh, Get_FE_LK_Numbers(m), take))
                error = FE_Step_Failed("die Ergebnisdatei " + Component_File_Name(fem) +
                                       " ist unvollständig oder fehlerhaft"_cp.c_str() +
                                       Failure_Detail(Get_FE_Read_Failure()));
        }
    }
    if (!error) {
        for (int j = 0; j < m->lk_count; ++j) {
            if (interactive) {
                char line[32];
                std::snprintf(line, sizeof line, "     (Lk %d)  ", j + 1);
                Show_Box("    Ergebnisse", "    bearbeiten", line);
                box_open = true;
            }
            if (Map_Combination(m, j))
                error =
                    FE_Step_Failed("die FE-Ergebnisse der Lk " + std::to_string(j + 1) + " passen nicht zum Modell");
            if (interactive) Quit_Message();
        }
        if (!error) Smooth_All_Node_Forces(m);
        m->fe_node_results_smoothing_radius = m->fe_smoothing_radius;
        if (!error && (!FE_Results_Balance_Loads(m, false) || !FE_Node_Values_Usable(m, false))) error = 1;
    }
    // Node rows of a failed run are not results: nothing may show or check them.
    if (error) Free_Node_Results(m);
    if (box_open) Quit_Message();
    Backup_LK_Results(m, 0);
    Remove_If_There(net);
    Remove_If_There(fem);
    // A failed run leaves no input file behind: the next run must not reuse what it stored.
    if (error) Remove_If_There(inp);
    new_results_flag = 1;
    return error;
}
