#pragma once

// The services over the build's data folder, with the application's fonts loaded from it: for a
// test that measures text in the fonts the learner sees. A test object's member, made once the
// test's application exists and kept for all its tests.

#include "paint/theme.h"
#include "services/service_context.h"

namespace zemarill::testing {

struct BuildDataServices {
    ServiceContext services{ServiceSetup{.dataFolder = QStringLiteral(BUILD_DATA_FOLDER)}};

    BuildDataServices() { loadApplicationFonts(); }
};

} // namespace zemarill::testing
