/*
 * Keeps a program's strings, menus, accelerators, dialogs, images and custom data in one in-memory
 * registry, keyed by integer id. The Register functions fill it and the loaders read it, so
 * registration has to come first. Strings are stored as UTF-8 and converted on each load, while
 * the Find functions return pointers into the registry itself, with texts still in UTF-8. Nothing
 * here locks the maps.
 */
#include "platform/system/Resources.h"

#include <utility>

#include "platform/system/CodePage.h"

namespace sys {
namespace {

// One registry per program, filled at start-up before any window exists.
struct Registry {
  std::map<int, std::string> strings;  // UTF-8
  std::map<int, MenuTemplate> menus;
  std::map<int, AcceleratorTable> accelerators;
  std::map<int, DialogTemplate> dialogs;
  std::map<int, ImageResource> icons;
  std::map<int, ImageResource> bitmaps;
  std::map<std::pair<std::string, int>, std::vector<uint8_t>> custom;
};

// Built on the first call, so registering from another file's static initializer works whatever
// the initialization order.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// The pointer stays valid while other ids are added, since map nodes don't move. Registering the
// same id again changes the object behind it.
template <typename T>
const T* FindIn(const std::map<int, T>& map, int id) {
  auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

}  // namespace

DialogControl Control(int id, const std::string& className, const std::string& text, int x,
                      int y, int cx, int cy, uint32_t style) {
  return DialogControl{id, className, text, x, y, cx, cy, WS_CHILD | WS_VISIBLE | style};
}

MenuItemTemplate MenuItem(const std::string& text, uint16_t id, uint16_t flags) {
  MenuItemTemplate item;
  item.text = text;
  item.id = id;
  item.flags = flags;
  return item;
}

MenuItemTemplate MenuSeparator() {
  MenuItemTemplate item;
  item.flags = MF_SEPARATOR;
  return item;
}

// The id stays 0, and MF_POPUP is added here, so callers pass only extra flags such as MF_GRAYED.
MenuItemTemplate MenuPopup(const std::string& text, std::vector<MenuItemTemplate> items,
                           uint16_t flags) {
  MenuItemTemplate item;
  item.text = text;
  item.flags = flags | MF_POPUP;
  item.items = std::move(items);
  return item;
}

void RegisterString(int id, const std::string& utf8) { TheRegistry().strings[id] = utf8; }

// Merges into the strings already there; an id registered before gets the new text.
void RegisterStrings(const std::map<int, std::string>& utf8ById) {
  for (const auto& [id, text] : utf8ById) RegisterString(id, text);
}

void RegisterMenu(int id, MenuTemplate menu) { TheRegistry().menus[id] = std::move(menu); }

void RegisterAccelerators(int id, AcceleratorTable table) {
  TheRegistry().accelerators[id] = std::move(table);
}

void RegisterDialog(int id, DialogTemplate dialog) {
  TheRegistry().dialogs[id] = std::move(dialog);
}

void RegisterIcon(int id, ImageResource image) { TheRegistry().icons[id] = std::move(image); }

void RegisterBitmap(int id, ImageResource image) {
  TheRegistry().bitmaps[id] = std::move(image);
}

void RegisterCustom(const std::string& type, int id, std::vector<uint8_t> bytes) {
  TheRegistry().custom[{type, id}] = std::move(bytes);
}

// Destroys the stored entries, so pointers obtained earlier from the Find functions dangle
// afterwards.
void ClearResources() { TheRegistry() = Registry{}; }

std::string LoadString(int id) {
  const std::string* text = FindIn(TheRegistry().strings, id);
  return text ? Utf8ToAnsi(*text) : std::string();
}

std::string LoadString(int id, size_t maxLen) {
  std::string text = LoadString(id);
  // Like a buffer of maxLen characters: room for the text and its terminating zero.
  const size_t room = maxLen > 0 ? maxLen - 1 : 0;
  // The cut counts bytes of the converted ANSI text, not of the UTF-8: with maxLen 5 "Cancel"
  // becomes "Canc". Both 0 and 1 give an empty text.
  if (text.size() > room) text.resize(room);
  return text;
}

const MenuTemplate* FindMenu(int id) { return FindIn(TheRegistry().menus, id); }

const AcceleratorTable* FindAccelerators(int id) {
  return FindIn(TheRegistry().accelerators, id);
}

const DialogTemplate* FindDialog(int id) { return FindIn(TheRegistry().dialogs, id); }
const ImageResource* FindIcon(int id) { return FindIn(TheRegistry().icons, id); }
const ImageResource* FindBitmap(int id) { return FindIn(TheRegistry().bitmaps, id); }

const std::vector<uint8_t>* FindCustom(const std::string& type, int id) {
  const auto& custom = TheRegistry().custom;
  // Type and id form the key together, so two types may use the same id; the type must match
  // exactly, including case.
  auto it = custom.find({type, id});
  return it == custom.end() ? nullptr : &it->second;
}

}  // namespace sys
