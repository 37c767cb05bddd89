#include <gtest/gtest.h>

#include <filesystem>

#include "include/quvar.h"
#include "test_support.h"

namespace {

using quvar::testing::ScratchDirectory;

TEST(EntryPoint, WrongInterfaceCodeReturnsOneAndCreatesNothing) {
    ScratchDirectory dir;
    for (int code : {0, QUVAR_INTERFACE_CODE - 1, QUVAR_INTERFACE_CODE + 1, -QUVAR_INTERFACE_CODE}) {
        EXPECT_EQ(IQUVAR(code), 1) << "code " << code;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
