#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "command/core/Streams.h"
#include "platform/dos/DosFile.h"

namespace command {

/// The output of a part of a pipe kept for the next part, as DOS kept it: in a nameless
/// temporary file of the host, so memory stays small whatever passes through and no listing
/// ever shows it.
class Spool : public OutputSink {
 public:
  Spool();

  /// 0 when the file is ready; else the code (the spool then drops what it gets).
  dos::IoCode Status() const { return status; }
  void Write(std::string_view bytes) override;
  dos::IoCode Finish() override;
  /// What was written, from its start, for the next part; the file goes with it.
  std::unique_ptr<InputSource> Reader();

 private:
  void Flush();
  dos::DosFile file;
  std::string buffer;
  dos::IoCode status = dos::kOk;
};

}  // namespace command
