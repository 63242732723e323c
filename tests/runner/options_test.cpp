#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pocketpc/options.h"

namespace pocketpc {
namespace {

Options Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "pocketpc");
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(RunnerOptions, DefaultsShowTheDefaultImageInAWindow) {
  Options options = Parse({});
  EXPECT_TRUE(options.image.empty());
  EXPECT_FALSE(options.fresh);
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.screen_width, 240);
  EXPECT_EQ(options.screen_height, 320);
  EXPECT_EQ(options.scale, 2);
}

TEST(RunnerOptions, ReadsEveryOption) {
  Options options =
      Parse({"--image", "/tmp/img", "--fresh", "--screen", "480x640", "--scale=3", "--headless",
             "--script", "s.txt", "--screenshot=out.png", "--state", "state.json"});
  EXPECT_EQ(options.image, "/tmp/img");
  EXPECT_TRUE(options.fresh);
  EXPECT_EQ(options.screen_width, 480);
  EXPECT_EQ(options.screen_height, 640);
  EXPECT_EQ(options.scale, 3);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.script, "s.txt");
  EXPECT_EQ(options.screenshot, "out.png");
  EXPECT_EQ(options.state, "state.json");
  EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(RunnerOptions, TheStateDumpHoldsVelloransKeyAndEveryKeyAskedFor) {
  EXPECT_EQ(Parse({}).state_registry,
            std::vector<std::string>{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Brimwell Velloran"});
  Options options = Parse({"--headless", "--state-registry", "HKEY_CURRENT_USER\\Software\\A",
                           "--state-registry=hklm\\Drivers"});
  EXPECT_EQ(options.state_registry,
            (std::vector<std::string>{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Apps\\Brimwell Velloran",
                                      "HKEY_CURRENT_USER\\Software\\A", "hklm\\Drivers"}));
}

TEST(RunnerOptions, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<const char*> args;
    std::string message_has;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--image"}, "--image wants a value"},
      {{"--image="}, "--image wants a value"},
      {{"--fresh=yes"}, "--fresh takes no value"},
      {{"--screen", "240"}, "--screen wants WIDTHxHEIGHT"},
      {{"--screen", "240x"}, "--screen height"},
      {{"--screen", "10x320"}, "--screen width wants a whole number from 64"},
      {{"--screen", "240x320x2"}, "--screen height"},
      {{"--scale", "0"}, "--scale wants a whole number from 1 to 8"},
      {{"--scale", "2.5"}, "--scale"},
      {{"--script", "s.txt"}, "--script needs --headless"},
      {{"--state", "s.json"}, "--state needs --headless"},
      {{"--screenshot", "a.png"}, "--screenshot needs --headless"},
      {{"--headless", "--state-registry", "Software\\A"}, "--state-registry wants a full key path"},
      {{"--headless", "--state-registry", "HKEY_LOCAL_MACHINEX"}, "--state-registry wants"},
      {{"--state-registry", "HKCU\\A"}, "--state-registry needs --headless"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.message_has);
    try {
      Parse(test.args);
      ADD_FAILURE() << "accepted";
    } catch (const OptionsError& error) {
      EXPECT_NE(std::string(error.what()).find(test.message_has), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace pocketpc
