#pragma once

#include <string>
#include <string_view>

#include "platform/system/OemUnicode.h"

namespace command {

/// What TYPE shows of a file in the window, block by block: a file in UTF-8 (as Linux editors
/// write text) in code page 850, any other file as the code page 850 bytes it holds. The first
/// bytes of 128 or more decide; until then the text is ASCII, the same either way.
class TypeText {
 public:
  /// The next block of the file as the window shows it; `last` for the final one.
  std::string Convert(std::string_view block, bool last);

 private:
  enum class Kind { Undecided, Utf8, Oem };
  Kind kind = Kind::Undecided;
  std::string held;  // a UTF-8 sequence cut by the end of a block, before the kind is known
  sys::Utf8ToOemStream stream;
};

}  // namespace command
