// fenetz_window: fenetz with its progress panel in a window (fenetz/window/fenetz_window.h).
#include "fenetz/window/fenetz_window.h"
#include "platform/program_end.h"

int main(int argc, char* argv[]) {
    return KTW_Run_Program([&] { return Fenetz_Window_Main(argc, argv); });
}
