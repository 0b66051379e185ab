// oliview: renders a print list into a PDF document or PNG page images.
#include "platform/vemowin/oliview.h"

int main(int argc, char** argv) { return Oliview_Main(argc, argv); }
