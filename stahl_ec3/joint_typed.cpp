// Typed end-plate joints and the T-stub input print.
#include "stahl_ec3/joint_typed.h"

#include "base/textbytes.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_print.h"

namespace {

using check_print::Indent;
using check_print::P;

}  // namespace

void Print_Typed_Joint_Header(int source, unsigned joint_kind, FILE* oli, int level) {
    if (!oli) return;
    const double tab = 12.0;
    Set_OLI_Para_Tabs(2, nullptr, &tab, 1);
    char lead_in[64];
    std::snprintf(lead_in, sizeof lead_in, "%s", P());
    if (joint_kind <= TYPED_JOINT_IH2) {
        Write_OLI_Text(oli, joint_kind == TYPED_JOINT_IH2 ? "%sIH2-Anschluss: " : "%sIH4-Anschluss: ", P());
        if (level > 1) {
            Write_OLI_Text(
                oli,
                joint_kind == TYPED_JOINT_IH2
                    ? "╬tStirnblechverbindung ohne Überstand mit vier Schrauben in einer Schraubenreihe mit Zugbelastung"_cp
                          .c_str()
                    : "╬tStirnblechverbindung mit Überstand mit je vier Schrauben in zwei Schraubenreihen mit Zugbelastung"_cp
                          .c_str());
            Write_OLI_Text(oli, "\n");
        }
        std::snprintf(lead_in, sizeof lead_in, "%s%s", P(), "╬t"_cp.c_str());
    }
    Write_OLI_Text(oli, "%sVerbindungen mit 4 Schrauben je Schraubenreihe werden im EC 3-1-8 ╬_nicht╬r behandelt.\n"_cp,
                   lead_in);
    Write_OLI_Text(oli, "%sDie Bemessung erfolgt nach %s.\n", lead_in, Get_Four_Bolt_Method_Source(source));
    Add_OLI_Para_Space(0.3);
}

void Print_TStub_Input(const TSTUB_RECORD* t, FILE* oli, int long_form) {
    if (!t || !oli) return;
    const BOLT_ROW_RECORD& r = t->row;
    const bool four = r.n_sr == 4;
    Write_OLI_Text(oli, "%s╬HT-Stummelflansch╬r mit "_cp, P());
    const bool with_length = t->position == TSTUB_END_PLATE_EXTENDED || (four && r.method_4 == FOUR_BOLT_THESIS);
    Print_Plate_Input(&t->flange, oli, with_length ? 0x51 : 0x41, long_form, "f");
    if (r.n_sr == 2 && t->position == TSTUB_COLUMN_FLANGE && t->backing_plate) {
        Indent(0.3);
        Write_OLI_Text(oli, "%sVerstärkungsblech mit ", P());
        Write_OLI_Text(oli, "Dicke t╬\\p╬r = %.1lf mm\n"_cp, t->t_bp);
        Indent(-0.3);
    }
    if (four) {
        Write_OLI_Text(oli, "%s╬HZugsteife╬r mit "_cp, P());
        Print_Plate_Input(&t->stiffener, oli, t->position != TSTUB_COLUMN_FLANGE ? 0x51 : 0x41, long_form, "st");
    }
    Write_OLI_Text(oli, "%s╬HVerbindungsmittel\n"_cp, P());
    Indent(0.3);
    Print_Fastener_Input(&t->fastener, -1, 6, oli, long_form);
    if (t->t2 > 0.1) Write_OLI_Text(oli, "%sDicke des Anschlussblechs t╬\\2╬r = %.1lf mm\n"_cp, P(), t->t2);
    Indent(-0.3);
    if (t->loads_given) {
        Write_OLI_Text(oli, "%s╬HBelastung\n"_cp, P());
        Indent(0.3);
        const int rows = r.n_b < 1 ? 1 : (r.n_b > TSTUB_MAX_ROWS ? TSTUB_MAX_ROWS : r.n_b);
        for (int i = 0; i < rows; ++i) {
            Write_OLI_Text(oli, "%sBemessungswert der Zugkraft je Schraube ", P());
            if (r.n_b > 1) Write_OLI_Text(oli, "in Reihe %d ", i + 1);
            Write_OLI_Text(oli, "F╬\\t,Ed╬r = %.1lf kN\n"_cp, t->F_t_Ed[i] / 1000.0);
        }
        Indent(-0.3);
    }
    Write_OLI_Text(oli, "%s╬HNachweisparameter\n"_cp, P());
    Indent(0.3);
    if (!r.leff_given) {
        if (t->position == TSTUB_END_PLATE_INNER)
            Write_OLI_Text(oli, "%sNachweis des Anschlussblechs (Stirnblech) zwischen den Trägerflanschen\n"_cp, P());
        else if (t->position == TSTUB_END_PLATE_EXTENDED)
            Write_OLI_Text(oli, "%sNachweis des überstehenden Teils des Anschlussblechs (Stirnblech)\n"_cp, P());
        else Write_OLI_Text(oli, "%sNachweis des Stützenflanschs\n"_cp, P());
    }
    if (four) {
        Write_OLI_Text(oli, "%sAnzahl Schrauben je Schraubenreihe n╬\\sr╬r = %d"_cp, P(), 4);
        if (r.inner_row && r.next_to_stiffener) Write_OLI_Text(oli, " (%s-Anschluss)", t->ih2 ? "IH2" : "IH4");
        Write_OLI_Text(oli, "\n");
        Write_OLI_Text(oli, "%sBerechnungsmethode nach %s\n", P(), Get_Four_Bolt_Method_Source(r.method_4));
    } else {
        Write_OLI_Text(oli, "%sAnzahl Schrauben je Schraubenreihe n╬\\sr╬r = %d\n"_cp, P(), r.n_sr);
    }
    if (!four || r.method_4 == FOUR_BOLT_THESIS)
        Write_OLI_Text(oli, "%sAnwendung von Verfahren %d\n", P(), t->method + 1);
    const char* m2_line = "%sAbstand der Schraubenachse zum Flanschanschnitt des Trägers m╬\\2╬r = %.1lf mm\n"_cp;
    if (r.leff_given) {
        if (four) {
            Write_OLI_Text(oli, "%sAbstand der Schraubenachsen voneinander w = %.1lf mm\n", P(), r.w4);
            Write_OLI_Text(oli, "%sAbstand der Schraubenachse zum seitlichen Rand des Stirnblechs e = %.1lf mm\n", P(),
                           r.e);
            Write_OLI_Text(oli, "%sAbstand der Schraubenachse zum Steganschnitt des Trägers m = %.1lf mm\n"_cp, P(),
                           r.m);
            if (r.next_to_stiffener) Write_OLI_Text(oli, m2_line, P(), r.m2);
        } else {
            Write_OLI_Text(oli, "%sAbstand der Schraubenachse zum Flanschrand e = %.1lf mm\n", P(), r.e);
            Write_OLI_Text(oli, "%sAbstand der Schraubenachse zum Steganschnitt m = %.1lf mm\n", P(), r.m);
        }
        Write_OLI_Text(oli, "%sWirksame Länge des T-Stummels für Modus 1 Σl╬\\eff,1╬r = %.1lf mm\n"_cp, P(),
                       r.sum_leff1);
        Write_OLI_Text(oli, "%sWirksame Länge des T-Stummels für Modus 2 Σl╬\\eff,2╬r = %.1lf mm\n"_cp, P(),
                       r.sum_leff2);
    } else {
        if (four) {
            if (t->position == TSTUB_END_PLATE_EXTENDED)
                Write_OLI_Text(oli, "%sSchweißnahtdicke am Trägerzugflansch a╬\\st╬r = %.1lf mm\n"_cp, P(), r.a_st);
            Write_OLI_Text(oli, "%sAbstand der Schraubenachsen voneinander w = %.1lf mm\n", P(), r.w4);
        }
        const char* e_line = "%sAbstand der Schraubenachse zum seitlichen Rand des Anschlussblechs e = %.1lf mm\n";
        if (t->position == TSTUB_END_PLATE_EXTENDED) {
            Write_OLI_Text(oli, e_line, P(), r.e);
            Write_OLI_Text(oli, "%sAbstand der Schraubenachse zum Zugrand des Anschlussblechs e╬\\1╬r = %.1lf mm\n"_cp,
                           P(), r.e1);
            Write_OLI_Text(oli,
                           "%sAbstand der Schraubenachse zum Anschnitt des Trägerzugflanschs m╬\\1╬r = %.1lf mm\n"_cp,
                           P(), r.m1);
        } else {
            const bool plate = t->position == TSTUB_END_PLATE_INNER;
            if (plate) {
                Write_OLI_Text(oli, e_line, P(), r.e);
                if (r.e1 > 0.1)
                    Write_OLI_Text(
                        oli,
                        "%sAbstand der Schraubenachse zum freien Ende des Anschlussblechs (Endreihe) e╬\\1╬r = %.1lf mm\n"_cp,
                        P(), r.e1);
                Write_OLI_Text(oli, "%sAbstand der Schraubenachse zum Steganschnitt des Trägers m = %.1lf mm\n"_cp, P(),
                               r.m);
                if (r.next_to_stiffener) Write_OLI_Text(oli, m2_line, P(), r.m2);
                if (four) Write_OLI_Text(oli, "%sDicke des T-Stummelstegs t╬\\w╬r = %.1lf mm\n"_cp, P(), t->t_w);
            } else {
                Write_OLI_Text(oli, "%sAbstand der Schraubenachse zum Flanschrand der Stütze e = %.1lf mm\n"_cp, P(),
                               r.e);
                Write_OLI_Text(
                    oli,
                    "%sAbstand der Schraubenachse zum freien Ende des Stützenflanschs (Endreihe) e╬\\1╬r = %.1lf mm\n"_cp,
                    P(), r.e1);
                Write_OLI_Text(oli, "%sAbstand der Schraubenachse zum Steganschnitt der Stütze m = %.1lf mm\n"_cp, P(),
                               r.m);
                if (r.next_to_stiffener)
                    Write_OLI_Text(
                        oli,
                        "%sAbstand der Schraubenachse zum Anschnitt der nächsten Stegsteife m╬\\2╬r = %.1lf mm\n"_cp,
                        P(), r.m2);
                if (four) Write_OLI_Text(oli, "%sStegdicke der Stütze t╬\\w╬r = %.1lf mm\n"_cp, P(), t->t_w);
            }
            if (r.n_b <= 1) {
                Write_OLI_Text(oli, "%sSchraubenreihe (2 Schrauben je Reihe) einzeln betrachtet (n╬\\b╬r = 1)\n"_cp,
                               P());
                Write_OLI_Text(oli, r.inner_row ? "%sinnere Schraubenreihe" : "%säußere Schraubenreihe"_cp.c_str(),
                               P());
                if (r.next_to_stiffener)
                    Write_OLI_Text(oli, plate ? " neben dem Trägerzugflansch"_cp.c_str() : " neben einer Steife");
                Write_OLI_Text(oli, "\n");
            } else {
                if (plate)
                    Write_OLI_Text(oli, "%sAnzahl Schraubenreihen (2 Schrauben je Reihe) n╬\\b╬r = %d\n"_cp, P(),
                                   r.n_b);
                else
                    Write_OLI_Text(oli, "%sAnzahl Schraubenreihen (%d Schrauben je Reihe) n╬\\b╬r = %d\n"_cp, P(),
                                   r.n_sr, r.n_b);
                Write_OLI_Text(oli, "%sAbstand der Schraubenreihen voneinander p = %.1lf mm\n", P(), r.p);
                Write_OLI_Text(oli,
                               r.single_row ? "%sSchraubenreihe einzeln betrachtet\n"
                                            : "%sSchraubenreihe als Teil einer Gruppe von Schraubenreihen betrachtet\n",
                               P());
                if (r.next_to_stiffener)
                    Write_OLI_Text(
                        oli,
                        plate ? "%sEine (innere) Schraubenreihe befindet sich neben dem Trägerzugflansch\n"_cp.c_str()
                              : "%sEine (innere) Schraubenreihe befindet sich neben einer Steife\n",
                        P());
            }
        }
    }
    if (t->l_stub) {
        if (!r.leff_given && t->position != TSTUB_END_PLATE_EXTENDED) {
            Write_OLI_Text(oli, "\n");
            Indent(-0.3);
            return;
        }
        Write_OLI_Text(oli, "%sBerechnung als L-Stummelflansch (reduzierter T-Stummelflansch)\n", P());
    }
    if (t->position == TSTUB_END_PLATE_EXTENDED && r.n_sr == 2 && t->one_bolt_in_extension && t->loads_given)
        Write_OLI_Text(oli, "%sNachweis für nur eine Schraube im Überstand\n"_cp, P());
    Write_OLI_Text(oli, "\n");
    Indent(-0.3);
}
