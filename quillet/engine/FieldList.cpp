/*
 * Looks fields up by a linear scan of names and appends new ones.
 */
#include "quillet/engine/FieldList.h"

namespace quillet {

FieldList::FieldList(size_t count) { items.reserve(count + kGrowth); }

const FieldDescriptor* FieldList::FindByName(const std::string& name) const {
  // A miss gives -1, which Find turns into nullptr.
  return Find(IndexOf(name));
}

int FieldList::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].Name == name) return static_cast<int>(i);
  return -1;
}

void FieldList::Add(const FieldDescriptor& field) {
  // Growing moves the items, so pointers from Find go stale.
  if (items.size() == items.capacity()) items.reserve(items.size() + kGrowth);
  items.push_back(field);
}

}  // namespace quillet
