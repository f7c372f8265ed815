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
  bool partial = false;
};

std::vector<Fault>& Faults() {
  static std::vector<Fault> faults;
  return faults;
}

OperationHook operationHook = nullptr;

bool Contains(const std::string& haystack, const std::string& upperNeedle) {
  return AnsiUpper(haystack).find(upperNeedle) != std::string::npos;
}

void Rearm() { detail::faultsArmed = !Faults().empty() || operationHook != nullptr; }

}  // namespace

namespace detail {

bool faultsArmed = false;

IoCode CheckArmedFault(FaultOp op, const std::string& dosName, const std::string& hostName,
                       size_t* partial) {
  if (operationHook) operationHook(op, dosName, hostName);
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
    if (partial) *partial = fault.partial ? *partial / 2 : 0;
    if (fault.count > 0) --fault.count;
  }
  std::erase_if(faults, [](const Fault& f) { return f.count == 0; });
  Rearm();
  return result;
}

}  // namespace detail

void InjectFault(FaultOp op, const std::string& pathPart, IoCode code, int skip, int count) {
  if (count == 0) return;
  Faults().push_back(Fault{op, AnsiUpper(pathPart), code, skip, count});
  Rearm();
}

void InjectPartialWrite(const std::string& pathPart, IoCode code, int skip) {
  Faults().push_back(Fault{FaultOp::Write, AnsiUpper(pathPart), code, skip, 1, true});
  Rearm();
}

void ClearFaults() {
  Faults().clear();
  Rearm();
}

void SetOperationHook(OperationHook hook) {
  operationHook = hook;
  Rearm();
}

}  // namespace dos::testing
