#pragma once

#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>

#include <vector>

namespace gui::detail {

/// The help viewer: a help file's HTML with the buttons "Inhalt" (the contents at the top),
/// "Zurück" (the place before the last jump) and "Suchen" (the topics whose text holds a word).
/// Links inside the file jump and are remembered, as the old viewer's were.
class HelpViewer : public QWidget {
 public:
  HelpViewer();

  /// Shows the file's text at its contents; the history starts anew.
  void Open(const QString& title, const QString& html);
  /// Jumps to an anchor of the text, remembering the place left.
  void ShowAnchor(const QString& name);
  void ShowContents();
  void Back();
  /// Opens the search row with the word, listing the topics that hold it.
  void Search(const QString& word);
  /// Shows the listed topic.
  void OpenMatch(int row);
  /// Puts the viewer beside the window on the screen: right of it where there is room, else
  /// left of it, else at the screen's right edge; as high as the window.
  void PlaceBeside(QWidget* window);

  QTextBrowser* browser;
  QPushButton* contentsButton;
  QPushButton* backButton;
  QPushButton* searchButton;
  QWidget* searchRow;
  QLineEdit* searchEdit;
  QListWidget* matches;

 private:
  struct Topic {
    QString title;
    QString anchor;
    int position = 0;  // where the topic starts in the document
    int end = 0;
  };
  void FindTopics();
  void Jump(int scrollPosition);
  void JumpToPosition(int documentPosition);

  std::vector<Topic> topics;
  std::vector<int> history;  // scroll positions left by jumps
  std::vector<int> matchRows;  // topics listed in `matches`
};

}  // namespace gui::detail
