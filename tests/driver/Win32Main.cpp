// One application per Windows GUI test binary.
#include "platform/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    elvix::platform::TApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
