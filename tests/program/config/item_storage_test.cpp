// Item lists stored as numbered registry values: what a save writes and removes, what a load
// reads back.
#include <cstdio>
#include <string>

#include "config/item_storage.h"
#include "launcher/icon_item.h"
#include "program/program_fixture.h"

namespace program_test {
namespace {

// Each test works on one list_, made after the base fixture is set up and released before it is
// torn down.
class ItemStorageTest : public ProgramUnitTest {
 protected:
  void SetUp() override {
    ProgramUnitTest::SetUp();
    list_ = NewItemList();
  }
  void TearDown() override {
    DeleteItemList(list_);
    ProgramUnitTest::TearDown();
  }

  // The position has at least two digits: Name(u'T', 2, 5) is "LT205", while position 100 of index
  // 0 gives "LT0100".
  static std::u16string Name(char16_t kind, int index, int position) {
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%d%02d", index, position);
    return std::u16string(u"L") + kind + kernel::Utf16(digits);
  }
  // Items "Item 1", "Item 2", ... with paths "\Windows\item1.exe", ...
  static std::u16string ItemTitle(int n) { return u"Item " + kernel::Utf16(std::to_string(n)); }
  static std::u16string ItemPath(int n) {
    return u"\\Windows\\item" + kernel::Utf16(std::to_string(n)) + u".exe";
  }
  void Append(std::u16string_view title, const char16_t* path) {
    ASSERT_TRUE(AppendItem(list_, NewIconItem(nullptr, std::u16string(title).c_str(), path)));
  }
  void FillList(int count) {
    for (int n = 1; n <= count; n++) Append(ItemTitle(n), ItemPath(n).c_str());
  }
  // Planted titles read "Stored n" rather than ItemTitle(n), so a test can tell items loaded from
  // the registry from items appended to the list.
  void StoreItems(int index, int count) {
    for (int n = 1; n <= count; n++) {
      PlantText(Name(u'T', index, n), u"Stored " + kernel::Utf16(std::to_string(n)));
      PlantText(Name(u'P', index, n), ItemPath(n));
    }
  }
  std::vector<std::u16string> Titles() { return TitlesOf(list_); }
  bool Stored(std::u16string_view name) { return StoredValue(name).has_value(); }

  ItemList* list_ = nullptr;
};

TEST_F(ItemStorageTest, SaveWritesTheListAndRemovesStoredItemsBeyondItsEnd) {
  struct Case {
    int stored;
    int saved;
  };
  // Values planted or left by an earlier case stay in the registry. The {2, 0} case begins with
  // positions 1 to 3 stored, and its empty save must remove all three.
  for (const Case& c : {Case{5, 3}, Case{2, 0}, Case{0, 2}, Case{3, 3}}) {
    SCOPED_TRACE(std::to_string(c.stored) + " stored, " + std::to_string(c.saved) + " saved");
    StoreItems(2, c.stored);
    ClearItemList(list_);
    FillList(c.saved);
    SaveItemList(list_, TEXT("L"), 2);
    // Checking up to 6, one past the largest stored count, shows any value left beyond the saved
    // list's end.
    for (int n = 1; n <= 6; n++) {
      SCOPED_TRACE(n);
      EXPECT_EQ(Stored(Name(u'T', 2, n)), n <= c.saved);
      EXPECT_EQ(Stored(Name(u'P', 2, n)), n <= c.saved);
    }
    for (int n = 1; n <= c.saved; n++) {
      SCOPED_TRACE(n);
      EXPECT_EQ(StoredText(Name(u'T', 2, n)), ItemTitle(n));
      EXPECT_EQ(StoredText(Name(u'P', 2, n)), ItemPath(n));
    }
  }
}

TEST_F(ItemStorageTest, ListEndsAtTheFirstGapAndTheValuesBeyondItStayStored) {
  StoreItems(0, 2);
  PlantText(Name(u'T', 0, 4), u"Beyond");
  PlantText(Name(u'P', 0, 4), u"\\Windows\\beyond.exe");

  // Position 3 is missing, so loading stops after two items and never reaches position 4.
  LoadItemList(list_, TEXT("L"), 0);
  EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"Stored 1", u"Stored 2"}));

  SaveItemList(list_, TEXT("L"), 0);
  // Saving removes old positions only up to the first one already missing, so position 4 survives.
  EXPECT_FALSE(Stored(Name(u'T', 0, 3)));
  EXPECT_EQ(StoredText(Name(u'T', 0, 4)), u"Beyond");
  EXPECT_EQ(StoredText(Name(u'P', 0, 4)), u"\\Windows\\beyond.exe");
}

TEST_F(ItemStorageTest, HundredItemsUseThreeDigitPositionsAndReadBackInOrder) {
  FillList(100);
  SaveItemList(list_, TEXT("L"), 0);
  EXPECT_EQ(StoredText(u"LT099"), ItemTitle(99));
  EXPECT_EQ(StoredText(u"LT0100"), ItemTitle(100));
  EXPECT_EQ(StoredText(u"LP0100"), ItemPath(100));
  EXPECT_FALSE(Stored(u"LT100"));  // that name is pane 1's
  EXPECT_FALSE(Stored(u"LT0101"));

  ItemList* read = NewItemList();
  LoadItemList(read, TEXT("L"), 0);
  // Load reads positions 1, 2, ... until one is missing, so all 100 come back in stored order.
  ASSERT_EQ(ItemCount(read), 100u);
  for (int n = 1; n <= 100; n++) {
    SCOPED_TRACE(n);
    EXPECT_EQ(std::u16string(ItemAt(read, n - 1)->Title), ItemTitle(n));
    EXPECT_EQ(std::u16string(ItemAt(read, n - 1)->Path), ItemPath(n));
  }
  DeleteItemList(read);
}

TEST_F(ItemStorageTest, LoadReplacesTheListAndReleasesItsOldItems) {
  StoreItems(0, 2);
  LoadItemList(list_, TEXT("L"), 0);
  size_t icons = device().gdi().LiveIcons();
  // Items whose programs have icons of their own: each owns two icon handles.
  Append(u"Notes", u"\\Windows\\notes.exe");
  Append(u"Word", u"\\Windows\\pword.exe");
  // Two appended items with two handles each add four live icons.
  ASSERT_EQ(device().gdi().LiveIcons(), icons + 4);

  // Reloading drops both appended items and frees their handles, which brings the count back to
  // the baseline taken after the first load.
  LoadItemList(list_, TEXT("L"), 0);
  EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"Stored 1", u"Stored 2"}));
  EXPECT_EQ(device().gdi().LiveIcons(), icons);
}

TEST_F(ItemStorageTest, ItemWithoutPathIsStoredAsTitleOnlyAndReadsBackWithoutPath) {
  // A path left at the same position by an earlier save must not be given to the item.
  PlantText(u"HT001", u"Old");
  PlantText(u"HP001", u"\\Windows\\old.exe");
  Append(u"Hidden program", nullptr);
  SaveItemList(list_, TEXT("H"), 0);
  EXPECT_EQ(StoredText(u"HT001"), u"Hidden program");
  // Saving a path-less item removes the old HP001 rather than leaving it beside the new title.
  EXPECT_FALSE(Stored(u"HP001"));

  LoadItemList(list_, TEXT("H"), 0);
  ASSERT_EQ(ItemCount(list_), 1u);
  // With no stored path, reading back leaves the item's Path null, not an empty string.
  EXPECT_EQ(ItemAt(list_, 0)->Path, nullptr);
}

}  // namespace
}  // namespace program_test
