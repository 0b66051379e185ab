// oliview: renders a print list into a PDF document or PNG page images.
#include "platform/vemowin/oliview.h"
#include "platform/program_end.h"

int main(int argc, char** argv) {
    return KTW_Run_Program([&] { return Oliview_Main(argc, argv); });
}
