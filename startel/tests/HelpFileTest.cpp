/*
 * Reads the help file named by STARTEL_HELP_FILE and checks that its links resolve and that ten
 * required topics exist.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/testing/HelpFileCheck.h"

namespace startel::test {
namespace {

std::string HelpText() { return uitest::ReadHelpFile(STARTEL_HELP_FILE); }

TEST(StartelHelpFileTest, EveryLinkLeadsToATopicAndEveryDialogHasOne) {
  const std::string text = HelpText();
  // Stops here on an empty text, which would have no broken link to report.
  ASSERT_FALSE(text.empty()) << STARTEL_HELP_FILE;
  uitest::ExpectEveryLinkLeadsToATopic(text);
  const std::set<std::string> anchors = uitest::HelpTopics(text);
  for (const char* topic : {"fenster", "starten", "info", "system", "laufwerk", "umgebung",
                            "einstellungen", "editoren", "befehl", "ini"})
    EXPECT_TRUE(anchors.count(topic)) << topic;
}

}  // namespace
}  // namespace startel::test
