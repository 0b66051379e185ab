// Pin serviceability values and the print-list input block of a lap joint.
#include "stahl_ec3/lapjoint_input.h"
#include "printlist/olitexts.h"

#include <algorithm>
#include <cmath>

#include "base/textbytes.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/material_record.h"

namespace {

using check_print::Indent;

const char* Colon(int level) { return level > 1 ? ": " : ""; }

// A heading line followed by one indent step.
void Heading(FILE* oli, const char* format) {
    Write_OLI_Text(oli, format, OLI_Line_Prefix);
    Indent(0.3);
}

const char* Kind_Name(int kind) {
    switch (kind) {
        case FASTENER_BOLT: return "Schraube";
        case FASTENER_RIVET: return "Niet";
        case FASTENER_INJECTION: return "Injektionsschraube";
        case FASTENER_PIN: return "Bolzen";
        default: return "";
    }
}

double Friction(int slip_class) {
    static const double kMu[4] = {0.5, 0.4, 0.3, 0.2};
    return kMu[std::clamp(slip_class, 0, 3)];
}

void Print_Plates(const LAP_JOINT_RECORD& r, FILE* oli, int long_form) {
    const bool pin = r.fastener.kind == FASTENER_PIN;
    const int flags = r.material_print ? 0x44 : 0x45;
    Heading(oli, "%s╬HAnschlussbleche\n"_cp);
    Write_OLI_Text(oli, pin ? "%sAugenstab 1" : "%sBlech 1", OLI_Line_Prefix);
    if (r.switches & LJ_PLATE_1_UNCHECKED) Write_OLI_Text(oli, " (ohne Nachweis)");
    Write_OLI_Text(oli, " mit ");
    Print_Plate_Input(&r.plate_1, oli, flags, long_form, "1");
    Write_OLI_Text(oli, pin ? "%sAugenstab 2" : "%sBlech 2", OLI_Line_Prefix);
    if (r.switches & LJ_PLATE_2_UNCHECKED) Write_OLI_Text(oli, " (ohne Nachweis)");
    Write_OLI_Text(oli, " mit ");
    Print_Plate_Input(&r.plate_2, oli, flags, long_form, "2");
    if (pin) {
        if (r.material_print) Print_Material_Thickness_Values(&r.plate_1.material, oli, 0x44, long_form, "p");
        Write_OLI_Text(oli, "%sBiegung:  Lochspiel zwischen den Augenstäben Δt = %.1lf mm\n"_cp, OLI_Line_Prefix,
                       r.eye_bar_gap);
        if (r.eye_bar_geometry > 0) {
            Write_OLI_Text(oli, "%sGeometrie:  Abstand der Bolzenachse zum Zugrand e╬\\1╬r = %.1lf mm\n"_cp,
                           OLI_Line_Prefix, r.e1_1);
            Write_OLI_Text(oli, "%sGeometrie:  Abstand der Bolzenachse zum seitl. Rand e╬\\2╬r = %.1lf mm\n"_cp,
                           OLI_Line_Prefix, r.e2);
        }
    } else {
        if (r.packing) {
            Write_OLI_Text(oli, "%sFutterblech mit ", OLI_Line_Prefix);
            Write_OLI_Text(oli, "Dicke t╬\\p╬r = %.1lf mm\n"_cp, r.t_p);
        }
        if (r.material_print)
            Print_Material_Thickness_Values(&r.plate_1.material, oli, 0x44, long_form,
                                            r.fastener.kind == FASTENER_RIVET ? "r" : "");
    }
    Indent(-0.3);
}

void Print_Pin_Checks(const LAP_JOINT_RECORD& r, FILE* oli) {
    if (!r.forces_given) return;
    Heading(oli, "%s╬HNachweise\n"_cp);
    Write_OLI_Text(oli, "%sBemessungswert der einwirkenden Zugkraft im Blech je %s F╬\\Ed╬r = %.1lf kN\n"_cp,
                   OLI_Line_Prefix, Kind_Name(r.fastener.kind), r.F_v_Ed * 0.001);
    if (r.fastener.pin_replaceable)
        Write_OLI_Text(oli,
                       "%sBemessungswert der einwirkenden Zugkraft im Blech (GZG) je %s F╬\\Ed,ser╬r = %.1lf kN\n"_cp,
                       OLI_Line_Prefix, Kind_Name(r.fastener.kind), r.F_v_Ed_ser * 0.001);
    if (r.eye_bar_geometry > 0) {
        Write_OLI_Text(oli, "%sGeometrische Anforderungen an Augenstäbe mit "_cp, OLI_Line_Prefix);
        Write_OLI_Text(oli, r.eye_bar_geometry == 1 ? "Möglichkeit A: Dicke und Lochdurchmesser sind vorgegeben"_cp
                                                    : "Möglichkeit B: Geometrie ist vorgegeben"_cp);
        Write_OLI_Text(oli, "\n");
    }
    Indent(-0.3);
}

void Print_Shear_Connection(const LAP_JOINT_RECORD& r, FILE* oli) {
    const int sc = r.shear_category;
    const char* kind = Kind_Name(r.fastener.kind);
    Write_OLI_Text(oli, "%sScherverbindung Kategorie %c", OLI_Line_Prefix, static_cast<char>(64 + sc));
    const char* checks[4];
    int n = 0;
    if (r.shear_check) checks[n++] = "Abscheren";
    if (r.bearing_check) checks[n++] = "Lochleibungsversagen";
    if (r.slip_check && (sc == SHEAR_CATEGORY_B || sc == SHEAR_CATEGORY_C)) checks[n++] = "Gleiten";
    if (r.net_section_check && sc == SHEAR_CATEGORY_C) checks[n++] = "Querschnittsversagen";
    for (int i = 0; i < n; ++i) Write_OLI_Text(oli, "%s%s", i == 0 ? " (" : ", ", checks[i]);
    if (n > 0) Write_OLI_Text(oli, ")");
    Write_OLI_Text(oli, ":\n");
    Indent(0.3);

    if (r.forces_given) {
        Write_OLI_Text(oli, "%sBemessungswert der einwirkenden Scherkraft je %s F╬\\v,Ed╬r = %.1lf kN\n"_cp,
                       OLI_Line_Prefix, kind, r.F_v_Ed * 0.001);
        if (sc == SHEAR_CATEGORY_B)
            Write_OLI_Text(oli,
                           "%sBemessungswert der einwirkenden Scherkraft (GZG) je %s F╬\\v,Ed,ser╬r = %.1lf kN\n"_cp,
                           OLI_Line_Prefix, kind, r.F_v_Ed_ser * 0.001);
        if (sc == SHEAR_CATEGORY_C)
            Write_OLI_Text(oli, "%sSumme der einwirkenden Scherkräfte je %s ΣF╬\\v,Ed╬r = %.1lf kN\n"_cp,
                           OLI_Line_Prefix, kind, r.sum_F_v_Ed * 0.001);
    }
    if (r.fastener.kind == FASTENER_BOLT) {
        Write_OLI_Text(oli,
                       (r.switches & LJ_THREAD_IN_SHEAR_PLANE)
                           ? "%sAbscheren:  Gewinde der Schraube liegt in der Scherfuge\n"
                           : "%sAbscheren:  Schaft der Schraube liegt in der Scherfuge\n",
                       OLI_Line_Prefix);
        if (r.L_j > 0.001)
            Write_OLI_Text(oli, "%sAbscheren:  Langer Anschluss mit L╬\\j╬r = %.1lf mm\n"_cp, OLI_Line_Prefix, r.L_j);
    }
    if (r.e1_1 > 0.001 || r.e1_2 > 0.001 || r.p1 > 0.001) {
        Write_OLI_Text(oli, "%sLochleibung in Kraftrichtung", OLI_Line_Prefix);
        Write_OLI_Text(oli, ":\n");
        Indent(0.3);
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        const bool any_e1 = r.e1_1 > 0.001 || r.e1_2 > 0.001;
        if (any_e1) {
            Write_OLI_Text(oli, "Randabstand ");
            if (r.e1_1 > 0.001) Write_OLI_Text(oli, "e╬\\1,1╬r = %.1lf mm"_cp, r.e1_1);
            if (r.e1_2 > 0.001) {
                if (r.e1_1 > 0.001) Write_OLI_Text(oli, ", ");
                Write_OLI_Text(oli, "e╬\\1,2╬r = %.1lf mm"_cp, r.e1_2);
            }
        }
        if (r.p1 > 0.001) {
            if (any_e1) Write_OLI_Text(oli, ",  ");
            Write_OLI_Text(oli, "Lochabstand p╬\\1╬r = %.1lf mm"_cp, r.p1);
        }
        Write_OLI_Text(oli, "\n");
        Indent(-0.3);
    }
    if (r.e2 > 0.001 || r.p2 > 0.001) {
        Write_OLI_Text(oli, "%sLochleibung quer zur Kraftrichtung", OLI_Line_Prefix);
        Write_OLI_Text(oli, ":\n");
        Indent(0.3);
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        if (r.e2 > 0.001) Write_OLI_Text(oli, "Randabstand e╬\\2╬r = %.1lf mm"_cp, r.e2);
        if (r.p2 > 0.001) {
            if (r.e2 > 0.001) Write_OLI_Text(oli, ",  ");
            Write_OLI_Text(oli, "Lochabstand p╬\\2╬r = %.1lf mm"_cp, r.p2);
        }
        Write_OLI_Text(oli, "\n");
        Indent(-0.3);
    }
    if (r.shear_planes == 1 && r.p2 < 0.001)
        Write_OLI_Text(oli, "%sLochleibung:  einschnittiger Anschluss mit nur einer Schraubenreihe in Kraftrichtung\n",
                       OLI_Line_Prefix);
    if (sc == SHEAR_CATEGORY_B || sc == SHEAR_CATEGORY_C) {
        static const char* const kLetters[4] = {"A", "B", "C", "D"};
        Write_OLI_Text(oli, "%sGleiten:  Gleitflächenklasse %s (Reibungszahl μ = %.2lf)\n"_cp, OLI_Line_Prefix,
                       kLetters[std::clamp(r.slip_class, 0, 3)], Friction(r.slip_class));
        if (sc == SHEAR_CATEGORY_C && r.A_net > 0.1)
            Write_OLI_Text(
                oli,
                "%sGleiten:  Nettofläche längs der kritischen Risslinie durch die Löcher A╬\\net╬r = %.3lf cm²\n"_cp,
                OLI_Line_Prefix, r.A_net * 0.01);
    }
    if (r.spacing_unchecked)
        Write_OLI_Text(oli, "%sRand-/Lochabstände werden ╬_nicht╬r überprüft !\n"_cp, OLI_Line_Prefix);
    Indent(-0.3);
}

}  // namespace

int Calc_Pin_Bearing_Stress_ser(LAP_JOINT_RECORD* r, FILE* oli, int level, int plate) {
    if (!r || r->fastener.kind != FASTENER_PIN) return 0;
    const bool second = plate == 2;
    const bool halved = second && r->shear_planes == 2;
    double* slot = second ? &r->sigma_h_Ed_2 : &r->sigma_h_Ed_1;
    const PLATE_RECORD& p = second ? r->plate_2 : r->plate_1;
    const double F = halved ? r->F_v_Ed_ser / 2.0 : r->F_v_Ed_ser;
    const double t = p.t, E = p.material.E, d = r->fastener.d_pin, d0 = r->fastener.d0;
    const double td2 = t * d * d;
    // A missing modulus would give a stress of 0 and so a check that always passes.
    const double x = td2 > 0.001 ? E * F * (d0 - d) / td2 : -1.0;
    if (td2 <= 0.001 || x <= -0.001 || E < 0.001) {
        *slot = -1.0;
        return 1;
    }
    *slot = x < 0.001 ? 0.0 : 0.591 * std::sqrt(x);
    if (oli && level >= 1) {
        const char* dot = OLI_Multiply_Dot;
        Write_OLI_Text(
            oli,
            "%sLochleibungsspannung%s σ╬\\h,Ed╬r = 0.591%s(E%sF╬\\b,Ed,ser╬r%s(d╬\\0╬r-d)/(d²%st))╬/1/2╬r = %.1lf N/mm²"_cp,
            OLI_Line_Prefix, Colon(level), dot, dot, dot, dot, *slot);
        if (level > 1 && halved) Write_OLI_Text(oli, ", F╬\\b,Ed,ser╬r = F╬\\Ed,ser╬r/2"_cp);
        Write_OLI_Text(oli, "\n");
    }
    return *slot < -0.001 ? 1 : 0;
}

int Calc_Pin_Bearing_Resistance_ser(LAP_JOINT_RECORD* r, FILE* oli, int level, int plate) {
    if (!r) return 0;
    const bool second = plate == 2;
    double* slot = second ? &r->F_b_Rd_ser_2 : &r->F_b_Rd_ser_1;
    const PLATE_RECORD& p = second ? r->plate_2 : r->plate_1;
    const double gamma = r->factors ? r->factors->gamma_M6_ser : 0.0;
    if (gamma < 0.001) {
        *slot = 0.0;
        return 1;
    }
    const double fy_min = std::min(p.material.fy, r->fastener.material.fy);
    const double F = 0.6 * r->fastener.d_pin * p.t * fy_min / gamma;
    *slot = F;
    if (oli && level >= 1) {
        const char* dot = OLI_Multiply_Dot;
        Write_OLI_Text(
            oli,
            "%sLochleibungstragfähigkeit im GZG%s F╬\\b,Rd,ser╬r = (0.6%sf╬\\y,min╬r%sd%st) / γ╬\\M6,ser╬r = %.2lf kN"_cp,
            OLI_Line_Prefix, Colon(level), dot, dot, dot, F * 0.001);
        if (level > 1) Write_OLI_Text(oli, ",  f╬\\y,min╬r = %.1lf N/mm²,  t = %.1lf mm"_cp, fy_min, p.t);
        Write_OLI_Text(oli, "\n");
    }
    return F < -0.001 ? 1 : 0;
}

void Print_Lap_Joint_Input(const LAP_JOINT_RECORD* r, FILE* oli, int level) {
    if (!r || !oli) return;
    const int long_form = level >= 2 ? 1 : 0;
    const FASTENER_RECORD& f = r->fastener;
    const char* kind = Kind_Name(f.kind);

    // Fastener.
    Heading(oli, "%s╬HVerbindungsmittel\n"_cp);
    Print_Fastener_Input(&f, -1, 0, oli, long_form);
    Indent(-0.3);

    // Plates.
    Print_Plates(*r, oli, long_form);

    // Pins.
    if (f.kind == FASTENER_PIN) {
        Print_Pin_Checks(*r, oli);
        return;
    }

    // The other kinds; the indent of the heading is undone whichever kind ends it.
    Heading(oli, "%s╬HNachweise\n"_cp);
    Write_OLI_Text(oli, r->shear_planes == 1 ? "%seinschnittiger Anschluss\n" : "%szweischnittiger Anschluss\n",
                   OLI_Line_Prefix);
    if (r->shear_category > 0) Print_Shear_Connection(*r, oli);
    if (f.kind != FASTENER_INJECTION) {
        if (r->tension_category > 0) {
            Write_OLI_Text(oli, "%sZugverbindung Kategorie %c", OLI_Line_Prefix,
                           static_cast<char>(64 + r->tension_category));
            if (r->forces_given) {
                if (r->punching_check) Write_OLI_Text(oli, " (Zug, Durchstanzen)");
                Write_OLI_Text(oli, ":\n");
                Indent(0.3);
                Write_OLI_Text(oli, "%sBemessungswert der einwirkenden Zugkraft je %s F╬\\t,Ed╬r = %.1lf kN\n"_cp,
                               OLI_Line_Prefix, kind, r->F_t_Ed * 0.001);
                if (r->shear_category == SHEAR_CATEGORY_B)
                    Write_OLI_Text(
                        oli, "%sBemessungswert der einwirkenden Zugkraft (GZG) je %s F╬\\t,Ed,ser╬r = %.1lf kN\n"_cp,
                        OLI_Line_Prefix, kind, r->F_t_Ed_ser * 0.001);
                Indent(-0.3);
            } else {
                Write_OLI_Text(oli, "\n");
            }
        }
        if (f.kind != FASTENER_RIVET) {
            if (r->block_tearing_check) {
                Heading(oli, "%sBlockversagen von Schraubengruppen:\n");
                if (r->forces_given)
                    Write_OLI_Text(oli,
                                   "%sBemessungswert der einwirkenden Schubkraft je %s V╬\\eff,Ed╬r = %.1lf kN\n"_cp,
                                   OLI_Line_Prefix, kind, r->V_eff_Ed * 0.001);
                Write_OLI_Text(oli, "%szugbeanspruchte Nettofläche des Blechs A╬\\nt╬r = %.1lf mm²\n"_cp,
                               OLI_Line_Prefix, r->A_nt);
                Write_OLI_Text(oli, "%sschubbeanspruchte Nettofläche des Blechs A╬\\nv╬r = %.1lf mm²\n"_cp,
                               OLI_Line_Prefix, r->A_nv);
                Write_OLI_Text(oli,
                               (r->switches & LJ_CENTRIC_GROUP)
                                   ? "%ssymmetrisch angeordnete Schraubengruppe unter zentrischer Belastung\n"
                                   : "%sSchraubengruppe unter exzentrischer Belastung\n",
                               OLI_Line_Prefix);
                Indent(-0.3);
            }
            if (r->angle_check) {
                Heading(oli, "%sEinseitig angeschlossene Winkel unter Zugbelastung:\n");
                if (r->forces_given)
                    Write_OLI_Text(oli, "%sBemessungswert der einwirkenden Normalkraft je %s N╬\\Ed╬r = %.1lf kN\n"_cp,
                                   OLI_Line_Prefix, kind, r->N_Ed * 0.001);
                Write_OLI_Text(oli, "%sAnzahl Schrauben je Schraubenreihe n = %d\n", OLI_Line_Prefix, r->n_per_row);
                Write_OLI_Text(oli, "%sNettofläche des Winkels A╬\\net,L╬r = %.1lf mm²\n"_cp, OLI_Line_Prefix,
                               r->A_net_L);
                Indent(-0.3);
            }
        }
    }
    Indent(-0.3);
}
