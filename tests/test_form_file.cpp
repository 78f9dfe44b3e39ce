// Form files: saving a form of controls and loading it back, and what a damaged file does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/list/Tunelane.h"
#include "controls/scrollbar/Glidestrip.h"
#include "host/container/form_file.h"
#include "host/persist/base64.h"
#include "tests/support/form_fixture.h"
#include "tests/support/system.h"

namespace {

namespace fs = std::filesystem;

TEST(Base64, RoundTripsAndRejectsWhatIsNotBase64) {
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  for (const auto& bytes :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{'f'}, std::vector<uint8_t>{'f', 'o'},
        std::vector<uint8_t>{'f', 'o', 'o'}, all}) {
    auto decoded = host::DecodeBase64(host::EncodeBase64(bytes));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, bytes);
  }
  EXPECT_EQ(host::EncodeBase64({'f', 'o', 'o', 'b'}), "Zm9vYg==");
  for (const char* bad : {"abc", "a===", "ab!d", "=abc", "Zg==Zm9v", "Zm9=Zm9v"}) {
    EXPECT_FALSE(host::DecodeBase64(bad).has_value()) << bad;
  }
}

class FormFiles : public testing_support::FormFixture {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("form-test-" + std::to_string(testing_support::ProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Write(const std::string& name, const std::string& content) {
    fs::path file = folder_ / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  fs::path folder_;
};

TEST_F(FormFiles, ControlsComeBackWithTheirPlacesAndSavedState) {
  auto& list =
      dynamic_cast<songdeck::Tunelane&>(form.Place("List1", "Songdeck.Tunelane", true).Control());
  auto font = std::make_shared<host::Font>();
  font->SetName(u"DejaVu Sans");
  font->SetSize(12);
  font->SetBold(true);
  list.Font(font);
  list.SelectForeColor(0x00112233);
  list.SelectPicture(std::make_shared<host::Picture>(2, 2, std::vector<uint32_t>{1, 2, 3, 4}));
  auto& bar_site = form.Place("Bar1", "Slidewell.Glidestrip", true);
  bar_site.SetExtentTwips(4000, 300, 195, 2000);
  auto& bar = dynamic_cast<slidewell::Glidestrip&>(bar_site.Control());
  bar.Max(50);
  bar.Value(20);
  bar.SmallChange(-3);

  fs::path file = folder_ / "tour.form";
  host::WriteFormFile(file, form.Save());

  host::Form loaded_form(runtime);
  loaded_form.Load(host::ReadFormFile(file), true);
  auto& list2 = dynamic_cast<songdeck::Tunelane&>(loaded_form.Find("List1")->Control());
  EXPECT_EQ(list2.Font()->Name(), u"DejaVu Sans");
  EXPECT_DOUBLE_EQ(list2.Font()->Size(), 12);
  EXPECT_TRUE(list2.Font()->Bold());
  EXPECT_EQ(list2.SelectForeColor(), 0x00112233u);
  ASSERT_TRUE(list2.SelectPicture());
  EXPECT_EQ(list2.SelectPicture()->Pixels(), (std::vector<uint32_t>{1, 2, 3, 4}));
  EXPECT_EQ(list2.VisibleItemCount(), list.VisibleItemCount());

  host::ControlSite& bar2_site = *loaded_form.Find("Bar1");
  EXPECT_EQ(bar2_site.LeftTwips(), 4000);
  EXPECT_EQ(bar2_site.ExtentHeight(), 2000);
  auto& bar2 = dynamic_cast<slidewell::Glidestrip&>(bar2_site.Control());
  EXPECT_EQ(bar2.Max(), 50);
  EXPECT_EQ(bar2.Value(), 20);
  EXPECT_EQ(bar2.SmallChange(), -3);
}

TEST_F(FormFiles, DamagedFilesAreRefusedAndLoadNothing) {
  const char* cases[] = {
      "not json",
      "[1, 2]",
      R"({"format": 99, "controls": []})",
      R"({"format": 1, "controls": {}})",
      R"({"format": 1, "controls": [{"name": "List1"}]})",
      R"({"format": 1, "controls": [{"name": "B", "progId": "Slidewell.Glidestrip", "left": "x"}]})",
      R"({"format": 1, "controls": [{"name": "L", "progId": "Songdeck.Tunelane",
          "properties": {"SelectPicture": {"picture": {"png": "not base64!"}}}}]})",
      R"({"format": 1, "controls": [{"name": "L", "progId": "Songdeck.Tunelane",
          "properties": {"SelectPicture": {"picture": {"png": "aGVsbG8="}}}}]})",
      R"({"format": 1, "controls": [{"name": "L", "progId": "Songdeck.Tunelane",
          "properties": {"Font": {"font": {"size": -4}}}}]})",
      R"({"format": 1, "controls": [{"name": "L", "progId": "Songdeck.Tunelane",
          "properties": {"ForeColor": [1, 2]}}]})",
  };
  for (const char* content : cases) {
    fs::path file = Write("bad.form", content);
    try {
      form.Load(host::ReadFormFile(file), true);
      ADD_FAILURE() << "accepted: " << content;
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), host::kErrBadFileFormat) << content;
      EXPECT_NE(error.Description().find("bad.form"), std::string::npos) << error.Description();
    }
    EXPECT_TRUE(form.Controls().empty()) << content;
  }
}

TEST_F(FormFiles, AFormThatCannotBeCompletedLeavesNoneOfItsControls) {
  fs::path file = Write("partial.form", R"({"format": 1, "controls": [
      {"name": "Bar1", "progId": "Slidewell.Glidestrip", "width": 195, "height": 2000},
      {"name": "Other", "progId": "Nobody.Here"},
      {"name": "Bar2", "progId": "Slidewell.Glidestrip", "properties": {"Max": "lots"}}]})");
  try {
    form.Load(host::ReadFormFile(file), true);
    ADD_FAILURE() << "loaded";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrCannotCreateObject);
  }
  EXPECT_TRUE(form.Controls().empty());
}

}  // namespace

namespace {

TEST_F(FormFiles, OddFormatValuesAndDeepNestingAreRefusedCleanly) {
  std::string deep = R"({"format": 1, "controls": [{"name": "L", "progId": "Songdeck.Tunelane",
      "properties": {"x": )" +
                     std::string(100000, '[') + std::string(100000, ']') + "}}]}";
  for (const std::string& content :
       {std::string(R"({"format": []})"), std::string(R"({"format": {}})"),
        std::string(R"({"format": "1"})"), std::string(R"({"format": 1e30})"),
        std::string(R"({"format": 1.9})"), deep}) {
    fs::path file = Write("odd.form", content);
    try {
      host::ReadFormFile(file);
      ADD_FAILURE() << "accepted: " << content.substr(0, 40);
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), host::kErrBadFileFormat) << content.substr(0, 40);
    }
  }
}

}  // namespace
