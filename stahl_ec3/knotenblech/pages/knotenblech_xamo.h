// The plate outline drawn in the sibling cross-section program 7K-XAMO: the current outline is
// sent as a request file <base>_NN_7KX.tmp, "<EXEC>\7K-XAMO\Xolt.EXE" is started on it and
// waited for, and its answer (written over the request) is taken back as the model's outline.
// Only one closed polygon without arcs and with at most 30 corners is taken; holes are left
// out with a warning.
//
// Coordinates: the model's corners in mm; the exchange in cm with the first coordinate
// mirrored: first = (x_max - x) / 10, second = y / 10, and back x = (f_max - first) * 10,
// y = second * 10. The exchange state (identifiers, name, corners) is module state between the
// three steps; main thread only. Every failure is shown in a message box and leaves the
// model's outline as it was.
#pragma once

struct NUMBERED_POINT;

inline constexpr int XAMO_OUTLINE_MAX_CORNERS = 30;
inline constexpr int XAMO_OUTLINE_NAME_SIZE = 29;  // at most 28 characters

// Information sheet, then the request from the outline (corners in mm) and the two object
// identifiers of 7K-XAMO. 0 to go on, 1 when the user cancelled.
int Prepare_7kxamo_Outline_Request(int corner_count, const NUMBERED_POINT* corners, int identifier_1, int identifier_2);
// The request prepared without the sheet (the same state as above).
void Set_7kxamo_Outline_Request(int corner_count, const NUMBERED_POINT* corners, int identifier_1, int identifier_2);
// Writes the request, starts 7K-XAMO with {program, "2", request file, caller_text, "0", "0"},
// waits for it and reads its answer. 0 when a valid answer was read, 1 otherwise (with the
// message).
int Run_7kxamo_Outline_Exchange(const char* caller_text);
// Reads an answer file into the exchange state (what the exchange does after the program):
// 0 valid, 1 not (with the message). Exposed for the tests and for an answer at hand.
[[nodiscard]] int Read_7kxamo_Outline_Answer(const char* path);
// Hands back the answer: 0 with count, corners (mm, at most 30 entries) and identifiers set;
// 1 when refused (more than 30 corners), with the messages and nothing changed.
int Take_7kxamo_Outline(int* corner_count, NUMBERED_POINT* corners, int* identifier_1, int* identifier_2);
// The request file's path <base>_NN_7KX.tmp.
const char* Get_7kxamo_Request_Path();
// Fill callback of the information sheet.
void Draw_7kxamo_Import_Info(int area, int x, int* y, void* data);
