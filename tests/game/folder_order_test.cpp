// The folders of game/ in one order, bottom to top, as the developer guide writes it: a file includes only
// headers of its own folder or of the folders below it. The order is read from the guide, so the guide and
// the tree cannot drift apart.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const fs::path kSourceRoot = fs::path(HEXLAY_TEST_DATA).parent_path();

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folder names of the guide's line "Folder order, bottom to top: `a` → `b` → …".
std::vector<std::string> OrderFromGuide(const std::string& guide) {
    std::vector<std::string> order;
    std::istringstream lines(guide);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Folder order, bottom to top:", 0) != 0) continue;
        static const std::regex name("`([a-z_]+)`");
        for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it) order.push_back((*it)[1]);
        break;
    }
    return order;
}

// Every include of a game folder's header that runs against the order, and every folder the order lacks, as
// one line each. Files directly in the game folder (main.cpp) stand on top of everything.
std::vector<std::string> Violations(const fs::path& gameRoot, const std::vector<std::string>& order) {
    std::vector<std::string> out;
    auto rank = [&order](const std::string& folder) {
        return static_cast<int>(std::find(order.begin(), order.end(), folder) - order.begin());
    };
    const int unknown = static_cast<int>(order.size());
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(gameRoot))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    for (const std::string& folder : folders)
        if (rank(folder) == unknown) out.push_back(folder + "/ is not in the order");

    static const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/([^"]+)\")");
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(gameRoot))
        if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, gameRoot);
        if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) continue;
        const std::string from = relative.begin()->string();
        std::istringstream lines(ReadAll(file));
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string to = m[1];
            if (!fs::is_directory(gameRoot / to) || to == from) continue;
            if (rank(to) > rank(from) || rank(to) == unknown)
                out.push_back(relative.generic_string() + " includes " + to + "/" + std::string(m[2]));
        }
    }
    return out;
}

TEST(FolderOrder, TheGuideNamesEveryFolderOnceAndNoIncludeRunsAgainstIt) {
    const std::vector<std::string> order = OrderFromGuide(ReadAll(kSourceRoot / "docs" / "developer-guide.md"));
    ASSERT_FALSE(order.empty()) << "docs/developer-guide.md has no line \"Folder order, bottom to top: …\"";
    std::vector<std::string> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a folder is named twice";
    EXPECT_EQ(order.back(), "app");  // the start-up, included by nothing
    EXPECT_THAT(Violations(kSourceRoot / "game", order), IsEmpty());
}

TEST(FolderOrder, ReportsAnIncludeUpwardsAndAFolderOutsideTheOrder) {
    hx::test::TempFolder tree("hexlay-order");
    tree.Write("main.cpp", "#include \"app/run.h\"\n");
    tree.Write("core/a.h", "#include <vector>\n#include \"core/b.h\"\n#include \"engine/core/log.h\"\n");
    tree.Write("core/b.h", "  #  include \"ui/panel.h\"  // against the order\n");
    tree.Write("ui/panel.h", "#include \"core/a.h\"\n#include \"rules/levels.h\"\n");
    tree.Write("app/run.h", "#include \"ui/panel.h\"\n#include \"extra/x.h\"\n");
    tree.Write("extra/x.h", "");
    EXPECT_THAT(
        Violations(tree.root(), {"core", "ui", "app"}),
        ElementsAre("extra/ is not in the order", "app/run.h includes extra/x.h", "core/b.h includes ui/panel.h"));
    EXPECT_THAT(OrderFromGuide("text\nFolder order, bottom to top: `core` → `ui` → `app`.\n"),
                ElementsAre("core", "ui", "app"));
}

}  // namespace
