// The shipped snow and wind tables of the national-annex library: the table definitions and the
// value sets of the built-in parameter sets, written in the form the table reader takes.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "nad/nad_ec1.h"
#include "nad/nad_shipped.h"

namespace {

struct Shipped_Table {
    int number;
    const char* title;
    const char* subtitle;
    int columns, rows;
    const char* unit;
};

// Table 1 and 2 hold the zone values of the German annexes (also those of DIN 1055-4 and -5),
// table 8 national values only, table 9 recommended values only: a set's base type drops the
// table that does not belong to it.
const Shipped_Table kTables[] = {
    {1, "Schnee: charakteristische Schneelast auf dem Boden s╬\\k╬r"_cp,
     "je Zone 1, 1a, 2, 2a, 3: Mindestwert, a, b in s╬\\k╬r = a + b ((A + 140) / 760)╬/2╬r"_cp, 3, 5, "kN/m2"},
    {2, "Wind: Basiswindgeschwindigkeit und Basisgeschwindigkeitsdruck"_cp,
     "je Windzone 1 bis 4: v╬\\b,0╬r [m/s], q╬\\b,0╬r [kN/m2]"_cp, 2, 4, "-"},
    {8, "Wind: vereinfachte Geschwindigkeitsdrücke (Binnenland)"_cp,
     "je Windzone 1 bis 4: h ≤ 10 m, 10 m < h ≤ 18 m, 18 m < h ≤ 25 m"_cp, 3, 4, "kN/m2"},
    {9, "Wind: Geländekategorien"_cp, "je Kategorie 0, I, II, III, IV: z╬\\0╬r, z╬\\min╬r [m]"_cp, 2, 5, "m"},
};

struct Shipped_Values {
    int number;
    std::vector<double> values;  // row after row
};

struct Shipped_Set {
    const char* name;
    int kind;
    std::vector<Shipped_Values> tables;
};

// DIN EN 1991-1-3/NA eq. (NA.1) to (NA.3): zone 1 s_k = 0.19 + 0.91 ((A + 140) / 760)^2 >= 0.65,
// zone 2 0.25 + 1.91 (...)^2 >= 0.85, zone 3 0.31 + 2.91 (...)^2 >= 1.10; zones 1a and 2a take
// 1.25 times the values of zones 1 and 2.
const std::vector<double> kSnowZones = {0.65, 0.19,   0.91,   0.8125, 0.2375, 1.1375, 0.85, 0.25,
                                        1.91, 1.0625, 0.3125, 2.3875, 1.10,   0.31,   2.91};
// DIN EN 1991-1-4/NA Table NA.A.1: v_b,0 22.5 / 25.0 / 27.5 / 30.0 m/s, q_b,0 0.32 / 0.39 / 0.47 /
// 0.56 kN/m2.
const std::vector<double> kWindZones = {22.5, 0.32, 25.0, 0.39, 27.5, 0.47, 30.0, 0.56};

std::vector<Shipped_Set> Sets() {
    return {
        // EN 1991-1-4 Table 4.1: z_0 and z_min of the terrain categories.
        {"EC-Standardparameter", 1, {{9, {0.003, 1, 0.01, 1, 0.05, 2, 0.3, 5, 1.0, 10}}}},
        // DIN EN 1991-1-4/NA Table NA.B.3, inland.
        {"Deutschland",
         2,
         {{1, kSnowZones},
          {2, kWindZones},
          {8, {0.50, 0.65, 0.75, 0.65, 0.80, 0.90, 0.80, 0.95, 1.10, 0.95, 1.15, 1.30}}}},
        {"DIN 1055-(4+5)", 2, {{1, kSnowZones}, {2, kWindZones}}},
    };
}

const Shipped_Table* Table_Of(int number) {
    for (const Shipped_Table& t : kTables)
        if (t.number == number) return &t;
    return nullptr;
}

void Append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0) out.append(buffer, static_cast<size_t>(n) < sizeof buffer ? static_cast<size_t>(n) : sizeof buffer - 1);
}

}  // namespace

std::string Shipped_WUSL_Definitions() {
    std::string out;
    out += "Tabellen der Schnee- und Windlasten der nationalen Anhänge\n"_cp.str();
    for (const Shipped_Table& t : kTables) {
        Append(out, "\n#TAB%d\n", t.number);
        Append(out, "%s\n%s\n", t.title, t.subtitle);
        // Layout: first column and row of the values, column width and row height of the display.
        Append(out, "%d %d %d %d\n", 1, 1, 10, 1);
        Append(out, "%d %d %d %d\n", 1 + t.columns, 1 + t.rows, 0, 0);
        Append(out, "%d %d %s\n", t.columns, t.rows, t.unit);
    }
    return out;
}

std::string Shipped_WUSL_Values() {
    std::string out;
    for (const Shipped_Set& set : Sets()) {
        Append(out, "#NAD\n%s\n%d\n\n", set.name, set.kind);
        Append(out, "~DATA\n%d %d %d\n\n", 1, 2, 2);
        for (const Shipped_Values& v : set.tables) {
            const Shipped_Table* t = Table_Of(v.number);
            if (!t) continue;
            Append(out, "~TAB%d\n%s\n", v.number, set.name);
            for (int r = 0; r < t->rows; ++r) {
                for (int c = 0; c < t->columns; ++c) {
                    const size_t i = static_cast<size_t>(r * t->columns + c);
                    Append(out, " %6.3f", i < v.values.size() ? v.values[i] : 0.0);
                }
                out += "\n";
            }
            out += "\n";
        }
        Append(out, "~TAB99\n %d 0", 10);
        for (int k = 0; k < 10; ++k) out += " 0";
        out += "\n\n";
    }
    return out;
}
