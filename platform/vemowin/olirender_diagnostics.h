// Print-list renderer, diagnostics: the lines "Zeile N: ..." that name what a layout run
// skipped, written into the document's list (at most 1000 of them, the rest is dropped).
#pragma once

#include <string>
#include <vector>

namespace olirender {

class Diagnostics {
public:
    explicit Diagnostics(std::vector<std::string>* list) : list_(list) {}

    // What was skipped at the print-list line (1-based).
    void operator()(int line, const std::string& what) const {
        if (list_->size() >= 1000) return;
        list_->push_back("Zeile " + std::to_string(line) + ": " + what);
    }
    // A line without a line number, written even when the list is full.
    void Always(const std::string& what) const { list_->push_back(what); }

private:
    std::vector<std::string>* list_;
};

}  // namespace olirender
