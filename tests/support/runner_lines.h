// Script lines fed to a headless runner from a test, as a script would give
// them: each must be carried out, and a dump comes back as JSON.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "platform/headless/runner.h"

namespace shunter::testing {

// Carries out the lines in turn; every one must be understood and none may
// fail (the runner's messages in `err` say why).
inline void runLines(HeadlessRunner& runner, const std::string& lines, const std::ostringstream& err) {
    std::istringstream in(lines);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        EXPECT_EQ(runner.executeLine(line, ++n), HeadlessRunner::Outcome::Continue) << line;
    }
    EXPECT_EQ(runner.failures(), 0) << err.str();
}

// The runner's dump now; `out` is the runner's output stream.
inline nlohmann::json dumpNow(HeadlessRunner& runner, std::ostringstream& out, const std::ostringstream& err) {
    out.str({});
    runLines(runner, "dump", err);
    return nlohmann::json::parse(out.str());
}

}  // namespace shunter::testing
