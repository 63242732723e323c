// Icon items: which icon a record draws, and which icons releasing it destroys.
#include "launcher/icon_item.h"
#include "program/program_fixture.h"

namespace program_test {
namespace {

// Registry path under HKEY_LOCAL_MACHINE of the display driver's settings; SetLogicalPixels opens
// it, or creates it when absent, before writing or removing LogicalPixelsX.
const std::vector<std::u16string> kDisplayKey = {u"Drivers", u"Display", u"GPE"};

class IconItemTest : public ProgramUnitTest {
 protected:
  // The display driver's density as the next first record reads it.
  void SetLogicalPixels(std::optional<uint32_t> pixels) {
    reg::Registry& registry = device().registry();
    reg::Key* key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(registry.CreateKey(*registry.tree().Root(HKEY_LOCAL_MACHINE), kDisplayKey, &key,
                                 &disposition),
              ERROR_SUCCESS);
    // A value sets LogicalPixelsX as a DWORD; std::nullopt leaves the key without the value, and
    // the delete runs only when FindValue finds one, so a key that never had it passes too.
    if (pixels) {
      ASSERT_EQ(registry.SetValue(*key, u"LogicalPixelsX", REG_DWORD, DwordBytes(*pixels)),
                ERROR_SUCCESS);
    } else if (key->FindValue(u"LogicalPixelsX")) {
      ASSERT_EQ(registry.DeleteValue(*key, u"LogicalPixelsX"), ERROR_SUCCESS);
    }
    ReleaseSharedIcons();  // read again with the next record
  }
};

// The boundary is exactly 192: 191 and a missing value both draw the small icon, 192 the large
// one, and in every case the record loads both icons itself.
TEST_F(IconItemTest, DisplayOf192LogicalPixelsDrawsTheLargeIcon) {
  struct Case {
    std::optional<uint32_t> pixels;
    bool large;
  };
  for (const Case& c :
       {Case{std::nullopt, false}, Case{96, false}, Case{191, false}, Case{192, true}}) {
    SCOPED_TRACE(c.pixels ? std::to_string(*c.pixels) : "missing");
    SetLogicalPixels(c.pixels);
    IconItem* item = NewIconItem(nullptr, u"Notes", u"\\Windows\\notes.exe");
    ASSERT_NE(item, nullptr);
    // Distinct handles prove both sizes were loaded, so the check on Icon below can tell which one
    // was picked.
    ASSERT_NE(item->SmallIcon, item->LargeIcon);
    EXPECT_EQ(item->Icon, c.large ? item->LargeIcon : item->SmallIcon);
    EXPECT_EQ(item->OwnsIcons, 1);
    DeleteIconItem(item);
  }
}

TEST_F(IconItemTest, RecordWithoutItsOwnIconTakesTheIconOfAWordInItsTitle) {
  // Made only so the shared icons are loaded into AppState.Icons; their handles are copied before
  // the probe is deleted, and the cases compare against that copy.
  IconItem* probe = NewIconItem(nullptr, nullptr, nullptr);
  const SharedIcons shared = AppState.Icons;
  DeleteIconItem(probe);
  struct Case {
    const char16_t* title;
    HICON icon;
  };
  // The word match is case-sensitive ("contacts" gets the default icon), and with two words in a
  // title Tasks wins over Calendar and Contacts over Help.
  const Case cases[] = {
      {u"My Contacts", shared.ContactsIcon}, {u"Tasks and Calendar", shared.TasksIcon},
      {u"Calendar", shared.CalendarIcon},    {u"Contacts Help", shared.ContactsIcon},
      {u"Pocket Help", shared.HelpIcon},     {u"contacts", shared.DefaultIcon},
      {u"Notes", shared.DefaultIcon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kernel::Utf8(c.title));
    // The path names no existing file, so the record cannot load its own icons and falls back to a
    // shared one, owning none.
    IconItem* item = NewIconItem(nullptr, c.title, u"\\Windows\\missing.exe");
    EXPECT_EQ(item->Icon, c.icon);
    EXPECT_EQ(HasDefaultIcon(item), c.icon == shared.DefaultIcon);
    EXPECT_EQ(item->OwnsIcons, 0);
    DeleteIconItem(item);
  }
  // Without a path no title rule applies.
  IconItem* pathless = NewIconItem(nullptr, u"Contacts", nullptr);
  EXPECT_EQ(pathless->Icon, shared.DefaultIcon);
  DeleteIconItem(pathless);
}

TEST_F(IconItemTest, ReleasingDestroysExactlyTheIconsTheRecordOwns) {
  struct Case {
    const char16_t* title;
    const char16_t* path;
    size_t destroyed;
  };
  // Only the record whose program exists loaded its own pair (small and large), so releasing it
  // destroys two icons; shared icons are left alive.
  for (const Case& c :
       {Case{u"Notes", u"\\Windows\\notes.exe", 2},
        Case{u"My Contacts", u"\\Windows\\missing.exe", 0}, Case{u"Hidden", nullptr, 0}}) {
    SCOPED_TRACE(kernel::Utf8(c.title));
    IconItem* item = NewIconItem(nullptr, c.title, c.path);
    size_t live = device().gdi().LiveIcons();
    // Releasing clears Title and Path and points Icon at the shared default but does not free the
    // record itself, hence the LocalFree below.
    ReleaseIconItem(item);
    EXPECT_EQ(live - device().gdi().LiveIcons(), c.destroyed);
    EXPECT_EQ(item->Title, nullptr);
    EXPECT_EQ(item->Path, nullptr);
    EXPECT_EQ(item->Icon, AppState.Icons.DefaultIcon);
    LocalFree(item);
  }
}

}  // namespace
}  // namespace program_test
