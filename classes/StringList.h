// An ordered list of 8-bit texts, each with an integer object value, looked up without
// regard to letter case. Needs no libvlc. Threads: not locked; const members may run on
// several threads at once while none changes the list.
#pragma once

#include <mardel/MardelExport.h>

#include <string>
#include <vector>

namespace Mardel {

class MARDEL_CLASSES_API TStringList {
 public:
  // Both append the text (duplicates and empty texts too) and return the new item's index,
  // 0 to Count() - 1; the plain form gives the item the object value 0.
  int Add(const std::string& text);
  int AddObject(const std::string& text, int object);

  // The number of items, 0 or more.
  int Count() const { return static_cast<int>(FStrings.size()); }
  // The text and object value of an item, index 0 to Count() - 1; an index outside the list
  // gives "" and 0. The reference stays valid until the list changes.
  const std::string& Strings(int index) const;
  const std::string& operator[](int index) const { return Strings(index); }
  int Objects(int index) const;

  // The index of the first item equal to the text when ASCII letter case is ignored, or -1.
  int IndexOf(const std::string& text) const;
  // Removes every item.
  void Clear();

  // The texts in order, as TArgcArgs::AddStrings takes them.
  operator const std::vector<std::string>&() const { return FStrings; }

 private:
  std::vector<std::string> FStrings;
  std::vector<int> FObjects;
};

}  // namespace Mardel
