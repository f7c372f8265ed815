/*
 * Reads the help file as one text and checks its links, its contents list, and the topics and
 * phrases a user would look up.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/HelpFileCheck.h"

namespace quillet::test {
namespace {

std::string HelpText() { return uitest::ReadHelpFile(QUILLET_HELP_FILE); }

TEST(HelpFileTest, EveryLinkLeadsToATopicAndTheContentsListEveryTopic) {
  const std::string text = HelpText();
  ASSERT_FALSE(text.empty()) << QUILLET_HELP_FILE;
  uitest::ExpectEveryLinkLeadsToATopic(text);
  uitest::ExpectTheContentsListEveryTopic(text, "inhalt");
}

// The record commands each have their topic, named as the menus name them.
TEST(HelpFileTest, TheRecordCommandsHaveTheirTopics) {
  const std::string text = HelpText();
  // The search text includes the closing quote after the topic, so "neu" is not satisfied by an
  // anchor whose name merely begins with those letters.
  for (const char* topic : {"suchen", "gehesatz", "gehefeld", "erster", "neu", "loeschen",
                            "speichern", "packen"})
    EXPECT_NE(text.find(std::string("<a name=\"") + topic + "\""), std::string::npos) << topic;
  for (const char* phrase : {"F3", "$10", "Wert nicht gefunden!", "Umschalt+F2", "JJJJMMTT",
                             "Eine Datei mit dem neuen Namen ist bereits geladen!"})
    EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
}

}  // namespace
}  // namespace quillet::test
