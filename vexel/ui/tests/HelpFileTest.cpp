/*
 * Reads the help file named by VEXEL_HELP_FILE and checks that its links and contents list are
 * complete, and that it covers a fixed set of topics and phrases.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/HelpFileCheck.h"

namespace vexel::test {
namespace {

std::string HelpText() { return uitest::ReadHelpFile(VEXEL_HELP_FILE); }

TEST(HelpFileTest, EveryLinkLeadsToATopicAndTheContentsListEveryTopic) {
  const std::string text = HelpText();
  ASSERT_FALSE(text.empty()) << VEXEL_HELP_FILE;
  uitest::ExpectEveryLinkLeadsToATopic(text);
  uitest::ExpectTheContentsListEveryTopic(text, "inhalt");
}

TEST(HelpFileTest, TheTopicsAndTheMessagesTheUserMeets) {
  const std::string text = HelpText();
  // The closing quote belongs to the search, so an anchor that merely begins with "suchen" does
  // not pass for that topic.
  for (const char* topic : {"oeffnen", "anzeige", "tasten", "aendern", "suchen", "markierung",
                            "sicherung", "springen", "aussen"})
    EXPECT_NE(text.find(std::string("<a name=\"") + topic + "\""), std::string::npos) << topic;
  // Matched byte for byte, so umlauts must be encoded in the help file as in this source.
  for (const char* phrase : {"F3", "Datei darf nur einmal geladen werden!", "Wert nicht gefunden!",
                             "Offset: ungültige Angabe!", "schreibgeschützt", ".~DA",
                             "Strg+G", "Strg+Ende", "Datei wurde inzwischen ersetzt und wird neu angezeigt!"})
    EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
}

}  // namespace
}  // namespace vexel::test
