#include <gtest/gtest.h>

#include <thread>

#include "levels/levels_db.h"
#include "tools/level_design/level_designer.h"

namespace shunter::design {
namespace {

// The compiled level files are exactly what the designer makes from the seed
// they record, so they can never drift from the designer or be edited by hand.
TEST(CatalogueRegeneration, CompiledFilesAreTheDesignOfTheirSeed) {
    const CatalogueData& compiled = builtInCatalogue();
    ASSERT_EQ(compiled.error, "");
    ASSERT_TRUE(compiled.world0.seed);
    EXPECT_EQ(compiled.world1.seed, compiled.world0.seed);
    DesignOptions options;
    options.seed = *compiled.world0.seed;
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const DesignedCatalogue designed = designCatalogue(options);
    EXPECT_EQ(designed.error, "");
    const std::vector<DesignedFile> files = designedFiles(designed);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].text, compiled.world0Text);
    EXPECT_EQ(files[1].text, compiled.world1Text);
    EXPECT_EQ(files[2].text, compiled.editorText);
}

}  // namespace
}  // namespace shunter::design
