// fenetz_window: fenetz with its progress panel in a window (fenetz/window/fenetz_window.h).
#include "fenetz/window/fenetz_window.h"

int main(int argc, char* argv[]) { return Fenetz_Window_Main(argc, argv); }
