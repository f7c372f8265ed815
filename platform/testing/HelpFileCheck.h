#pragma once
// Checks shared by the programs' help file tests: the help file is HTML with named anchors as
// topics and a contents list before its first "</ul>".
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace uitest {

inline std::string ReadHelpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The first group of every match of `pattern` in `text`.
inline std::set<std::string> HelpMatches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator i(text.begin(), text.end(), pattern), end; i != end; ++i)
    found.insert((*i)[1].str());
  return found;
}

inline std::set<std::string> HelpTopics(const std::string& text) {
  return HelpMatches(text, std::regex(R"(<a name="([^"]+)\")"));
}

/// A link to a topic that is not there leads the reader nowhere in the viewer.
inline void ExpectEveryLinkLeadsToATopic(const std::string& text) {
  const std::set<std::string> anchors = HelpTopics(text);
  for (const std::string& link : HelpMatches(text, std::regex(R"(<a href="#([^"]+)\")")))
    EXPECT_TRUE(anchors.count(link)) << "#" << link;
}

/// Every topic but the contents page itself is listed on the contents page.
inline void ExpectTheContentsListEveryTopic(const std::string& text, const std::string& contents) {
  const size_t contentsEnd = text.find("</ul>");
  ASSERT_NE(contentsEnd, std::string::npos);
  const std::set<std::string> listed =
      HelpMatches(text.substr(0, contentsEnd), std::regex(R"(<a href="#([^"]+)\")"));
  for (const std::string& anchor : HelpTopics(text)) {
    if (anchor != contents) {
      EXPECT_TRUE(listed.count(anchor)) << "not on the contents page: " << anchor;
    }
  }
}

}  // namespace uitest
