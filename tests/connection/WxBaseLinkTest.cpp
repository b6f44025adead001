// Linked with every object of tessrin_connection and tessrin_db and with
// what those libraries link (tests/connection/CMakeLists.txt): a GUI symbol
// in either fails the link, a GUI library among their links fails here.
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {
// Whether a file mapped into this process has `name` in its path.
bool IsMapped(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while(std::getline(maps, line)) {
        if(line.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}
} // namespace

TEST(WxBaseLink, TheConnectionAndTheDatabaseLoadWxBaseAndNoGuiLibrary)
{
    ASSERT_TRUE(IsMapped("libwx_baseu-3")); // the map is read
    for(const char* gui : {"libwx_gtk3u_", "libgtk-3", "libgdk-3", "libchartlib", "libpelmora_sdk.so"}) {
        EXPECT_FALSE(IsMapped(gui)) << gui;
    }
}
