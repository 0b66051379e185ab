// Generates the shipped national-annex sets and the design program's profile and version
// files from the program's own defaults, so that the staged data cannot drift from the code.
#include "nad/nad_shipped.h"

int main(int argc, char* argv[]) { return Make_NAD_Installation_Data(argc, argv); }
