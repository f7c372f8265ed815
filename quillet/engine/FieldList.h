#pragma once

#include <cstddef>
#include <vector>

#include "quillet/engine/FieldDescriptor.h"

namespace quillet {

// The ordered field descriptors of a table, addressed by a 0-based index. Growing the list
// may throw std::bad_alloc; the table engine turns that into the out-of-memory message.
class FieldList {
 public:
  static constexpr size_t kGrowth = 10;

  /// Room for `count` + kGrowth items.
  explicit FieldList(size_t count = 0);

  int Count() const { return static_cast<int>(items.size()); }
  /// Item at a valid index (0 ... Count() - 1).
  const FieldDescriptor& At(int index) const { return items[static_cast<size_t>(index)]; }
  FieldDescriptor& At(int index) { return items[static_cast<size_t>(index)]; }
  /// Item at `index`, nullptr outside the list. Here, since every field shown comes through it.
  const FieldDescriptor* Find(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &items[static_cast<size_t>(index)];
  }
  /// First item whose Name equals `name` exactly, else nullptr.
  const FieldDescriptor* FindByName(const std::string& name) const;
  /// Index of the first item named `name`, else -1.
  int IndexOf(const std::string& name) const;

  void Add(const FieldDescriptor& field);

  std::vector<FieldDescriptor>::const_iterator begin() const { return items.begin(); }
  std::vector<FieldDescriptor>::const_iterator end() const { return items.end(); }

 private:
  std::vector<FieldDescriptor> items;
};

}  // namespace quillet
