/*
 * Keeps two parallel vectors: item i has its text in FStrings[i] and its number in FObjects[i].
 * Adding pushes to both and Clear empties both, so their sizes stay equal and one index check
 * serves for either.
 */
#include "classes/StringList.h"

#include <algorithm>

namespace Mardel {
namespace {

// Folds A to Z only; bytes of non-ASCII UTF-8 characters must match exactly.
char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return FoldCase(x) == FoldCase(y);
         });
}

// Strings returns a reference, so its answer for a bad index must outlive the call.
const std::string kNoText;

}  // namespace

int TStringList::Add(const std::string& text) { return AddObject(text, 0); }

int TStringList::AddObject(const std::string& text, int object) {
  FStrings.push_back(text);
  FObjects.push_back(object);
  return Count() - 1;
}

const std::string& TStringList::Strings(int index) const {
  return index >= 0 && index < Count() ? FStrings[index] : kNoText;
}

int TStringList::Objects(int index) const {
  return index >= 0 && index < Count() ? FObjects[index] : 0;
}

int TStringList::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i)
    if (SameText(FStrings[i], text)) return i;
  return -1;
}

void TStringList::Clear() {
  FStrings.clear();
  FObjects.clear();
}

}  // namespace Mardel
