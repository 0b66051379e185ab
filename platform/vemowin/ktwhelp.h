// The help viewer of the window library.
//
// A help file is a text file of code-page bytes. A line "#TOPIC <key>" begins the topic <key>
// (keys compare case-insensitively); the lines after it, up to the next "#TOPIC" line or the
// end, are its text. Lines before the first topic are ignored. At most 1 MB is read.
// Helpview shows a topic in a box on the screen (scrolled with the wheel and the arrow keys,
// closed with OK, Return or Escape) in a scripted or windowed run; otherwise the call is only
// recorded. A topic that is missing shows "Zum Stichwort <key> gibt es keine Hilfe." and a
// file that cannot be read "Die Hilfedatei <path> kann nicht gelesen werden.".
#pragma once

#include <string>
#include <vector>

// The help file: folder (ending in '/' or not; Windows form accepted) and file name.
void Init_Helpview(const char* folder, const char* file);
// Shows the topic. Returns 0 when it was found, -1 otherwise.
int Helpview(const char* topic);

// The text lines of a topic of the help file set with Init_Helpview; false when the file or
// the topic is missing.
bool KTW_Help_Topic_Lines(const char* topic, std::vector<std::string>* lines);
// The title of a topic's box: its first line, the heading the help file gives it, which is taken
// off the lines with the empty lines after it; the key when the topic has no heading. The box
// is titled "Hilfe: " and this title.
std::string KTW_Help_Topic_Title(std::vector<std::string>* lines, const std::string& key);
// Topics shown since the start (or the last clear), in order.
std::vector<std::string> KTW_Recorded_Help_Topics();
void KTW_Clear_Recorded_Help_Topics();
