#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/Application.h"

namespace common {

class DocumentFrame;

/// The application object of a document program: accelerator table IDA_MAIN and the
/// program's document frame as main window.
class DocumentApp : public gui::Application {
 public:
  DocumentApp(const std::string& name, std::vector<std::string> args);
  ~DocumentApp() override;

  void InitMainWindow() override;

 protected:
  virtual std::unique_ptr<DocumentFrame> MakeFrame() = 0;
};

/// The command line's names as the document programs take them: a host path in its DOS form.
std::vector<std::string> DocumentArguments(int argc, char** argv);

/// Runs the program's message loop, with the dialogs' look set before the frame exists so
/// that nothing changes it when the first dialog opens.
int RunDocumentApp(DocumentApp& app);

}  // namespace common
