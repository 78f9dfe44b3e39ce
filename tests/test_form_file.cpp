// Form files: saving a form of controls and loading it back, and what a damaged file does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/list/Tunelane.h"
#include "controls/scrollbar/Glidestrip.h"
#include "host/container/extender.h"
#include "host/form/form_file.h"
#include "host/persist/base64.h"
#include "tests/support/form_fixture.h"
#include "tests/support/system.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(Base64, RoundTripsAndRejectsWhatIsNotBase64) {
  // Holds every byte value once. Its 256 bytes are 85 groups of three and one left over, so it
  // also ends in two padding signs. The short inputs beside it cover the empty case and each
  // padding length.
  std::vector<uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
  for (const auto& bytes :
       {std::vector<uint8_t>{}, std::vector<uint8_t>{'f'}, std::vector<uint8_t>{'f', 'o'},
        std::vector<uint8_t>{'f', 'o', 'o'}, all}) {
    auto decoded = host::DecodeBase64(host::EncodeBase64(bytes));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, bytes);
  }
  // The first three bytes fill one group, "Zm9v". The single byte left over becomes two characters
  // and two padding signs, "Yg==".
  EXPECT_EQ(host::EncodeBase64({'f', 'o', 'o', 'b'}), "Zm9vYg==");
  // In order: a length that is no multiple of four, too few bits for one byte, a character outside
  // the alphabet, padding at the front, and twice padding before the last group.
  for (const char* bad : {"abc", "a===", "ab!d", "=abc", "Zg==Zm9v", "Zm9=Zm9v"}) {
    EXPECT_FALSE(host::DecodeBase64(bad).has_value()) << bad;
  }
}

class FormFiles : public testing_support::FormFixture {
 protected:
  testing_support::TestFolder folder_{"form-test"};
};

TEST_F(FormFiles, ControlsComeBackWithTheirPlacesAndSavedState) {
  // A cast to a reference throws when the type is wrong, so a mismatched control stops the test
  // here.
  auto& list =
      dynamic_cast<songdeck::Tunelane&>(form.Place("List1", "Songdeck.Tunelane", true).Control());
  auto font = std::make_shared<host::Font>();
  font->SetName(u"DejaVu Sans");
  font->SetSize(12);
  font->SetBold(true);
  list.Font(font);
  list.SelectForeColor(0x00112233);
  // Four different pixels in a 2 by 2 picture, so swapped rows or columns would show after
  // loading.
  list.SelectPicture(std::make_shared<host::Picture>(2, 2, std::vector<uint32_t>{1, 2, 3, 4}));
  auto& bar_site = form.Place("Bar1", "Slidewell.Glidestrip", true);
  bar_site.SetExtentTwips(4000, 300, 195, 2000);
  auto& bar = dynamic_cast<slidewell::Glidestrip&>(bar_site.Control());
  bar.Max(50);
  bar.Value(20);
  // A negative step checks that the sign survives saving.
  bar.SmallChange(-3);

  fs::path file = folder_ / "tour.form";
  host::WriteFormFile(file, form.Save());

  // A second form is used, so the values compared below must come from the file and not from the
  // controls set up above.
  host::Form loaded_form(runtime);
  loaded_form.Load(host::ReadFormFile(file), true);
  auto& list2 = dynamic_cast<songdeck::Tunelane&>(loaded_form.Find("List1")->Control());
  EXPECT_EQ(list2.Font()->Name(), u"DejaVu Sans");
  EXPECT_DOUBLE_EQ(list2.Font()->Size(), 12);
  EXPECT_TRUE(list2.Font()->Bold());
  EXPECT_EQ(list2.SelectForeColor(), 0x00112233u);
  // Stops the test when the picture is missing, because the next line dereferences it.
  ASSERT_TRUE(list2.SelectPicture());
  EXPECT_EQ(list2.SelectPicture()->Pixels(), (std::vector<uint32_t>{1, 2, 3, 4}));
  // The test sets no count itself, so the reloaded list is held against the first one instead of a
  // fixed number.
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
  // The damage moves inward: text that is no JSON, a wrong top level, an unknown format number,
  // controls that are no array, an entry without progId, a text for a coordinate, and then bad
  // property values. Of the two pictures, one breaks base64 with its "!", while the other is
  // well-formed base64 that does not hold a picture.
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
    fs::path file = folder_.Write("bad.form", content);
    try {
      // Reading and loading share one try block because some damage, such as an unreadable
      // picture, comes to light in Load.
      form.Load(host::ReadFormFile(file), true);
      ADD_FAILURE() << "accepted: " << content;
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), host::kErrBadFileFormat) << content;
      // The file's name must be in the message even when the error is raised after reading has
      // finished.
      EXPECT_NE(error.Description().find("bad.form"), std::string::npos) << error.Description();
    }
    // An empty form after each refusal is also what lets the next row use the same form again.
    EXPECT_TRUE(form.Controls().empty()) << content;
  }
}

TEST_F(FormFiles, AFormThatCannotBeCompletedLeavesNoneOfItsControls) {
  // Bar1 is sound, so it has to be taken back once a later entry fails. The expected number
  // belongs to the unknown progId of the second entry, not to the text given for Max in the third.
  fs::path file = folder_.Write("partial.form", R"({"format": 1, "controls": [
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
  // The brackets and braces balance, so the text is well-formed JSON and its depth is what gets it
  // refused.
  std::string deep = R"({"format": 1, "controls": [{"name": "L", "progId": "Songdeck.Tunelane",
      "properties": {"x": )" +
                     std::string(100000, '[') + std::string(100000, ']') + "}}]}";
  // Format has to be the number itself: a text "1" is not converted, 1.9 is not cut down to 1, and
  // 1e30 lies beyond any integer type the reader could hold it in.
  for (const std::string& content :
       {std::string(R"({"format": []})"), std::string(R"({"format": {}})"),
        std::string(R"({"format": "1"})"), std::string(R"({"format": 1e30})"),
        std::string(R"({"format": 1.9})"), deep}) {
    fs::path file = folder_.Write("odd.form", content);
    try {
      host::ReadFormFile(file);
      // Forty characters identify the row without printing 200000 brackets.
      ADD_FAILURE() << "accepted: " << content.substr(0, 40);
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), host::kErrBadFileFormat) << content.substr(0, 40);
    }
  }
}

}  // namespace

namespace {

// A form holding one list whose properties are `properties` (JSON text).
std::string ListForm(const std::string& properties) {
  // The properties are pasted in unescaped, so the caller must pass a complete JSON value, as
  // damaged or deep as the test needs.
  return R"({"format": 1, "controls": [{"name": "L", "progId": "Songdeck.Tunelane",
      "properties": )" +
         properties + "}]}";
}

std::string PictureJson(const std::vector<uint8_t>& bytes) {
  // Wraps the bytes as a saved form holds a picture. They are not checked, so a test can pass
  // bytes that are no picture.
  return R"({"picture": {"png": ")" + host::EncodeBase64(bytes) + R"("}})";
}

TEST_F(FormFiles, DeepOrLargeFilesAreRefusedBeforeAnythingDeepIsCopied) {
  // Gives exactly depth levels of arrays, with nothing inside the innermost.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  struct Case {
    std::string content;
    const char* message;  // empty: the file loads
  };
  // The limit is tested from both sides: 255 arrays inside the form's object make 256 levels and
  // load, while 256 arrays make 257 and are refused. The last row is a single byte over the size
  // limit.
  const Case cases[] = {
      // A deep value followed by another key once crashed the reader.
      {ListForm(R"({"x": )" + nested(50000) + R"(, "y": 1})"), "more than 256 deep"},
      // The form itself is the first level; members no reader knows are passed over.
      {R"({"format": 1, "note": )" + nested(255) + "}", ""},
      {R"({"format": 1, "note": )" + nested(256) + "}", "more than 256 deep"},
      // Brackets inside texts are not nesting.
      {ListForm(R"({"x": ")" + std::string(1000, '[') + R"("})"), ""},
      {std::string(host::kMaxFormFileBytes + 1, ' '), "larger than"},
  };
  for (const Case& c : cases) {
    fs::path file = folder_.Write("deep.form", c.content);
    try {
      host::ReadFormFile(file);
      // Reached when the read succeeded, so a row that names a message fails here. The handler
      // makes the opposite check for rows that should load.
      EXPECT_STREQ(c.message, "") << c.content.substr(0, 60);
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), host::kErrBadFileFormat);
      EXPECT_NE(std::string(c.message), "") << error.Description();
      EXPECT_NE(error.Description().find(c.message), std::string::npos) << error.Description();
      EXPECT_NE(error.Description().find("deep.form"), std::string::npos);
    }
  }
}

TEST_F(FormFiles, PicturesAreDecodedOnlyWhenAControlReadsThem) {
  // Valid base64, but no picture: harmless under a key the list never reads.
  const std::string not_a_picture = PictureJson({'n', 'o', 't', ' ', 'p', 'n', 'g'});
  // The same bytes are used for both files in this test, so the key they stand under makes the
  // difference.
  fs::path unread = folder_.Write("unread.form", ListForm(R"({"Unread": )" + not_a_picture + "}"));
  form.Load(host::ReadFormFile(unread), true);
  EXPECT_NE(form.Find("L"), nullptr);
  // Frees the name L for the second file and empties the form, which the check at the end relies
  // on.
  form.Remove("L");

  fs::path read =
      folder_.Write("read.form", ListForm(R"({"SelectPicture": )" + not_a_picture + "}"));
  // Stands outside the try block because reading must succeed: the picture is still undecoded text
  // at this point, and the error has to come from Load.
  host::SavedForm saved = host::ReadFormFile(read);
  try {
    form.Load(saved, true);
    ADD_FAILURE() << "a picture that cannot be read was loaded";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrBadFileFormat);
    // The file was read in an earlier call, so the saved form has to carry its name along for this
    // message.
    EXPECT_NE(error.Description().find("read.form"), std::string::npos) << error.Description();
    EXPECT_NE(error.Description().find("SelectPicture"), std::string::npos);
  }
  EXPECT_TRUE(form.Controls().empty());
}

TEST_F(FormFiles, PicturesPastTheFormsBudgetAreRefusedBeforeTheyAreDecoded) {
  // A PNG header claiming 16384 x 8192 pixels (twice the budget), with nothing after it.
  std::vector<uint8_t> header = {0x89, 'P', 'N',  'G', '\r', '\n', 0x1A, '\n', 0,    0,
                                 0,    13,  'I',  'H', 'D',  'R',  0,    0,    0x40, 0,
                                 0,    0,   0x20, 0,   8,    2,    0,    0,    0};
  fs::path file =
      folder_.Write("huge.form", ListForm(R"({"SelectPicture": )" + PictureJson(header) + "}"));
  try {
    form.Load(host::ReadFormFile(file), true);
    ADD_FAILURE() << "loaded";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrBadFileFormat);
    // The message must give the pixel budget, which tells this refusal apart from that of a
    // picture which is merely cut short.
    EXPECT_NE(error.Description().find("past 67108864 pixels"), std::string::npos)
        << error.Description();
  }
  // The writer refuses what the reader would: pictures past the budget together.
  host::SavedForm big;
  host::SavedControl control;
  control.name = "L";
  control.prog_id = "Songdeck.Tunelane";
  // One picture has 8192 x 4097 = 33562624 pixels and fits the budget of 67108864. Two make
  // 67125248, which is 16384 too many.
  auto picture = std::make_shared<host::Picture>(
      8192, 4097, std::vector<uint32_t>(size_t{8192} * 4097, 0x00FFFFFF));
  control.properties.Put("SelectPicture", host::Variant(host::DispatchPtr(picture)));
  // The same picture object goes under both keys, so the budget counts each use, even of a shared
  // picture.
  control.properties.Put("BackPicture", host::Variant(host::DispatchPtr(picture)));
  big.controls.push_back(std::move(control));
  try {
    host::WriteFormFile(folder_ / "big.form", big);
    ADD_FAILURE() << "written";
  } catch (const host::RuntimeError& error) {
    // Writing reports a file access error, where reading the same excess reports a bad format.
    EXPECT_EQ(error.Number(), host::kErrFileAccess);
  }
  // The refusal must leave no file behind, not even a partial one.
  EXPECT_FALSE(fs::exists(folder_ / "big.form"));
}

TEST_F(FormFiles, WhatTheExtenderCanSetIsSavedAndLoadedAgain) {
  host::ControlSite& site = form.Place("Bar1", "Slidewell.Glidestrip", true);
  host::Dispatch& extender = site.Extender();
  struct Case {
    host::DispId member;
    double value;
    int32_t error;  // 0: accepted
  };
  // A magnitude of 1e8 is accepted and 2e8 overflows. A position may be negative, but a negative
  // width is refused as an invalid value, not as an overflow.
  const Case cases[] = {
      {host::Extender::kLeft, 2e8, host::kErrOverflow},
      {host::Extender::kLeft, -1e8, 0},
      {host::Extender::kTop, 1e30, host::kErrOverflow},
      {host::Extender::kHeight, 2e8, host::kErrOverflow},
      {host::Extender::kWidth, -15, host::kErrInvalidPropertyValue},
      {host::Extender::kWidth, 1e8, 0},
  };
  // All rows act on the same control in turn, so the values checked afterwards are those of the
  // accepted rows.
  for (const Case& c : cases) {
    std::vector<host::Variant> args{host::Variant(c.value)};
    try {
      extender.Invoke(c.member, host::InvokeKind::Let, args);
      EXPECT_EQ(c.error, 0) << c.value;
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), c.error) << c.value;
    }
  }
  // 1e8 has an exact float value, so plain equality holds here and again after the trip through
  // the file.
  EXPECT_EQ(site.LeftTwips(), -1e8f);
  EXPECT_EQ(site.ExtentWidth(), 1e8f);
  fs::path file = folder_ / "edges.form";
  host::WriteFormFile(file, form.Save());
  host::Form loaded(runtime);
  loaded.Load(host::ReadFormFile(file), true);
  EXPECT_EQ(loaded.Find("Bar1")->LeftTwips(), -1e8f);
  EXPECT_EQ(loaded.Find("Bar1")->ExtentWidth(), 1e8f);

  // The reader refuses what no setter accepts.
  for (const char* entry : {R"("left": 2e8)", R"("width": -1)", R"("height": 1e300)"}) {
    fs::path bad = folder_.Write("bad.form", std::string(R"({"format": 1, "controls": [{"name": "B",
        "progId": "Slidewell.Glidestrip", )") + entry +
                                                 "}]}");
    try {
      // Read without loading: these bounds are enforced before any control exists.
      host::ReadFormFile(bad);
      ADD_FAILURE() << entry;
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), host::kErrBadFileFormat) << entry;
    }
  }
}

TEST_F(FormFiles, AnEmptyNameHasItsOwnMessage) {
  try {
    form.Place("", "Slidewell.Glidestrip", true);
    ADD_FAILURE() << "placed";
  } catch (const host::RuntimeError& error) {
    // An empty name must not be reported in the words used for a name already taken.
    EXPECT_EQ(error.Description().find("already"), std::string::npos) << error.Description();
    EXPECT_NE(error.Description().find("needs a name"), std::string::npos);
  }
}

}  // namespace
