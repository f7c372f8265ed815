/*
 * Keeps process-wide lists of planned failures and unreadable bytes, and answers whether a file
 * operation must fail now. Inject calls add entries, with path parts stored in upper case, and the
 * check functions match operations against them, use up their counts and drop spent entries. Each
 * change to the lists or the hook ends in Rearm, which keeps the one flag that the inline checks
 * in the header test first. A sweep counts a run's operations through the hook, then turns those
 * counts into points that each arm one failure.
 */
#include "platform/dos/FaultInjection.h"

#include <utility>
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

struct BadByte {
  std::string pathPart;  // upper case
  int64_t position;
  IoCode code;
  int count;
};

std::vector<BadByte>& BadBytes() {
  static std::vector<BadByte> bad;
  return bad;
}

OperationHook operationHook = nullptr;

// Only the haystack is converted here, so a needle with lower-case letters would not match them.
bool Contains(const std::string& haystack, const std::string& upperNeedle) {
  return AnsiUpper(haystack).find(upperNeedle) != std::string::npos;
}

bool Matches(const std::string& upperPart, const std::string& dosName, const std::string& hostName) {
  return upperPart.empty() || Contains(dosName, upperPart) || Contains(hostName, upperPart);
}

void Rearm() {
  detail::faultsArmed = !Faults().empty() || !BadBytes().empty() || operationHook != nullptr;
}

}  // namespace

namespace detail {

bool faultsArmed = false;
bool namedTemporaries = false;

// On entry partial holds the full size of the write; a failure lowers it to the bytes still to be
// written. The hook runs first, before the list is walked.
IoCode CheckArmedFault(FaultOp op, const std::string& dosName, const std::string& hostName,
                       size_t* partial) {
  if (operationHook) operationHook(op, dosName, hostName);
  auto& faults = Faults();
  IoCode result = kOk;
  for (auto& fault : faults) {
    if (fault.op != op || fault.count == 0) continue;
    if (!Matches(fault.pathPart, dosName, hostName)) continue;
    // Every armed fault sees the operation, so each one's skip counts independently.
    if (fault.skip > 0) {
      --fault.skip;
      continue;
    }
    // An earlier entry already fails this operation, so this one keeps its count for the next
    // match.
    if (result != kOk) continue;
    result = fault.code;
    // A half-way failure of a 5-byte write lets 2 bytes through; a plain one lets none.
    if (partial) *partial = fault.partial ? *partial / 2 : 0;
    if (fault.count > 0) --fault.count;
  }
  // Removal waits until the loop is over because erasing would invalidate its references. A count
  // of -1 is never lowered, so that entry stays.
  std::erase_if(faults, [](const Fault& f) { return f.count == 0; });
  Rearm();
  return result;
}

}  // namespace detail

void SweepPoint::Arm() const {
  if (halfway)
    InjectPartialWrite("", fault.code, skip);
  else
    InjectFault(fault.op, "", fault.code, skip);
}

std::string SweepPoint::Name() const {
  return std::string(halfway ? "half of " : "") + fault.name + " " + std::to_string(skip + 1) + " of " +
         std::to_string(of);
}

// Whole failures of a kind come before the half-way ones: two writes give write 1 and 2 of 2, then
// half of each.
std::vector<SweepPoint> SweepPoints(const std::array<int, kFaultOpCount>& counts) {
  std::vector<SweepPoint> points;
  for (const SweepFault& fault : kSweepFaults) {
    const int n = counts[static_cast<size_t>(fault.op)];
    for (const bool halfway : {false, true}) {
      if (halfway && fault.op != FaultOp::Write) continue;
      for (int i = 0; i < n; ++i) points.push_back({fault, i, n, halfway});
    }
  }
  return points;
}

namespace {
// The hook is a plain function pointer and cannot capture, so the record lives outside the
// function.
std::vector<FaultOp> seenOperations;
void RecordOperation(FaultOp op, const std::string&, const std::string&) { seenOperations.push_back(op); }
}  // namespace

// Replaces a hook set earlier and leaves none behind; armed faults still act during the run.
std::vector<FaultOp> OperationsOf(const std::function<void()>& run) {
  seenOperations.clear();
  SetOperationHook(RecordOperation);
  run();
  SetOperationHook(nullptr);
  return std::exchange(seenOperations, {});
}

std::array<int, kFaultOpCount> CountOperations(const std::function<void()>& run) {
  std::array<int, kFaultOpCount> counts{};
  for (const FaultOp op : OperationsOf(run)) ++counts[static_cast<size_t>(op)];
  return counts;
}

IoCode CheckReadRange(const std::string& dosName, const std::string& hostName, int64_t position,
                      size_t count, size_t& readable) {
  readable = count;
  if (!detail::faultsArmed) return kOk;
  // The first bad byte the read comes to stops it; only that one counts a failure.
  BadByte* first = nullptr;
  for (BadByte& bad : BadBytes()) {
    // The distance is compared, not position + count, which could overflow. Bad byte 104 stops a
    // 10-byte read at 100 with 4 readable.
    if (!Matches(bad.pathPart, dosName, hostName) || bad.position < position ||
        bad.position - position >= static_cast<int64_t>(count))
      continue;
    if (!first || bad.position < first->position) first = &bad;
  }
  if (!first) return kOk;
  readable = static_cast<size_t>(first->position - position);
  // Copied now, because the erase below may remove or move the entry.
  const IoCode code = first->code;
  if (first->count > 0) --first->count;
  std::erase_if(BadBytes(), [](const BadByte& b) { return b.count == 0; });
  Rearm();
  return code;
}

void InjectFault(FaultOp op, const std::string& pathPart, IoCode code, int skip, int count) {
  if (count == 0) return;
  Faults().push_back(Fault{op, AnsiUpper(pathPart), code, skip, count});
  Rearm();
}

void InjectPartialWrite(const std::string& pathPart, IoCode code, int skip) {
  Faults().push_back(Fault{FaultOp::Write, AnsiUpper(pathPart), code, skip, 1, true});
  Rearm();
}

void InjectBadByte(const std::string& pathPart, int64_t position, IoCode code, int count) {
  if (count == 0) return;
  BadBytes().push_back(BadByte{AnsiUpper(pathPart), position, code, count});
  Rearm();
}

// The operation hook and the named-temporaries switch stay as set.
void ClearFaults() {
  Faults().clear();
  BadBytes().clear();
  Rearm();
}

void UseNamedTemporaryFiles(bool named) { detail::namedTemporaries = named; }

void SetOperationHook(OperationHook hook) {
  operationHook = hook;
  Rearm();
}

}  // namespace dos::testing
