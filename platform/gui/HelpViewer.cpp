/*
 * Shows help text in a browser with buttons and a search row, and places the viewer next to
 * another window. Open loads the HTML and cuts it at its headings into topics, which anchor jumps
 * and searches then look up by index and document position. Jumps first push the current scroll
 * value onto a shared history, from which Back pops. Open has to come before the other navigation,
 * because topics and history belong to the loaded text.
 */
#include "platform/gui/HelpViewer.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace gui::detail {

namespace {

// Width without the window manager's border; PlaceBeside adds the border before comparing it with
// the free room.
constexpr int kViewerWidth = 520;
// Below this width the topics' lines grow too short to read.
constexpr int kNarrowestViewerWidth = 300;
constexpr int kDefaultHeight = 560;

}  // namespace

HelpViewer::HelpViewer() {
  // Closing just hides the viewer, so its widgets and loaded text stay usable afterwards.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* buttons = new QHBoxLayout;
  contentsButton = new QPushButton(QString::fromUtf8("&Inhalt"));
  backButton = new QPushButton(QString::fromUtf8("&Zurück"));
  searchButton = new QPushButton(QString::fromUtf8("&Suchen"));
  for (QPushButton* b : {contentsButton, backButton, searchButton}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  layout->addLayout(buttons);

  searchRow = new QWidget;
  auto* searchLayout = new QVBoxLayout(searchRow);
  searchLayout->setContentsMargins(0, 0, 0, 0);
  auto* wordRow = new QHBoxLayout;
  auto* label = new QLabel(QString::fromUtf8("Such&begriff:"));
  searchEdit = new QLineEdit;
  label->setBuddy(searchEdit);
  wordRow->addWidget(label);
  wordRow->addWidget(searchEdit);
  searchLayout->addLayout(wordRow);
  matches = new QListWidget;
  matches->setMaximumHeight(140);
  searchLayout->addWidget(matches);
  // Hidden explicitly, so that showing the viewer does not show the row along with its other
  // children.
  searchRow->hide();
  layout->addWidget(searchRow);

  browser = new QTextBrowser;
  // The browser must not follow links itself: the anchorClicked handler below does it, so that the
  // place left enters the history.
  browser->setOpenLinks(false);
  browser->setOpenExternalLinks(false);
  layout->addWidget(browser, 1);
  resize(kViewerWidth, kDefaultHeight);

  connect(contentsButton, &QPushButton::clicked, this, [this] { ShowContents(); });
  connect(backButton, &QPushButton::clicked, this, [this] { Back(); });
  // Search is called directly because an unchanged word emits no textChanged; selecting the text
  // lets typing replace the old word.
  connect(searchButton, &QPushButton::clicked, this, [this] {
    searchRow->show();
    searchEdit->setFocus();
    searchEdit->selectAll();
    Search(searchEdit->text());
  });
  connect(searchEdit, &QLineEdit::textChanged, this, [this](const QString& word) { Search(word); });
  connect(searchEdit, &QLineEdit::returnPressed, this, [this] {
    // currentRow is -1 when no row is selected; Enter then opens the first match.
    if (matches->count() > 0) OpenMatch(std::max(0, matches->currentRow()));
  });
  connect(matches, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { OpenMatch(matches->row(item)); });
  connect(browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    // Only the file's own topics: a help file never starts anything.
    if (url.hasFragment() && url.path().isEmpty() && url.scheme().isEmpty()) ShowAnchor(url.fragment());
  });
}

void HelpViewer::Open(const QString& title, const QString& html) {
  setWindowTitle(title);
  browser->setHtml(html);
  history.clear();
  searchRow->hide();
  searchEdit->clear();
  // Must follow setHtml, as the topics hold positions in the new document.
  FindTopics();
  browser->moveCursor(QTextCursor::Start);
  browser->verticalScrollBar()->setValue(0);
  backButton->setEnabled(false);
}

// Headings of every level count, so a topic ends where the next heading starts, even a deeper one.
// With headings at 0 and 120 in a document of 300 characters, the topics are [0, 120) and [120,
// 300). Text before the first heading belongs to no topic.
void HelpViewer::FindTopics() {
  // A heading starts a topic; its anchor is the name a link jumps to.
  topics.clear();
  const QTextDocument* doc = browser->document();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() == 0) continue;
    Topic t;
    t.title = b.text().trimmed();
    t.position = b.position();
    for (QTextBlock::iterator it = b.begin(); !it.atEnd() && t.anchor.isEmpty(); ++it) {
      const QStringList names = it.fragment().charFormat().anchorNames();
      if (!names.isEmpty()) t.anchor = names.front();
    }
    if (!topics.empty()) topics.back().end = t.position;
    topics.push_back(t);
  }
  if (!topics.empty()) topics.back().end = doc->characterCount();
}

void HelpViewer::Jump(int scrollPosition) {
  history.push_back(browser->verticalScrollBar()->value());
  backButton->setEnabled(true);
  browser->verticalScrollBar()->setValue(scrollPosition);
}

void HelpViewer::JumpToPosition(int documentPosition) {
  // Recorded before setTextCursor, which may itself scroll the view.
  history.push_back(browser->verticalScrollBar()->value());
  backButton->setEnabled(true);
  // The topic's heading at the top of the view, as the anchor jump puts it.
  QTextCursor cursor(browser->document());
  cursor.setPosition(documentPosition);
  browser->setTextCursor(cursor);
  const QRect r = browser->cursorRect(cursor);
  QScrollBar* bar = browser->verticalScrollBar();
  // cursorRect is relative to the viewport, so its top is added to the current value: at 400, with
  // the heading 250 lower, the bar goes to 650. The bar limits the value to its range, so a
  // heading near the end may stay below the top.
  bar->setValue(bar->value() + r.top());
}

void HelpViewer::ShowAnchor(const QString& name) {
  for (const Topic& t : topics)
    if (t.anchor == name) {
      JumpToPosition(t.position);
      return;
    }
  // Names that are not a heading's first anchor are left to the browser's own lookup.
  history.push_back(browser->verticalScrollBar()->value());
  backButton->setEnabled(true);
  browser->scrollToAnchor(name);
}

void HelpViewer::ShowContents() { Jump(0); }

// The place left by going back is not recorded, so there is no way forward again.
void HelpViewer::Back() {
  if (history.empty()) return;
  browser->verticalScrollBar()->setValue(history.back());
  history.pop_back();
  backButton->setEnabled(!history.empty());
}

void HelpViewer::Search(const QString& word) {
  if (!searchRow->isVisible()) searchRow->show();
  // setText runs this method again through textChanged; the comparison ends the recursion, and the
  // outer call then rebuilds the same list.
  if (searchEdit->text() != word) searchEdit->setText(word);  // comes back here once
  matches->clear();
  matchRows.clear();
  const QString needle = word.trimmed();
  if (needle.isEmpty()) return;
  // The raw text has one character per document position, so topic positions index it directly.
  const QString text = browser->document()->toRawText();
  for (size_t i = 0; i < topics.size(); ++i) {
    const Topic& t = topics[i];
    const QString body = text.mid(t.position, t.end - t.position);
    if (body.contains(needle, Qt::CaseInsensitive)) {
      matches->addItem(t.title);
      // Keeps matchRows parallel to the list: row n shows the topic with index matchRows[n].
      matchRows.push_back(int(i));
    }
  }
  if (matches->count() > 0) matches->setCurrentRow(0);
}

void HelpViewer::OpenMatch(int row) {
  if (row < 0 || row >= int(matchRows.size())) return;
  JumpToPosition(topics[size_t(matchRows[size_t(row)])].position);
}

void HelpViewer::PlaceBeside(QWidget* window) {
  QRect screen(0, 0, 1024, 768);
  // Without any screen the 1024 by 768 rectangle above stands in.
  const QScreen* s = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (s) screen = s->availableGeometry();
  if (!window) {
    move(screen.right() - width() + 1, screen.top());
    return;
  }
  QRect owner = window->frameGeometry();
  // The window manager's border, as it has drawn it around the program's window: the viewer,
  // not shown yet, has none so far.
  const QSize frame = owner.size() - window->geometry().size();
  // Height without the border: the window's own, at least 200, but no more than the screen can
  // hold with the border added.
  const int height = std::min(std::max(owner.height() - frame.height(), 200), screen.height() - frame.height());
  const int full = kViewerWidth + frame.width(), narrowest = kNarrowestViewerWidth + frame.width();
  // QRect::right() is the last pixel inside, so these differences are the free columns on each
  // side.
  const int rightRoom = screen.right() - owner.right(), leftRoom = owner.left() - screen.left();
  int outer = full;
  int x;
  if (rightRoom >= full) {
    x = owner.right() + 1;
  } else if (leftRoom >= full) {
    x = owner.left() - full;
  } else if (std::max(rightRoom, leftRoom) >= narrowest) {
    // A narrower viewer in the wider of the two gaps still leaves the window uncovered.
    outer = std::max(rightRoom, leftRoom);
    x = rightRoom >= leftRoom ? owner.right() + 1 : owner.left() - outer;
  } else if (!window->isMaximized() && !window->isFullScreen() && rightRoom + leftRoom >= narrowest) {
    // The screen has room beside the window once the window moves over: it moves left as
    // far as the viewer needs, never off the screen.
    const int shift = std::min(leftRoom, std::min(full, rightRoom + leftRoom) - rightRoom);
    window->move(window->x() - shift, window->y());
    owner.translate(-shift, 0);
    outer = rightRoom + shift;
    x = owner.right() + 1;
  } else {
    // No gap is wide enough, so the viewer covers the window's right part at full width.
    x = screen.right() + 1 - full;
  }
  // resize takes the size without the border, while move below places the outer frame.
  resize(std::min(kViewerWidth, outer - frame.width()), height);
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  const int y = std::clamp(owner.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - height - frame.height()));
  move(x, y);
}

}  // namespace gui::detail
