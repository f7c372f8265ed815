#pragma once

#include <QByteArray>

#include <string>

namespace gui::detail {

/// Has the file of `family` found and read on the thread that brings up fontconfig while the
/// Qt application starts, so that a window can load the face before it shows without Qt
/// filling its database of every installed font. Call before the Qt application is made.
void PrepareFontFile(const std::string& family);

/// Finds and reads the files asked for by PrepareFontFile (fontconfig brought up first).
void ReadPreparedFontFiles();

/// The bytes of the file fontconfig matches for `family` when that file holds that family as
/// its only face; empty when it holds another family (the one asked for is not installed),
/// several faces, or cannot be read. Found at the first call when it was not prepared.
QByteArray FontFileBytes(const std::string& family);

}  // namespace gui::detail
