// Plot file writer: header, tables and entity records.
#include "printlist/oliplotfile.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "base/geo2d.h"
#include "base/textbytes.h"
#include "platform/system/ktwfile.h"
#include "ubtools/ubko.h"

namespace {

// Writes a plot as text records: a header with its tables, then the entities, then an end mark.
// Opening stores the stream and scale in plot_state, works out the turned extent for the header
// and resets the selected pen, font, line type and filling. The entity writers take these
// selections and the running ids from the same state, so one plot can be open at a time. Without
// an open plot they write nothing. Closing writes the end mark, commits the file and clears the
// stream.
PLOT_WRITER_STATE plot_state;

const char* const kLq = "«"_cp;
const char* const kRq = "»"_cp;

// Formats the title into a buffer of 255 bytes (cut at 254 characters).
void Format_Title(char (&buffer)[255], const char* format, va_list args) {
    // Emptied first so that a null format gives an empty title.
    buffer[0] = '\0';
    if (format) std::vsnprintf(buffer, sizeof buffer, format, args);
}

// Extent of the four corners turned by the angle about the origin.
void Turned_Extent(double x1, double y1, double x2, double y2, double angle, double* xmin, double* ymin, double* xmax,
                   double* ymax) {
    // Taking the smallest and largest of all four corners lets the caller give the two corners in
    // either order. A quarter turn makes a 4 by 2 rectangle 2 by 4.
    double x[4] = {x1, x2, x1, x2}, y[4] = {y1, y1, y2, y2};
    Transform_Points(x, y, 4, 0, 0, angle, 1);
    *xmin = *std::min_element(x, x + 4);
    *xmax = *std::max_element(x, x + 4);
    *ymin = *std::min_element(y, y + 4);
    *ymax = *std::max_element(y, y + 4);
}

// Selections are reset for every plot, so none carries over from the one before. It must follow
// the header, because it opens the entity section.
void Start_Entities(FILE* plot) {
    Print_to_File(plot, "*ENTITIES\n");
    Print_to_File(plot, "-setcoorsys 0\n");
    Print_to_File(plot, "-setlayer %d\n", 0);
    Set_Plot_Linetype(0);
    Set_Plot_Font(0);
    Set_Plot_Pen(0);
    Set_Plot_Filling(0);
}

using HEADER_FN = void (*)(FILE*, const char*, double, double, double, double);

// The stream is stored even when it is null, which leaves the writer closed and turns the later
// entity calls into no-ops. The scale must be stored before the header is written, since the
// coordinate table reads it from the state.
void Open_Common(FILE* plot, double x1, double y1, double x2, double y2, double scale, double angle, const char* title,
                 HEADER_FN header) {
    plot_state.plot_file = plot;
    plot_state.scale = scale;
    if (!plot) return;
    double xmin, ymin, xmax, ymax;
    Turned_Extent(x1, y1, x2, y2, angle, &xmin, &ymin, &xmax, &ymax);
    // The negated minimum moves the lower left corner to zero. With x from -3 to 5 and a scale of
    // 2, the origin is 3 and the width 16; the origin is scaled later, in the coordinate table.
    header(plot, title, -xmin, -ymin, scale * (xmax - xmin), scale * (ymax - ymin));
    Start_Entities(plot);
}

// Writes seven pens for each colour from 0 to colours inclusive, numbered 7 * k + j. Pen 16 = 7 *
// 2 + 2 is thus the 0.35 pen of colour 2. The fillings rely on this numbering.
void Write_Pens(FILE* plot, int colours) {
    for (int k = 0; k <= colours; ++k) {
        const int p = 7 * k;
        Print_to_File(plot,
                      " %d  0.180000 %d\n %d  0.200000 %d\n %d  0.350000 %d\n %d  0.500000 %d\n"
                      " %d  0.750000 %d\n %d  1.000000 %d\n %d  0.020000 %d\n",
                      p, k, p + 1, k, p + 2, k, p + 3, k, p + 4, k, p + 5, k, p + 6, k);
    }
}

struct FONT_ROW {
    const char* name;  // between the guillemets
    int bold;
    double height;
    double slant;
};

// The position in the table is the font number used by Set_Plot_Font: even numbers are upright,
// odd ones slanted by 15. Another number of rows also needs the "-fonts 12" record, the loop in
// Write_Fonts and the clamp in Set_Plot_Font changed.
const FONT_ROW kFonts[12] = {
    {" 0.18  normal  ", 0, 1.8, 0},  {" 0.18  kursiv  ", 0, 1.8, 15}, {" 0.20  normal  ", 0, 2.0, 0},
    {" 0.20  kursiv  ", 0, 2.0, 15}, {" 0.35  normal  ", 1, 3.5, 0},  {" 0.35  kursiv  ", 1, 3.5, 15},
    {" 0.50  normal  ", 0, 5.0, 0},  {" 0.50  kursiv  ", 0, 5.0, 15}, {" 0.70  normal  ", 1, 7.0, 0},
    {" 0.70  kursiv  ", 1, 7.0, 15}, {" 1.0   normal  ", 1, 10.0, 0}, {" 1.0   kursiv  ", 1, 10.0, 15},
};

// Both forms carry the same values; they differ in their blanks and in the name of font 11.
void Write_Fonts(FILE* plot, bool grey) {
    Print_to_File(plot, "-fonts 12\n");
    for (int i = 0; i < 12; ++i) {
        const char* name = (grey && i == 11) ? " 1.00  kursiv  " : kFonts[i].name;
        if (grey)
            Print_to_File(plot, "%s%d %s%s%s 0 %d  %f 0.700000 3.000000 %f 1\n", i < 10 ? "  " : " ", i, kLq, name, kRq,
                          kFonts[i].bold, kFonts[i].height, kFonts[i].slant);
        else
            Print_to_File(plot, " %d %s%s%s 0 %d %f 0.700000 3.000000 %f 1\n", i, kLq, name, kRq, kFonts[i].bold,
                          kFonts[i].height, kFonts[i].slant);
    }
}

void Write_Coordinates_and_Layers(FILE* plot, double origin_x, double origin_y) {
    // The scale must not be zero, as it divides below. A scale of 2 is labelled 1:50, from 100 /
    // 2.
    const double s = plot_state.scale;
    Print_to_File(plot, "-coordinates 1\n");
    Print_to_File(plot, " 0 %s1:%.0lf%s %.0lf 0 %lf %lf 0 0.0 0.0 0 0.0 0.0\n", kLq, 100 / s, kRq, 100 / s,
                  origin_x * s, origin_y * s);
    Print_to_File(plot, "-layers 5\n");
    const char* const layers[5] = {"Schnitt", "Bewehrung", "Vermaßung"_cp, "Schraffur", "Texte"};
    // Layers are numbered from 0 but labelled from 1, so layer 0 is "Folie 1". Set_Plot_Layer
    // clamps to these five.
    for (int i = 0; i < 5; ++i)
        Print_to_File(plot, " %d %sFolie %d%s 1 1 %s%s%s\n", i, kLq, i + 1, kRq, kLq, layers[i], kRq);
    Print_to_File(plot, "*EOT\n\n");
    // Ids restart with each header that ends here, so they are unique within a plot only.
    plot_state.next_point_id = 1;
    plot_state.next_entity_id = 1;
}

// Uses up one entity id and one point id. next is the point id of the following vertex, which the
// caller has to work out beforehand. The radius is written for arcs only, and the RECT4 kind
// differs from an edge just in its four decimals.
void Write_Vertex(double x, double y, int next, PLOT_VERTEX_KIND kind, double radius, bool arc) {
    FILE* f = plot_state.plot_file;
    const int e = plot_state.next_entity_id++, p = plot_state.next_point_id++;
    const int pen = plot_state.pen;
    if (arc) Print_to_File(f, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 %lf )\n", e, p, x, y, next, pen, radius);
    else if (kind == PLOT_VERTEX_POLYGON)
        Print_to_File(f, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 1 0.0 )\n", e, p, x, y, next, pen);
    else if (kind == PLOT_VERTEX_RECT4)
        Print_to_File(f, " 0 ( @%d ( @%d %.4f %.4f ) #%d %d 0 0 0.0 )\n", e, p, x, y, next, pen);
    else Print_to_File(f, " 0 ( @%d ( @%d %lf %lf ) #%d %d 0 0 0.0 )\n", e, p, x, y, next, pen);
}

}  // namespace

// Hands out the live state, so a change made through the pointer acts on the next record.
PLOT_WRITER_STATE* Get_Plot_Writer_State() { return &plot_state; }
int Is_Plot_File_Open() { return plot_state.plot_file != nullptr; }

// The plain header takes colour_count as it stands, so a different number of colours has to be set
// before this call.
void Open_Plot_File(FILE* plot, double x1, double y1, double x2, double y2, double scale, double angle,
                    const char* title_format, ...) {
    char title[255];
    va_list args;
    va_start(args, title_format);
    Format_Title(title, title_format, args);
    va_end(args);
    Open_Common(plot, x1, y1, x2, y2, scale, angle, title, Write_Plot_Header);
}

// Works like Open_Plot_File, but the grey header fixes the number of colours at five, and that
// number stays in force afterwards.
void Open_Plot_File_Grey(FILE* plot, double x1, double y1, double x2, double y2, double scale, double angle,
                         const char* title_format, ...) {
    char title[255];
    va_list args;
    va_start(args, title_format);
    Format_Title(title, title_format, args);
    va_end(args);
    Open_Common(plot, x1, y1, x2, y2, scale, angle, title, Write_Plot_Header_Grey);
}

// The given writer is responsible for the tables and for the ids to start from; this function
// resets neither ids nor colour_count. With a null writer the entities start without a header.
void Open_Plot_File_with_Header(FILE* plot, double x1, double y1, double x2, double y2, double scale, double angle,
                                int value, PLOT_HEADER_WRITER writer) {
    plot_state.plot_file = plot;
    plot_state.scale = scale;
    if (!plot) return;
    double xmin, ymin, xmax, ymax;
    Turned_Extent(x1, y1, x2, y2, angle, &xmin, &ymin, &xmax, &ymax);
    if (writer) writer(plot, value, -xmin, -ymin, scale * (xmax - xmin), scale * (ymax - ymin));
    Start_Entities(plot);
}

void Close_Plot_File() {
    if (!plot_state.plot_file) return;
    // The end mark has to be in the stream before the file is committed.
    Print_to_File(plot_state.plot_file, "*EOI\n\n");
    // A replacement stream takes the old plot file's place only now; a failure is named there.
    KTW_Commit_Replacement(plot_state.plot_file);
    // Makes a second close harmless and stops later entity calls from reaching the old stream.
    plot_state.plot_file = nullptr;
}

void Write_Plot_Header(FILE* plot, const char* title, double origin_x, double origin_y, double width, double height) {
    const int cc = plot_state.colour_count;
    Print_to_File(plot, "vemo-DrawMira (1.0)A\n%s\n%lf %lf\n0\n\n", title ? title : "", width, height);
    Print_to_File(plot, "*TABLES\n");
    // Five colours are fixed here, so colour_count must be at least 5 for the announced number to
    // match the rows.
    Print_to_File(plot, "-colors %d\n 1  0 0 194\n 2  255 0 0\n 3  68 255 0\n 4  255 101 255\n 5  255 255 0\n", cc);
    // Further colours are greys in steps of 20: colour 6 is 20, colour 17 is 240. From 18 on the
    // value would pass 255.
    for (int i = 6, g = 20; i <= cc; ++i, g += 20) Print_to_File(plot, "%d  %d %d %d\n", i, g, g, g);
    // Colour 0 has pens as well, hence seven more than 7 * cc; five colours give 42 pens, 0 to 41.
    Print_to_File(plot, "-pens %d\n", 7 * cc + 7);
    Write_Pens(plot, cc);
    Print_to_File(plot, "-linetypes 4\n 0 0 1\n 1 1 0 2.0 1.0\n 2 2 0 3.0 1.0 1.0 1.0\n 3 1 0 1.0 2.0\n");
    Write_Fonts(plot, false);
    Print_to_File(plot, "-fillings %d\n", 3 * cc + 3);
    for (int k = 0; k <= cc; ++k) {
        Print_to_File(plot, " %d -45.000000 1   0 1.000000 %d 0\n", 3 * k, 7 * k + 6);
        Print_to_File(plot, " %d 45.000000 2   0 1.000000 %d 0    1 1.000000 %d 1 \n", 3 * k + 1, 7 * k + 6, 7 * k + 6);
        Print_to_File(plot, " %d 0.000000 1   0 0.010000 %d 0\n", 3 * k + 2, 7 * k);
    }
    Write_Coordinates_and_Layers(plot, origin_x, origin_y);
}

void Write_Plot_Header_Grey(FILE* plot, const char* title, double origin_x, double origin_y, double width,
                            double height) {
    // Stored in the state because the pen and filling limits are derived from it.
    plot_state.colour_count = 5;
    const int cc = 5;
    Print_to_File(plot, "vemo-DrawMira (1.0)A\n%s\n%lf %lf\n0\n\n", title ? title : "", width, height);
    Print_to_File(plot, "*TABLES\n");
    Print_to_File(plot,
                  "-colors 5\n 1 100 100 100\n 2 133 133 133\n 3 165 165 165\n 4  198 198 198\n 5  230 230 230\n");
    // One more than the 42 pens of the colours, for the extra pen 42 written after them.
    Print_to_File(plot, "-pens %d\n", 7 * cc + 8);
    Write_Pens(plot, cc);
    Print_to_File(plot, " %d  0.0001 %d\n\n", 42, 5);
    Print_to_File(plot, "-linetypes 5\n0 0 1\n1 1 0 2.0 1.0\n2 2 0 3.0 1.0 0.5 1.0\n3 1 0 1.0 2.0\n4 1 0 0.1 20.0\n");
    Write_Fonts(plot, true);
    // Six fillings, one for each colour from 0 to 5, and the two written singly below make the
    // eight announced.
    Print_to_File(plot, "-fillings %d\n", cc + 3);
    for (int k = 0; k <= cc; ++k) Print_to_File(plot, " %d 00.0 1 0 0.20000 %d 0\n", k, 7 * k + 2);
    Print_to_File(plot, " %d 0.000000 1   0 1.000000 1 0\n", 6);
    Print_to_File(plot, " %d 0.000000 1   0 10000.000000 1 4\n", 7);
    Write_Coordinates_and_Layers(plot, origin_x, origin_y);
}

// The limit is the last pen written for the colours: 41 with five colours. It is checked at the
// time of the call, so a later change of colour_count does not correct a pen already chosen.
void Set_Plot_Pen(int pen) { plot_state.pen = std::clamp(pen, 0, 7 * (plot_state.colour_count + 1) - 1); }

void Set_Plot_Filling(int filling) {
    // Any negative number is kept as -1 and goes into the area record as such; numbers that are
    // too large fall back to the last filling, 17 with five colours.
    plot_state.filling = filling < 0 ? -1 : std::min(filling, 3 * (plot_state.colour_count + 1) - 1);
}

void Set_Plot_Linetype(int type) { plot_state.line_type = std::clamp(type, 0, 3); }
void Set_Plot_Font(int font) { plot_state.font = std::clamp(font, 0, 11); }

void Set_Plot_Layer(int layer) {
    // A layer goes into the file at once and is not stored, unlike pen and font. Chosen before the
    // plot is open, it is lost.
    if (plot_state.plot_file) Print_to_File(plot_state.plot_file, "-setlayer %d\n", std::clamp(layer, 0, 4));
}

void Write_Plot_Line(double x1, double y1, double x2, double y2) {
    FILE* f = plot_state.plot_file;
    if (!f) return;
    // The line holds its start point and refers to its end point by id, which follows as a record
    // of its own. With both ids at 1, the line is entity 1 with points 1 and 2, and the next ids
    // are 2 and 3.
    const int e = plot_state.next_entity_id, p = plot_state.next_point_id;
    Print_to_File(f, "-line @%d ( @%d %lf %lf ) #%d %d %d 1 0.0\n", e, p, x1, y1, p + 1, plot_state.pen,
                  plot_state.line_type);
    Print_to_File(f, "-point @%d %lf %lf\n", p + 1, x2, y2);
    plot_state.next_entity_id += 1;
    plot_state.next_point_id += 2;
}

// Starts an area with the selected filling, so Set_Plot_Filling has to come before it. The ring
// counts and rings follow.
void Write_Plot_Area_Head(int holes) {
    if (plot_state.plot_file) Print_to_File(plot_state.plot_file, "-area / %d %d\n", holes, plot_state.filling);
}

// Ends without a line break, so the first vertex of the ring continues the line. Call it directly
// before its ring with the same n; the two are not compared.
void Write_Plot_Ring_Count(int n) {
    if (plot_state.plot_file) Print_to_File(plot_state.plot_file, " %d", n);
}

void Write_Plot_Ring(int n, const double x[], const double y[], PLOT_VERTEX_KIND kind, int fourth_as_rect4) {
    if (!plot_state.plot_file || n < 1) return;
    // Remembered because the last vertex points back to it and so closes the ring. Four vertices
    // from point 10 on refer to 11, 12, 13 and 10.
    const int first = plot_state.next_point_id;
    for (int i = 0; i < n; ++i) {
        const int next = (i == n - 1) ? first : plot_state.next_point_id + 1;
        // Only the vertex with index 3 changes its kind, so the flag has no effect on rings of
        // fewer than four points.
        const PLOT_VERTEX_KIND k = (fourth_as_rect4 && i == 3) ? PLOT_VERTEX_RECT4 : kind;
        Write_Vertex(x[i], y[i], next, k, 0, false);
    }
}

// Two arc vertices with the same radius refer to each other, which closes the ring. It uses two
// entity ids and two point ids.
void Write_Plot_Arc_Ring(double x1, double y1, double x2, double y2, double radius) {
    if (!plot_state.plot_file) return;
    const int first = plot_state.next_point_id;
    Write_Vertex(x1, y1, first + 1, PLOT_VERTEX_EDGE, radius, true);
    Write_Vertex(x2, y2, first, PLOT_VERTEX_EDGE, radius, true);
}

void Write_Plot_Text(int alignment, double x, double y, double angle_deg, const char* text) {
    FILE* f = plot_state.plot_file;
    if (!f) return;
    if (!text) text = "";
    // The length counts bytes and includes one for the terminating zero, so "A1" is announced as
    // 3. The text itself follows on the next line.
    Print_to_File(f, "-text / 1 %d %d 2 1 %d %lf %lf %lf 1.2 0. 0.\n", static_cast<int>(std::strlen(text)) + 1,
                  plot_state.font, alignment, x, y, angle_deg);
    Print_to_File(f, "    %s%s%s\n", kLq, text, kRq);
}

void Write_Plot_Upright_Text(int alignment, double x, double y, int turned, const char* text) {
    FILE* f = plot_state.plot_file;
    if (!f) return;
    if (!text) text = "";
    // Same record as in Write_Plot_Text, but the angle is written as a fixed 0. or 90. instead of
    // a formatted number.
    Print_to_File(f, "-text / 1 %d %d 2 1 %d %lf %lf %s 1.2 0. 0.\n", static_cast<int>(std::strlen(text)) + 1,
                  plot_state.font, alignment, x, y, turned ? "90." : "0.");
    Print_to_File(f, "    %s%s%s\n", kLq, text, kRq);
}

// Groups are not counted, so the caller must match each opening with Write_Plot_Close_Group.
void Write_Plot_Open_Group() {
    if (plot_state.plot_file) Print_to_File(plot_state.plot_file, "-opengroup\n");
}

void Write_Plot_Close_Group() {
    if (plot_state.plot_file) Print_to_File(plot_state.plot_file, "-closegroup\n");
}
