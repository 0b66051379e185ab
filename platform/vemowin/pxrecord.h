// Recording of the drawing calls: while recording is on, every px drawing call (and the font
// calls) is kept as one text line with its arguments, for tests that pin a call sequence.
// Queries (pxQFgc, pxQTxX, ...) are not kept; a call made inside another recorded call (pxLine
// drawing through pxTkLn) is kept only once, as the outer call. Drawing still happens.
//
// Line forms:  "pxTkLn 10 20 30 40 2"        name and int arguments
//              "pxFill 3 (1,2) (3,4) (5,6)"   the number of points and the points
//              "pxText 10 20 \"Abc\" 3"       texts as UTF-8 as the screen font shows them
// Single-threaded (the drawing thread).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

void KTW_Start_Px_Recording();  // clears the record and starts recording
void KTW_Stop_Px_Recording();   // stops; the record stays
const std::vector<std::string>& KTW_Px_Record();
void KTW_Clear_Px_Record();
// The record as one text, one line per call, each ended by '\n'.
std::string KTW_Px_Record_Text();

// Used by the drawing calls: records the call when recording is on and no recorded call is
// running, and marks a recorded call as running for its lifetime.
class KTW_PX_RECORD_SCOPE {
public:
    KTW_PX_RECORD_SCOPE(const char* name, std::initializer_list<long> args);
    KTW_PX_RECORD_SCOPE(const char* name, int n, const int x[], const int y[]);
    // Text call: the ints before the text, the text (length < 0: to the zero byte), ints after it.
    KTW_PX_RECORD_SCOPE(const char* name, std::initializer_list<long> before, const char* text, int length,
                        std::initializer_list<long> after);
    ~KTW_PX_RECORD_SCOPE();
    KTW_PX_RECORD_SCOPE(const KTW_PX_RECORD_SCOPE&) = delete;
    KTW_PX_RECORD_SCOPE& operator=(const KTW_PX_RECORD_SCOPE&) = delete;
};
