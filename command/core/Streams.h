#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "command/core/Console.h"
#include "platform/dos/DosError.h"
#include "platform/dos/DosFile.h"
#include "platform/dos/FileReplace.h"

// Where a command's standard output goes and its standard input comes from: the console, a
// file of the DOS view (redirection), or the text between the commands of a pipe.
namespace command {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual bool IsConsole() const { return false; }
  /// Ends the output; the first failure, 0 when all went well.
  virtual dos::IoCode Finish() { return dos::kOk; }
  /// Copies `count` bytes from the position of `source` on into the output inside the host,
  /// after what was written before: true when this output can (`code` then tells how it went;
  /// a failure is the output's, reported by Finish as well), false when it takes bytes through
  /// Write only.
  virtual bool CopyFrom(dos::DosFile& /*source*/, int64_t /*count*/, dos::IoCode& /*code*/) { return false; }
};

class ConsoleSink : public OutputSink {
 public:
  explicit ConsoleSink(Console& console) : console(console) {}
  void Write(std::string_view bytes) override { console.Write(bytes); }
  bool IsConsole() const override { return true; }

 private:
  Console& console;
};

class NullSink : public OutputSink {
 public:
  void Write(std::string_view) override {}
};

class StringSink : public OutputSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

/// Output into a file: `>` replaces the file (dos::FileReplacement), which takes the new
/// content only when complete; `>>` appends to the file. Both write through a link.
class FileSink : public OutputSink {
 public:
  /// 0 when the file is ready; else the code (the sink then drops what it gets).
  dos::IoCode Open(const std::string& dosName, bool append);
  ~FileSink() override;
  void Write(std::string_view bytes) override;
  dos::IoCode Finish() override;
  bool CopyFrom(dos::DosFile& source, int64_t count, dos::IoCode& code) override;

 private:
  dos::IoCode Flush();
  dos::DosFile& Out() { return replacing ? replacement.File() : file; }
  dos::DosFile file;  // when appending
  dos::FileReplacement replacement;
  bool replacing = false;
  std::string buffer;
  dos::IoCode status = dos::kOk;
  bool finished = false;
  // Bytes copied in since the disk was last told to start writing.
  static constexpr int64_t kWriteOutBytes = int64_t{8} << 20;
  int64_t unstarted = 0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  /// A line without its line end; false at the end of the input.
  virtual bool ReadLine(std::string& line) = 0;
  /// A byte, or -1 at the end.
  virtual int ReadKey() = 0;
  /// The next bytes for a host program; false at the end.
  virtual bool ReadChunk(std::string& bytes) = 0;
  virtual bool IsConsole() const { return false; }
  /// The failure that ended the input early, handed out once (0 when none, or taken already):
  /// an input cut by a read error is no input that ended.
  virtual dos::IoCode TakeFailure() { return dos::kOk; }
};

class ConsoleSource : public InputSource {
 public:
  explicit ConsoleSource(Console& console) : console(console) {}
  bool ReadLine(std::string& line) override { return console.ReadLine(line); }
  int ReadKey() override { return console.ReadKey(); }
  bool ReadChunk(std::string&) override { return false; }
  bool IsConsole() const override { return true; }

 private:
  Console& console;
};

/// Bytes held in memory (the output of the command before a pipe sign).
class StringSource : public InputSource {
 public:
  explicit StringSource(std::string text) : text(std::move(text)) {}
  bool ReadLine(std::string& line) override;
  int ReadKey() override;
  bool ReadChunk(std::string& bytes) override;

 protected:
  virtual bool Fill() { return false; }
  std::string text;
  size_t pos = 0;
};

/// A file of the DOS view, read in blocks.
class FileSource : public StringSource {
 public:
  FileSource() : StringSource({}) {}
  /// Reads `open` from where it stands.
  explicit FileSource(dos::DosFile&& open) : StringSource({}), file(std::move(open)) {}
  dos::IoCode Open(const std::string& dosName);
  dos::IoCode TakeFailure() override { return std::exchange(failure, dos::kOk); }

 protected:
  bool Fill() override;

 private:
  dos::DosFile file;
  bool ended = false;
  dos::IoCode failure = dos::kOk;
};

/// "NUL" and "CON" (also with a colon or an extension, as DOS had it).
bool IsDeviceName(const std::string& name, const char* device);

}  // namespace command
