// Mask text file and dump.
#include "vemoextr/xmasque_file.h"

#include <cctype>
#include <cstring>
#include <string>

#include "base/checked_scan.h"
#include "base/textbytes.h"
#include "vemoextr/stress_strain.h"

namespace {

// Stores a mask as plain text, reads it back, and prints a listing for people. The text is a
// header followed by four counted lists: points, edges, stress-strain lines and groups. Links
// between items are written as ids, and the reader resolves them by searching the mask it is
// filling, so an item must come after those it refers to. An item is built, given its stored
// numbers and then added to the mask; a failure on the way comes back as a null pointer, and
// Read_Mask then discards the half-filled mask.
const unsigned char kOpenName = static_cast<unsigned char>("«"_cp[0]);   // 0xAE
const unsigned char kCloseName = static_cast<unsigned char>("»"_cp[0]);  // 0xAF

// Returns the first byte that is not blank, already taken from the stream, or EOF.
int Skip_Space(FILE* f) {
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && std::isspace(c));
    return c;
}

// A blank-separated token of at most max bytes; a longer token is an error.
bool Read_Token(FILE* f, int max, std::string& out) {
    out.clear();
    int c = Skip_Space(f);
    if (c == EOF) return false;
    while (c != EOF && !std::isspace(c)) {
        // Tested before the byte is added, so a token of exactly max bytes passes and the next
        // byte makes it fail.
        if (static_cast<int>(out.size()) >= max) return false;
        out.push_back(static_cast<char>(c));
        c = std::fgetc(f);
    }
    // The blank after the token goes back, so the stream stands directly behind the token.
    if (c != EOF) std::ungetc(c, f);
    return true;
}

// «name» with at most max bytes between the marks.
bool Read_Name(FILE* f, int max, std::string& out) {
    out.clear();
    int c = Skip_Space(f);
    // fgetc yields 0 to 255, so the marks are held as unsigned char; as a negative char, 0xAE
    // would never match here.
    if (c != kOpenName) return false;
    for (;;) {
        c = std::fgetc(f);
        if (c == EOF) return false;
        // The first closing mark ends the name, so blanks inside it are kept, an empty name is
        // accepted, and a name cannot contain the mark itself.
        if (c == kCloseName) return true;
        if (static_cast<int>(out.size()) >= max) return false;
        out.push_back(static_cast<char>(c));
    }
}

bool Read_Int(FILE* f, int& v) { return Scan_Checked(f, " %d", &v) == 1; }
bool Read_Double(FILE* f, double& v) { return Scan_Checked(f, " %lf", &v) == 1; }

// fprintf reports an error with a negative count; printing nothing is no error.
bool Ok(int printed) { return printed >= 0; }

const char* Name_or_Unknown(const STRESS_STRAIN_LINE* l) { return l->name ? l->name : "???"; }

// Treats the parameters as a run of ten doubles starting at betaD. The order of the fields in
// SSL_PARAMS is therefore the order in the text, and moving one changes how stored masks are read.
double* Param_Array(SSL_PARAMS& p) { return &p.betaD; }
const double* Param_Array(const SSL_PARAMS& p) { return &p.betaD; }

// Writes the count first, since the reader relies on it to know where a list ends. A null item or
// a failed write stops the list, and what was printed before stays in the stream.
template <typename T>
bool Write_List(FILE* f, const MASK* mask, int count, T* (*get)(const MASK*, int), int (*write)(FILE*, const T*)) {
    if (!Ok(std::fprintf(f, "%d\n", count))) return false;
    for (int i = 0; i < count; ++i) {
        T* item = get(mask, i);
        if (item == nullptr || !write(f, item)) return false;
    }
    return true;
}

}  // namespace

// ---- writers -----------------------------------------------------------------------------------

int Write_Mask_Item_Header(FILE* f, const void* item) {
    if (f == nullptr || item == nullptr) return 0;
    const auto* h = static_cast<const MASK_ITEM_HEADER*>(item);
    if (h->type == nullptr) return 0;
    return Ok(std::fprintf(f, "%s %d %d\n", h->type->letter, h->number, h->id)) ? 1 : 0;
}

// A null point is caught by the header writer before p is used. %.6g keeps six significant digits,
// so 12.3456789 comes back as 12.3457.
int Write_Mask_Point(FILE* f, const MASK_POINT* p) {
    if (!Write_Mask_Item_Header(f, p)) return 0;
    return Ok(std::fprintf(f, "%.6g %.6g\n", p->y, p->z)) ? 1 : 0;
}

// The end points are tested before the header is printed, so an incomplete edge leaves nothing in
// the stream. They are stored by id, which ties the edge to points written earlier.
int Write_Mask_Edge(FILE* f, const MASK_EDGE* e) {
    if (e == nullptr || e->start == nullptr || e->end == nullptr) return 0;
    if (!Write_Mask_Item_Header(f, e)) return 0;
    return Ok(std::fprintf(f, "%d %d %d %.6g\n", e->type, e->start->header.id, e->end->header.id, e->stich)) ? 1 : 0;
}

int Write_Stress_Strain_Line(FILE* f, const STRESS_STRAIN_LINE* l) {
    if (!Write_Mask_Item_Header(f, l)) return 0;
    // The base flag in the text follows the actual pointer, not what type_word happens to hold, so
    // the reader expects a factor and id exactly when they are written.
    int word = l->type_word & ~SSL_FILE_HAS_BASE;
    if (l->base != nullptr) word |= SSL_FILE_HAS_BASE;
    if (!Ok(std::fprintf(f, "%d %c%s%c\n", word, kOpenName, Name_or_Unknown(l), kCloseName))) return 0;
    // An external line is stored by name alone; the reader takes its parameters from the built-in
    // line of that name.
    if ((l->type_word & SSL_EXTERN) == 0) {
        const double* v = Param_Array(l->params);
        for (int i = 0; i < 10; ++i) {
            if (!Ok(std::fprintf(f, " %.6g", v[i]))) return 0;
        }
        if (!Ok(std::fprintf(f, "\n"))) return 0;
    }
    if (l->base != nullptr) {
        if (!Ok(std::fprintf(f, " %lf %d\n", l->factor, l->base->header.id))) return 0;
    }
    return 1;
}

// Writes kind and line id, then a part that depends on the kind: id and value pairs for points and
// lines, bare ids for an area, centre and radius for a circle. Read_Mask_Group has to take the
// same fields in the same order. The group's own strain plane is not part of the record.
int Write_Mask_Group(FILE* f, const MASK_GROUP* g) {
    if (g == nullptr || g->line == nullptr) return 0;
    if (!Write_Mask_Item_Header(f, g)) return 0;
    if (!Ok(std::fprintf(f, "%d %d\n", g->kind, g->line->header.id))) return 0;
    switch (g->kind) {
        case MASK_GROUP_POINTS:
        case MASK_GROUP_LINES: {
            int n = PtrArr_Count(g->entries);
            if (!Ok(std::fprintf(f, "%d\n", n))) return 0;
            for (int i = 0; i < n; ++i) {
                // Point and line groups hold entry records with a value, the area at a point or
                // the thickness of a line; area groups hold the edges directly.
                auto* en = static_cast<const MASK_GROUP_ENTRY*>(PtrArr_Get(g->entries, i));
                if (en == nullptr || en->item == nullptr) return 0;
                if (!Ok(std::fprintf(f, "%d %.6g\n", Get_Mask_Item_Id(en->item), en->value))) return 0;
            }
            return 1;
        }
        case MASK_GROUP_AREA: {
            int n = PtrArr_Count(g->entries);
            if (!Ok(std::fprintf(f, "%d\n", n))) return 0;
            for (int i = 0; i < n; ++i) {
                const void* e = PtrArr_Get(g->entries, i);
                if (e == nullptr) return 0;
                if (!Ok(std::fprintf(f, "%d\n", Get_Mask_Item_Id(e)))) return 0;
            }
            return 1;
        }
        case MASK_GROUP_CIRCLE:
            if (g->centre == nullptr) return 0;
            return Ok(std::fprintf(f, "%d %.6g\n", g->centre->header.id, g->radius)) ? 1 : 0;
        default: return 0;
    }
}

// The order of the lists is fixed by the ids: edges name points, and groups name lines, points and
// edges. Axes, flags and limits of the mask are not written.
int Write_Mask(FILE* f, const MASK* mask) {
    if (f == nullptr || mask == nullptr) return 0;
    if (!Write_Mask_Item_Header(f, mask)) return 0;
    if (!Write_List<MASK_POINT>(f, mask, Count_Mask_Points(mask), Get_Mask_Point, Write_Mask_Point) ||
        !Write_List<MASK_EDGE>(f, mask, Count_Mask_Edges(mask), Get_Mask_Edge, Write_Mask_Edge) ||
        !Write_List<STRESS_STRAIN_LINE>(f, mask, Count_Mask_Stress_Strain_Lines(mask), Get_Mask_Stress_Strain_Line,
                                        Write_Stress_Strain_Line) ||
        !Write_List<MASK_GROUP>(f, mask, Count_Mask_Groups(mask), Get_Mask_Group, Write_Mask_Group)) {
        return 0;
    }
    // Output is buffered, so a full disk may show up only when flushing; without this test a
    // truncated text could count as success.
    return std::fflush(f) == 0 && !std::ferror(f) ? 1 : 0;
}

// ---- readers -----------------------------------------------------------------------------------

int Read_Mask_Item_Header(FILE* f, const MASK_ITEM_TYPE* type, MASK_ITEM_HEADER* out) {
    if (f == nullptr || type == nullptr || out == nullptr) return 0;
    std::string letter;
    int number = 0, id = 0;
    if (!Read_Token(f, MASK_FILE_LETTER_MAX, letter) || !Read_Int(f, number) || !Read_Int(f, id)) {
        return 0;
    }
    // A different letter means the text is out of step with the reader, for instance after a wrong
    // count.
    if (letter != type->letter) return 0;
    *out = MASK_ITEM_HEADER{type, number, id, 0};
    return 1;
}

// mask may be null; the point then stands alone and belongs to the caller. If adding fails, the
// point is freed here.
MASK_POINT* Read_Mask_Point(FILE* f, MASK* mask) {
    MASK_ITEM_HEADER h;
    double y, z;
    if (!Read_Mask_Item_Header(f, &MASK_TYPE_POINT, &h) || !Read_Double(f, y) || !Read_Double(f, z)) {
        return nullptr;
    }
    MASK_POINT* p = New_Mask_Point(h.number, y, z);
    // The id from the text must replace the point's own, because edges and groups look it up by
    // that id.
    Copy_Mask_Item_Numbers(p, &h);
    if (mask != nullptr && !Add_Mask_Point(mask, p)) {
        Free_Mask_Point(p);
        return nullptr;
    }
    return p;
}

MASK_EDGE* Read_Mask_Edge(FILE* f, MASK* mask) {
    MASK_ITEM_HEADER h;
    int type = 0, a = 0, b = 0;
    double stich = 0.0;
    // Unlike a point, an edge cannot be read without a mask, since its ends exist there only as
    // ids.
    if (mask == nullptr || !Read_Mask_Item_Header(f, &MASK_TYPE_EDGE, &h) || !Read_Int(f, type) || !Read_Int(f, a) ||
        !Read_Int(f, b) || !Read_Double(f, stich)) {
        return nullptr;
    }
    // the stored type is not used: it always follows the sagitta
    MASK_EDGE* e = New_Mask_Edge(h.number, Find_Mask_Point_by_Id(mask, a), Find_Mask_Point_by_Id(mask, b), stich);
    if (e == nullptr) return nullptr;
    Copy_Mask_Item_Numbers(e, &h);
    if (!Add_Mask_Edge(mask, e)) {
        Free_Mask_Edge(e);
        return nullptr;
    }
    return e;
}

// Reads header, flag word and name, then either ten parameters or a built-in set, then the
// optional base. Once the line exists, each failure has to free it.
STRESS_STRAIN_LINE* Read_Stress_Strain_Line(FILE* f, MASK* mask) {
    MASK_ITEM_HEADER h;
    int word = 0;
    std::string name;
    // %i also accepts hexadecimal, so 0x10 is read as 16, while a leading zero means octal: 010 is
    // 8.
    if (!Read_Mask_Item_Header(f, &MASK_TYPE_STRESS_STRAIN_LINE, &h) || Scan_Checked(f, " %i", &word) != 1 ||
        !Read_Name(f, MASK_FILE_NAME_MAX, name)) {
        return nullptr;
    }
    SSL_PARAMS params{};
    if ((word & SSL_EXTERN) != 0) {
        const STRESS_STRAIN_LINE* builtin = Find_Builtin_Stress_Strain_Line(name.c_str());
        // An external name that is not among the built-in lines fails the read, as the text holds
        // no parameters to fall back on.
        if (builtin == nullptr) return nullptr;
        params = builtin->params;
    } else {
        double* v = Param_Array(params);
        for (int i = 0; i < 10; ++i) {
            if (!Read_Double(f, v[i])) return nullptr;
        }
    }
    // The base flag only announces the fields that follow in the text, so it is removed before the
    // word goes into the line.
    STRESS_STRAIN_LINE* line = New_Stress_Strain_Line(h.number, word & ~SSL_FILE_HAS_BASE, name.c_str(), &params);
    if ((word & SSL_FILE_HAS_BASE) != 0) {
        double factor = 0.0;
        int base_id = 0;
        if (!Read_Double(f, factor) || !Read_Int(f, base_id)) {
            Free_Stress_Strain_Line(line);
            return nullptr;
        }
        STRESS_STRAIN_LINE* base = nullptr;
        // An id of 0 or less means no base, yet the factor is still set. A positive id must belong
        // to a line already in the mask, so a base has to stand before the lines built on it.
        if (base_id > 0) {
            base = Find_Mask_Stress_Strain_Line_by_Id(mask, base_id);
            if (base == nullptr) {
                Free_Stress_Strain_Line(line);
                return nullptr;
            }
        }
        Set_Stress_Strain_Line_Base(line, base, factor);
    }
    Copy_Mask_Item_Numbers(line, &h);
    if (mask != nullptr && !Add_Mask_Stress_Strain_Line(mask, line)) {
        Free_Stress_Strain_Line(line);
        return nullptr;
    }
    return line;
}

// Finds the stress-strain line first, builds the group for its kind, fills it from the text and
// adds it to the mask last. Thus a group that fails halfway never enters the mask and can be freed
// alone.
MASK_GROUP* Read_Mask_Group(FILE* f, MASK* mask) {
    MASK_ITEM_HEADER h;
    int kind = 0, line_id = 0;
    if (mask == nullptr || !Read_Mask_Item_Header(f, &MASK_TYPE_GROUP, &h) || !Read_Int(f, kind) ||
        !Read_Int(f, line_id)) {
        return nullptr;
    }
    STRESS_STRAIN_LINE* line = Find_Mask_Stress_Strain_Line_by_Id(mask, line_id);
    if (line == nullptr) return nullptr;
    MASK_GROUP* g = nullptr;
    bool ok = true;
    switch (kind) {
        case MASK_GROUP_POINTS:
        case MASK_GROUP_LINES: {
            g = kind == MASK_GROUP_POINTS ? New_Mask_Point_Group(h.number, line) : New_Mask_Line_Group(h.number, line);
            int n = 0;
            ok = Read_Int(f, n) && n >= 0;
            // ok is part of the condition, so a bad count or the first failed entry ends the loop,
            // and the shared cleanup below the switch frees the group.
            for (int i = 0; ok && i < n; ++i) {
                int id = 0;
                double value = 0.0;
                ok = Read_Int(f, id) && Read_Double(f, value);
                if (!ok) break;
                if (kind == MASK_GROUP_POINTS) {
                    ok = Add_Mask_Group_Point(g, Find_Mask_Point_by_Id(mask, id), value) != nullptr;
                } else {
                    ok = Add_Mask_Group_Line(g, Find_Mask_Edge_by_Id(mask, id), value) != nullptr;
                }
            }
            break;
        }
        case MASK_GROUP_AREA: {
            g = New_Mask_Area_Group(h.number, line);
            int n = 0;
            ok = Read_Int(f, n) && n >= 0;
            for (int i = 0; ok && i < n; ++i) {
                int id = 0;
                ok = Read_Int(f, id) && Add_Mask_Area_Edge(g, Find_Mask_Edge_by_Id(mask, id)) != 0;
            }
            break;
        }
        case MASK_GROUP_CIRCLE: {
            int id = 0;
            double radius = 0.0;
            // Direct return is possible here because no group has been built yet.
            if (!Read_Int(f, id) || !Read_Double(f, radius)) return nullptr;
            g = New_Mask_Circle_Group(h.number, line, Find_Mask_Point_by_Id(mask, id), radius);
            ok = g != nullptr;
            break;
        }
        default: return nullptr;
    }
    if (!ok || g == nullptr) {
        Free_Mask_Group(g);
        return nullptr;
    }
    Copy_Mask_Item_Numbers(g, &h);
    // After a successful add the returned pointer is just a view: Read_Mask drops it and frees
    // nothing but the mask.
    if (!Add_Mask_Group(mask, g)) {
        Free_Mask_Group(g);
        return nullptr;
    }
    return g;
}

// Returns a complete mask, which the caller then owns, or null. Reading ends after the last group,
// so further data may follow in the stream.
MASK* Read_Mask(FILE* f) {
    if (f == nullptr) return nullptr;
    MASK_ITEM_HEADER h;
    if (!Read_Mask_Item_Header(f, &MASK_TYPE_MASK, &h)) return nullptr;
    MASK* mask = New_Mask(0, 0);
    Copy_Mask_Item_Numbers(mask, &h);
    bool ok = true;
    int n = 0;
    ok = Read_Int(f, n) && n >= 0;
    for (int i = 0; ok && i < n; ++i) ok = Read_Mask_Point(f, mask) != nullptr;
    // Once ok is false nothing more is read; n may then hold an old count, but the loops test ok
    // first.
    ok = ok && Read_Int(f, n) && n >= 0;
    for (int i = 0; ok && i < n; ++i) ok = Read_Mask_Edge(f, mask) != nullptr;
    ok = ok && Read_Int(f, n) && n >= 0;
    for (int i = 0; ok && i < n; ++i) ok = Read_Stress_Strain_Line(f, mask) != nullptr;
    ok = ok && Read_Int(f, n) && n >= 0;
    for (int i = 0; ok && i < n; ++i) ok = Read_Mask_Group(f, mask) != nullptr;
    // Frees the mask with the items added so far; an item that failed was already freed by its own
    // reader.
    if (!ok) {
        Free_Mask(mask);
        return nullptr;
    }
    return mask;
}

// ---- dump --------------------------------------------------------------------------------------

void Dump_Mask_Item_Header(FILE* f, const void* item) {
    if (f == nullptr || item == nullptr) return;
    const auto* h = static_cast<const MASK_ITEM_HEADER*>(item);
    std::fprintf(f, " %s %d (%d, R%d)\n", h->type ? h->type->name : "?", h->number, h->id, h->refcount);
}

void Dump_Mask_Point(FILE* f, const MASK_POINT* p) {
    if (f == nullptr || p == nullptr) return;
    Dump_Mask_Item_Header(f, p);
    std::fprintf(f, "     y = %.6g, z = %.6g\n", p->y, p->z);
}

// Shows the ends by item number, whereas the stored text uses ids, so the two outputs cannot be
// compared figure by figure.
void Dump_Mask_Edge(FILE* f, const MASK_EDGE* e) {
    if (f == nullptr || e == nullptr) return;
    Dump_Mask_Item_Header(f, e);
    std::fprintf(f, "     type = %d, anf = %d, end = %d, stich = %.6g\n", e->type, Get_Mask_Item_Number(e->start),
                 Get_Mask_Item_Number(e->end), e->stich);
}

// Prints the parameters of external lines too, with units: strengths in kN/m2, strains in mm/m. A
// base line and its factor are not shown.
void Dump_Stress_Strain_Line(FILE* f, const STRESS_STRAIN_LINE* l) {
    if (f == nullptr || l == nullptr) return;
    Dump_Mask_Item_Header(f, l);
    std::fprintf(f, "     typ = %d, fkt = %d (%s)\n", SSL_Typ(l), SSL_Fkt(l),
                 (l->type_word & SSL_EXTERN) != 0 ? "extern" : "intern");
    std::fprintf(f, "     name = %s\n", Name_or_Unknown(l));
    const SSL_PARAMS& p = l->params;
    std::fprintf(f, "     betaD = %.6g (Druckfestigkeit in kN/m2)\n", p.betaD);
    std::fprintf(f, "     betaZ = %.6g (Zugfestigkeit in kN/m2)\n", p.betaZ);
    std::fprintf(f, "     epsD = %.6g (Dehnung bei Erreichen der Druckfestigkeit in mm/m)\n", p.epsD);
    std::fprintf(f, "     epsZ = %.6g (Dehnung bei Erreichen der Zugfestigkeit in mm/m)\n", p.epsZ);
    std::fprintf(f, "     epsu = %.6g (Grenzdehnung in mm/m)\n", p.epsu);
    std::fprintf(f, "     epsV = %.6g (Vordehnung in mm/m)\n", p.epsV);
    std::fprintf(f, "     exponent = %.6g (Exponent bis zum Erreichen der Rechenfestigkeit)\n", p.exponent);
    std::fprintf(f, "     steigung = %.6g (Steigung ftd/fyk)\n", p.steigung);
}

// Null entries are skipped but still counted in the heading, so fewer rows than announced point to
// a gap in the group.
void Dump_Mask_Group(FILE* f, const MASK_GROUP* g) {
    if (f == nullptr || g == nullptr) return;
    Dump_Mask_Item_Header(f, g);
    Dump_Mask_Item_Header(f, g->line);
    switch (g->kind) {
        case MASK_GROUP_POINTS:
            std::fprintf(f, " Querschnittspunktgruppe mit %d Punkten:\n", Count_Mask_Group_Points(g));
            for (int i = 0; i < Count_Mask_Group_Points(g); ++i) {
                const MASK_GROUP_ENTRY* en = Get_Mask_Group_Point(g, i);
                if (en == nullptr) continue;
                std::fprintf(f, " Flaeche %.6g bei ", en->value);
                Dump_Mask_Item_Header(f, en->item);
            }
            break;
        case MASK_GROUP_AREA:
            std::fprintf(f, " Querschnittsflaeche mit %d Kanten:\n", Count_Mask_Area_Edges(g));
            for (int i = 0; i < Count_Mask_Area_Edges(g); ++i) {
                Dump_Mask_Item_Header(f, Get_Mask_Area_Edge(g, i));
            }
            break;
        case MASK_GROUP_CIRCLE:
            std::fprintf(f, " Querschnittskreis mit Radius %.6g und ", g->radius);
            Dump_Mask_Item_Header(f, g->centre);
            break;
        case MASK_GROUP_LINES:
            std::fprintf(f, " Querschnittsliniengruppe mit %d Linien:\n", Count_Mask_Group_Lines(g));
            for (int i = 0; i < Count_Mask_Group_Lines(g); ++i) {
                const MASK_GROUP_ENTRY* en = Get_Mask_Group_Line(g, i);
                if (en == nullptr) continue;
                std::fprintf(f, " Dicke %.6g bei ", en->value);
                Dump_Mask_Item_Header(f, en->item);
            }
            break;
        default: break;
    }
}

// Follows the order of the stored lists but carries on past missing items, so a mask that
// Write_Mask refuses can still be inspected.
void Dump_Mask(FILE* f, const MASK* mask) {
    if (f == nullptr || mask == nullptr) return;
    Dump_Mask_Item_Header(f, mask);
    std::fprintf(f, " Groesste interne Elementnummer: %d\n", mask->max_id);
    std::fprintf(f, " *** %d Querschnittsknoten ***\n", Count_Mask_Points(mask));
    for (int i = 0; i < Count_Mask_Points(mask); ++i) Dump_Mask_Point(f, Get_Mask_Point(mask, i));
    std::fprintf(f, " *** %d Querschnittskanten ***\n", Count_Mask_Edges(mask));
    for (int i = 0; i < Count_Mask_Edges(mask); ++i) Dump_Mask_Edge(f, Get_Mask_Edge(mask, i));
    std::fprintf(f, " *** %d Spannungsdehnungslinien ***\n", Count_Mask_Stress_Strain_Lines(mask));
    for (int i = 0; i < Count_Mask_Stress_Strain_Lines(mask); ++i) {
        Dump_Stress_Strain_Line(f, Get_Mask_Stress_Strain_Line(mask, i));
    }
    std::fprintf(f, " *** %d Querschnittsgruppen ***\n", Count_Mask_Groups(mask));
    for (int i = 0; i < Count_Mask_Groups(mask); ++i) Dump_Mask_Group(f, Get_Mask_Group(mask, i));
}
