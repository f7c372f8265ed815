#pragma once

#include <QByteArray>

#include <functional>
#include <string>

class QObject;

namespace gui::detail {

/// Has the file of `family` found and read on the thread that brings up fontconfig while the
/// Qt application starts, so that a window can load the face before it shows without Qt
/// filling its database of every installed font. Call before the Qt application is made.
void PrepareFontFile(const std::string& family);

/// Brings fontconfig up (its configuration and caches read) and finds and reads the files
/// asked for by PrepareFontFile, on a thread of its own while the Qt application is made;
/// AwaitFontconfig waits for it. Nothing once PutOffFontconfig was called.
void BringUpFontconfig();
void AwaitFontconfig();

/// For a program whose first window writes without fontconfig: it is not brought up while
/// the application starts, only when FontconfigLater asks for it.
void PutOffFontconfig();

/// True once fontconfig was brought up, by BringUpFontconfig or FontconfigLater.
bool FontconfigUp();

/// Brings fontconfig up on a thread of its own (once in the process) and then calls `done` on
/// the GUI thread, unless `context` is gone by then.
void FontconfigLater(QObject* context, std::function<void()> done);

/// The bytes of the file fontconfig matches for `family` when that file holds that family as
/// its only face; empty when it holds another family (the one asked for is not installed),
/// several faces, or cannot be read. Found at the first call when it was not prepared.
QByteArray FontFileBytes(const std::string& family);

}  // namespace gui::detail
