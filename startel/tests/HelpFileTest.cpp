#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace startel::test {
namespace {

std::string HelpText() {
  std::ifstream in(STARTEL_HELP_FILE, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator i(text.begin(), text.end(), pattern), end; i != end; ++i)
    found.insert((*i)[1].str());
  return found;
}

TEST(StartelHelpFileTest, EveryLinkLeadsToATopicAndEveryDialogHasOne) {
  const std::string text = HelpText();
  ASSERT_FALSE(text.empty()) << STARTEL_HELP_FILE;
  const std::set<std::string> anchors = Matches(text, std::regex(R"(<a name="([^"]+)\")"));
  for (const std::string& link : Matches(text, std::regex(R"(<a href="#([^"]+)\")")))
    EXPECT_TRUE(anchors.count(link)) << "#" << link;
  for (const char* topic : {"fenster", "starten", "info", "system", "laufwerk", "umgebung",
                            "einstellungen", "editoren", "befehl", "ini"})
    EXPECT_TRUE(anchors.count(topic)) << topic;
}

}  // namespace
}  // namespace startel::test
