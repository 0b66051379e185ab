// Weld-line results on the finite-element results page. The weld lines are line supports of the
// finite-element plate, so the line-support list of the viewer (line_lists[0]) holds one line
// per weld line; the results page attaches the weld results of the design model to those
// lines, the user chooses one weld group ("Linie %d"), and three diagrams are drawn along the
// chained lines of that group: force per length along the weld, across it, and the utilisation
// of each weld line.
//
// Units: mm, N/mm; diagram positions in screen pixels. While the results page fills the line
// values, the three point values of a line are sums (along, across, count); after averaging
// they hold the mean forces at the point's node and 0. Single-threaded, the one viewer.
#pragma once

inline constexpr int FE_LINE_SET_VALUE = 0;  // the line with the key gets the value
inline constexpr int FE_LINE_CLEAR = -1;     // every point's three values to 0
inline constexpr int FE_LINE_ADD = 1;        // adds along/across to the node's point of every line
inline constexpr int FE_LINE_AVERAGE = -2;   // divides the sums by their counts

// Works on the line-support list only; returns the index of the line found in mode 0, else -1.
int Accumulate_FE_Line_Value(int line_key, double value, int node_number, double along, double across, int mode);
// Every line-support line with the key gets the group number (both > 0); largest_group grows.
void Set_FE_Line_Group(int line_key, int group);
// Completes every line of the list after accumulation (lengths, integrals, means, extremes).
void Finish_FE_Line_Results();
// The group choice in the page's view area: "Linienlager", "Schweißnähte", the open/close mark
// and one "Linie %d" per numbered group, the chosen one framed.
void Draw_FE_Line_Choice(int area);
// The three diagrams of the chosen group (display mode 3).
void Draw_FE_Line_Diagrams(int left, int top, int right, int bottom);
// One strip of a diagram between xa and xb from the base line to ya and yb (pixels).
void Draw_FE_Diagram_Strip(double base, double xa, double xb, double ya, double yb);
// The chain order of the chosen group's lines (indices into line_lists[0]) as the diagrams walk
// them; every line at most once.
void FE_Line_Chain_Order(int group, int* order, int capacity, int* count);
