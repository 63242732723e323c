// A key's values: found by name in any case, kept in the order they were first set, and still
// found after values before them are removed or put back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "registry/value_list.h"

namespace {

using reg::Value;
using reg::ValueList;

std::vector<uint8_t> Byte(uint8_t b) {
  return {b};
}

ValueList MakeList(const std::vector<std::u16string>& names) {
  ValueList list;
  for (size_t i = 0; i < names.size(); ++i)
    list.Set(names[i], REG_BINARY, Byte(static_cast<uint8_t>(i)));
  return list;
}

std::vector<std::u16string> NamesInOrder(const ValueList& list) {
  std::vector<std::u16string> names;
  for (const Value& value : list) names.push_back(value.name);
  return names;
}

// Every value is found under its own name in upper case, and the lookup lands on that value.
void ExpectEachFoundByName(const ValueList& list) {
  for (const Value& value : list) {
    std::u16string upper = value.name;
    for (char16_t& c : upper)
      if (c >= u'a' && c <= u'z') c -= 32;
    const Value* found = list.Find(upper);
    ASSERT_NE(nullptr, found) << std::string(value.name.begin(), value.name.end());
    EXPECT_EQ(&value, found);
  }
}

void RemoveAndPutBack(const std::vector<std::u16string>& names, const std::u16string& removed_name,
                      size_t position) {
  ValueList list = MakeList(names);
  auto removed = list.Remove(removed_name);
  ASSERT_TRUE(removed);
  EXPECT_EQ(position, removed->position);
  EXPECT_EQ(Byte(static_cast<uint8_t>(position)), removed->value.data);
  EXPECT_EQ(nullptr, list.Find(removed_name));

  std::vector<std::u16string> expected = names;
  expected.erase(expected.begin() + static_cast<ptrdiff_t>(position));
  EXPECT_EQ(expected, NamesInOrder(list));
  ExpectEachFoundByName(list);
  EXPECT_FALSE(list.Remove(removed_name)) << "a removed value is gone";

  list.Insert(removed->position, std::move(removed->value));
  EXPECT_EQ(names, NamesInOrder(list)) << "putting it back restores the order";
  ExpectEachFoundByName(list);
}

TEST(ValueList, SettingAnExistingNameInAnotherCaseReplacesItWhereItStands) {
  ValueList list = MakeList({u"Alpha", u"beta", u""});
  list.Set(u"ALPHA", REG_DWORD, Byte(9));
  list.Set(u"", REG_SZ, Byte(7));

  EXPECT_EQ((std::vector<std::u16string>{u"Alpha", u"beta", u""}), NamesInOrder(list));
  EXPECT_EQ(REG_DWORD, list.Find(u"alpha")->type);
  EXPECT_EQ(Byte(9), list.Find(u"alpha")->data);
  EXPECT_EQ(Byte(7), list.Find(u"")->data);
  EXPECT_EQ(nullptr, list.Find(u"gamma"));
  EXPECT_EQ(nullptr, list.Find(u"alph"));
}

// A few values are searched in place, many through the index; both must behave alike.
TEST(ValueList, RemovingAValueKeepsTheOthersInOrderAndFound) {
  struct Case {
    std::u16string removed;
    size_t position;
  };
  for (size_t extra : {size_t{0}, ValueList::kSearchedInPlace}) {
    std::vector<std::u16string> names = {u"a", u"B", u"c", u"D", u"e"};
    for (size_t n = 0; n < extra; ++n) names.push_back(u"x" + std::u16string(n + 1, u'x'));
    const size_t last = names.size() - 1;
    for (const Case& c :
         {Case{u"A", 0}, Case{u"c", 2}, Case{names[last - 1], last - 1}, Case{names[last], last}}) {
      SCOPED_TRACE(std::string(c.removed.begin(), c.removed.end()) + " of " +
                   std::to_string(names.size()));
      RemoveAndPutBack(names, c.removed, c.position);
    }
  }
}

TEST(ValueList, AValueSetAfterRemovalsIsAppendedAndFound) {
  ValueList list = MakeList({u"a", u"b", u"c"});
  list.Remove(u"a");
  list.Set(u"d", REG_NONE, {});
  list.Set(u"A", REG_NONE, {});

  EXPECT_EQ((std::vector<std::u16string>{u"b", u"c", u"d", u"A"}), NamesInOrder(list));
  ExpectEachFoundByName(list);
  list.Clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(nullptr, list.Find(u"b"));
}

// Removing every value of a large key one by one, in the orders programs use (the first value
// as enumerated, the last, every other one), leaves the rest in order and found by name, by
// position as enumeration reads them, and by the position each removal reports.
TEST(ValueList, RemovingEveryValueOfALargeKeyKeepsTheRestInOrderAndFound) {
  const size_t count = 100;
  std::vector<std::u16string> names;
  for (size_t n = 0; n < count; ++n) names.push_back(u"Value " + std::u16string(n + 1, u'v'));
  std::vector<size_t> every_other;
  for (size_t n = 0; n < count; n += 2) every_other.push_back(n);
  for (size_t n = 1; n < count; n += 2) every_other.push_back(n);
  std::vector<size_t> last_first;
  for (size_t n = count; n-- > 0;) last_first.push_back(n);
  struct Order {
    const char* what;
    std::vector<size_t> indices;  // empty: always the first value left
  };
  for (const Order& order : {Order{"first left", {}}, Order{"last first", last_first},
                             Order{"every other", every_other}}) {
    SCOPED_TRACE(order.what);
    ValueList list;
    for (const std::u16string& name : names) list.Set(name, REG_NONE, {});
    std::vector<std::u16string> left = names;
    for (size_t i = 0; i < count; ++i) {
      std::u16string name = order.indices.empty() ? list[0].name : names[order.indices[i]];
      auto at = std::find(left.begin(), left.end(), name);
      auto removed = list.Remove(name);
      ASSERT_TRUE(removed);
      EXPECT_EQ(static_cast<size_t>(at - left.begin()), removed->position);
      left.erase(at);
      ASSERT_EQ(left, NamesInOrder(list));
      ASSERT_EQ(left.size(), list.size());
      for (size_t p = 0; p < left.size(); ++p) ASSERT_EQ(left[p], list[p].name);
      ExpectEachFoundByName(list);
    }
    EXPECT_TRUE(list.empty());
  }
}

}  // namespace
