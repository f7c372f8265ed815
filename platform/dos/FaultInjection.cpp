#include "platform/dos/FaultInjection.h"

#include <vector>

#include "platform/dos/AnsiText.h"

namespace dos::testing {
namespace {

struct Fault {
  FaultOp op;
  std::string pathPart;  // upper case
  IoCode code;
  int skip;
  int count;
};

std::vector<Fault>& Faults() {
  static std::vector<Fault> faults;
  return faults;
}

bool Contains(const std::string& haystack, const std::string& upperNeedle) {
  return AnsiUpper(haystack).find(upperNeedle) != std::string::npos;
}

}  // namespace

namespace detail {

bool faultsArmed = false;

IoCode CheckArmedFault(FaultOp op, const std::string& dosName, const std::string& hostName) {
  auto& faults = Faults();
  IoCode result = kOk;
  for (auto& fault : faults) {
    if (fault.op != op || fault.count == 0) continue;
    if (!fault.pathPart.empty() && !Contains(dosName, fault.pathPart) &&
        !Contains(hostName, fault.pathPart)) {
      continue;
    }
    // Every armed fault sees the operation, so each one's skip counts independently.
    if (fault.skip > 0) {
      --fault.skip;
      continue;
    }
    if (result != kOk) continue;
    result = fault.code;
    if (fault.count > 0) --fault.count;
  }
  std::erase_if(faults, [](const Fault& f) { return f.count == 0; });
  faultsArmed = !faults.empty();
  return result;
}

}  // namespace detail

void InjectFault(FaultOp op, const std::string& pathPart, IoCode code, int skip, int count) {
  if (count == 0) return;
  Faults().push_back(Fault{op, AnsiUpper(pathPart), code, skip, count});
  detail::faultsArmed = true;
}

void ClearFaults() {
  Faults().clear();
  detail::faultsArmed = false;
}

}  // namespace dos::testing
