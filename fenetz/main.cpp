// fenetz: the finite-element program. Started with the base path of its files; see
// fenetz/fenetz_run.h. Where its run would have a window, fenetz_window beside it takes the run
// over (fenetz/window_start.h).
#include "fenetz/fenetz_run.h"
#include "fenetz/window_start.h"
#include "platform/program_end.h"

#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    Fenetz_Hand_Over_To(Fenetz_Window_Program_Beside_Self(), argc, argv);
    const std::vector<std::string> words = Fenetz_Arguments_Without_Window_Option(argc, argv);
    std::vector<const char*> args;
    for (const std::string& w : words) args.push_back(w.c_str());
    args.push_back(nullptr);
    return KTW_Run_Program([&] { return Fenetz_Main(static_cast<int>(words.size()), args.data()); });
}
