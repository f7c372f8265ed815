#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace vexel::test {
namespace {

std::string HelpText() {
  std::ifstream in(VEXEL_HELP_FILE, std::ios::binary);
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

// A link to a topic that is not there leads the reader nowhere in the viewer.
TEST(HelpFileTest, EveryLinkLeadsToATopicAndTheContentsListEveryTopic) {
  const std::string text = HelpText();
  ASSERT_FALSE(text.empty()) << VEXEL_HELP_FILE;
  const std::set<std::string> anchors = Matches(text, std::regex(R"(<a name="([^"]+)\")"));
  const std::set<std::string> links = Matches(text, std::regex(R"(<a href="#([^"]+)\")"));
  for (const std::string& link : links) EXPECT_TRUE(anchors.count(link)) << "#" << link;
  const size_t contentsEnd = text.find("</ul>");
  ASSERT_NE(contentsEnd, std::string::npos);
  const std::set<std::string> listed =
      Matches(text.substr(0, contentsEnd), std::regex(R"(<a href="#([^"]+)\")"));
  for (const std::string& anchor : anchors)
    if (anchor != "inhalt") {
      EXPECT_TRUE(listed.count(anchor)) << "not on the contents page: " << anchor;
    }
}

TEST(HelpFileTest, TheTopicsAndTheMessagesTheUserMeets) {
  const std::string text = HelpText();
  for (const char* topic : {"oeffnen", "anzeige", "tasten", "aendern", "suchen", "markierung",
                            "sicherung"})
    EXPECT_NE(text.find(std::string("<a name=\"") + topic + "\""), std::string::npos) << topic;
  for (const char* phrase : {"F3", "Datei darf nur einmal geladen werden!", "Wert nicht gefunden!",
                             "Offset: ungültige Angabe!", "schreibgeschützt", ".~DA"})
    EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
}

}  // namespace
}  // namespace vexel::test
