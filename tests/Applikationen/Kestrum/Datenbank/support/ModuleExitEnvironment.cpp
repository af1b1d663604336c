// Ends the data model's process-wide services when the tests are done, as a
// program's exit does: the build-on-demand service then saves its list while
// the run's temporary installation still exists, not during static destruction.
#include "Applikationen/Kestrum/Datenbank/DB/CDB.h"

#include <gtest/gtest.h>

namespace {

class CModuleExitEnvironment : public ::testing::Environment {
public:
    void TearDown() override { CDB::vExitModule(); }
};

const ::testing::Environment* const s_pclModuleExitEnvironment =
    ::testing::AddGlobalTestEnvironment(new CModuleExitEnvironment);

} // namespace
