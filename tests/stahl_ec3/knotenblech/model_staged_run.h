// The staged knotenblech run of a model built in the test: the model becomes the position's
// input file (with the example's national-annex block) and is calculated in batch (-refresh).
// KB_KEEP_REPORTS=<folder> keeps every print list so that it can be looked at.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_main.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"
#include "tests/stahl_ec3/knotenblech/staged_run.h"

namespace staged_run {

class Model_Staged_Run : public Staged_Run {
protected:
    std::string nad_block;  // what the input file holds after the model part

    void SetUp() override {
        Staged_Run::SetUp();
        if (!skip_reason.empty()) return;
        Register_Model_Data_Check();
        const model_test::Model_Ptr example = model_test::New_Example_Model();
        const std::string model_part = model_test::Model_Text(example.get());
        const std::string input = Input();
        ASSERT_EQ(input.compare(0, model_part.size(), model_part), 0) << "the example written here differs";
        nad_block = input.substr(model_part.size());
    }

    // The input file of the position becomes the model (with the example's national annex).
    void Write_Input(KNOTENBLECH_MODEL* m) { Write_All(pos / "KNOT_01.INP", model_test::Model_Text(m) + nad_block); }

    // The batch calculation of the position; its print list, kept under the suite's and the
    // test's name and `name` (or a count) when KB_KEEP_REPORTS is set. A model the data check or the analysis
    // refuses is reported and ends with the status of a run that calculated nothing; every
    // other run with 1.
    std::string Batch_Report(const std::string& name = "") {
        fs::remove(pos / "KNOT_01.OLI");
        const Run_Result r = Spawn({"-refresh"}, "");
        const std::string report = Read_All(pos / "KNOT_01.OLI");
        const bool refused = report.find("Fehler in den Eingabedaten") != std::string::npos ||
                             report.find("FEM-Ergebnisse k\x94nnen nicht erzeugt werden") != std::string::npos;
        EXPECT_EQ(r.exit_code, refused ? NOTHING_CALCULATED_STATUS : 1) << r.err;
        if (const char* keep = std::getenv("KB_KEEP_REPORTS")) {
            static int kept = 0;
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            // The suite and test name first, so that reports of two programs never share a file.
            std::string file = std::string(info->test_suite_name()) + "." + info->name() + "." +
                               (name.empty() ? std::to_string(++kept) : name);
            for (char& c : file)
                if (c == '/') c = '_';
            fs::create_directories(keep);
            fs::copy_file(pos / "KNOT_01.OLI", fs::path(keep) / (file + ".OLI"), fs::copy_options::overwrite_existing);
        }
        return Read_All(pos / "KNOT_01.OLI");
    }
};

}  // namespace staged_run
