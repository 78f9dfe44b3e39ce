// What a form accepts is what it saves and loads again: values checked as they are saved, the
// controls a form holds, NUL characters in names, and pictures a form file cannot hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/list/Tunelane.h"
#include "host/form/form_designer.h"
#include "host/form/form_file.h"
#include "host/form/form_limits.h"
#include "host/render/png_codec.h"
#include "tests/support/form_fixture.h"
#include "tests/support/system.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Sends values just inside and just outside a limit into a form through the designer's panel,
// through calls in code, or through a form file written as JSON text. A refusal shows as a
// host::RuntimeError; an accepted value is saved and usually read back into a second Form, so that
// nothing left in the first can make the check pass. The runtime and an empty form come from the
// base fixture, and files go to folder_.
class FormLimits : public testing_support::FormFixture {
 protected:
  // The error number reading `file` raises, or 0.
  static int ReadError(const fs::path& file) {
    // Only host::RuntimeError becomes a number; another exception type leaves the helper and fails
    // the test. 0 means the file could be read, not that a Form would load it.
    try {
      host::ReadFormFile(file);
    } catch (const host::RuntimeError& error) {
      return error.Number();
    }
    return 0;
  }

  // A form file of one list whose font has this JSON `name` and `size`.
  fs::path ListWithFont(const std::string& name, const std::string& size) {
    // Both arguments go into the JSON as they are: name must bring its own quotes and may hold
    // escapes, and size keeps its spelling, so 1e-300 reaches the parser in that form.
    return folder_.Write("font.form", R"({"format": 1, "controls": [{"name": "List1", "progId":
        "Songdeck.Tunelane", "properties": {"Font": {"font": {"name": )" +
                                          name + R"(, "size": )" + size + "}}}}]}");
  }

  testing_support::TestFolder folder_{"form-limits"};
};

// Through the designer's panel: set, save, load into a new form, and read the same text back.
TEST_F(FormLimits, WhatThePanelAcceptsSavesAndLoadsAgain) {
  struct Case {
    const char* prog_id;
    const char* property;
    const char* text;
    const char* shown;  // after the round trip; null when the panel refuses the text
  };
  // The font rows show sizes rounded to four decimals before the range is checked: 0.00004 becomes
  // 0 and is refused, 0.00006 becomes 0.0001 and passes, 2048.00004 becomes 2048, while 2048.0001
  // stays above the top. An enumerated value typed as a number comes back as its name.
  const Case cases[] = {
      {"Songdeck.Tunelane", "Font", "Arial, 1e-300", nullptr},
      {"Songdeck.Tunelane", "Font", "Arial, 0.00004", nullptr},
      {"Songdeck.Tunelane", "Font", "Arial, 0.00006", "Arial, 0.0001"},
      {"Songdeck.Tunelane", "Font", "Arial, 2048.00004", "Arial, 2048"},
      {"Songdeck.Tunelane", "Font", "Arial, 2048.0001", nullptr},
      {"Songdeck.Tunelane", "Font", "Arial, 12.34567, bold", "Arial, 12.3457, bold"},
      {"Songdeck.Tunelane", "ForeColor", "&H00FF00FF&", "&H00FF00FF&"},
      {"Songdeck.Tunelane", "BorderStyle", "0", "bsNone"},
      {"Songdeck.Tunelane", "VisibleItemCount", "5", "5"},
      {"Slidewell.Glidestrip", "Max", "100", "100"},
      {"Slidewell.Glidestrip", "SmallChange", "32767", "32767"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " = " + c.text);
    host::Form designed(runtime);
    host::FormDesigner designer(runtime, designed);
    designer.Place(c.prog_id, 0, 0);
    if (c.shown == nullptr) {
      EXPECT_THROW(designer.SetProperty(c.property, c.text), host::RuntimeError);
      continue;
    }
    designer.SetProperty(c.property, c.text);
    const fs::path file = folder_ / "panel.form";
    designer.Save(file);
    host::Form loaded(runtime);
    loaded.Load(host::ReadFormFile(file), false);
    host::FormDesigner reader(runtime, loaded);
    // This designer has placed nothing, so it must select the control first, by the name Place
    // generated in the designed form.
    reader.Select(designed.Controls()[0]->Name());
    // Stays empty when no row carries the property's name, so a property missing after the load
    // fails the comparison too.
    std::string shown;
    for (const host::PropertyRow& row : reader.Properties()) {
      if (row.name == c.property) shown = row.value;
    }
    EXPECT_EQ(shown, c.shown);
  }
}

// Places and sizes just inside and outside the rule, through a save and a load.
TEST_F(FormLimits, PlacesAtTheLimitSaveAndLoadAgain) {
  struct Case {
    double left, top, width, height;
    bool accepted;
  };
  // Near 1e8 neighbouring float values are 8 apart, so 1e8 + 8 stays past the limit even in single
  // precision, where a smaller excess could round back to 1e8. Zero is a valid width, -1 is not.
  const Case cases[] = {
      {-1e8, 1e8, 0, 1e8, true},
      {-1e8 - 8, 0, 10, 10, false},
      {0, 0, 1e8 + 8, 10, false},
      {0, 0, -1, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.width));
    host::Form placed(runtime);
    host::ControlSite& site = placed.Place("Bar1", "Slidewell.Glidestrip", true);
    if (!c.accepted) {
      EXPECT_THROW(site.SetExtentTwips(c.left, c.top, c.width, c.height), host::RuntimeError);
      continue;
    }
    site.SetExtentTwips(c.left, c.top, c.width, c.height);
    const fs::path file = folder_ / "place.form";
    host::WriteFormFile(file, placed.Save());
    host::SavedForm read = host::ReadFormFile(file);
    ASSERT_EQ(read.controls.size(), 1u);
    EXPECT_EQ(read.controls[0].left, site.LeftTwips());
    EXPECT_EQ(read.controls[0].height, site.ExtentHeight());
  }
}

TEST_F(FormLimits, AFontFileKeepsToTheSizesAFontAccepts) {
  struct Case {
    const char* name;
    const char* size;
    int error;
  };
  // Sizes round as they do in the panel. The last row has a good size; its name decodes to one
  // with a NUL character, which causes the error.
  const Case cases[] = {
      {R"("Arial")", "0.00004", host::kErrBadFileFormat},
      {R"("Arial")", "1e-300", host::kErrBadFileFormat},
      {R"("Arial")", "0.00006", 0},
      {R"("Arial")", "2048.00004", 0},
      {R"("Arial")", "2048.0001", host::kErrBadFileFormat},
      {R"("Ar\u0000ial")", "10", host::kErrBadFileFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.size);
    const fs::path file = ListWithFont(c.name, c.size);
    // A failure in the first load, the save or the second load replaces the 0, so a row expecting
    // 0 passes only if all three succeed.
    int error = 0;
    try {
      host::Form loaded(runtime);
      loaded.Load(host::ReadFormFile(file), true);
      // What loads saves and loads again.
      host::WriteFormFile(file, loaded.Save());
      host::Form again(runtime);
      again.Load(host::ReadFormFile(file), true);
    } catch (const host::RuntimeError& e) {
      error = e.Number();
    }
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(FormLimits, NamesHoldNoNulCharacter) {
  auto font = std::make_shared<host::Font>();
  try {
    // The explicit length, 6, counts the NUL; built from the pointer alone, the string would end
    // there and be just "Ar".
    font->SetName(std::u16string(u"Ar\0ial", 6));
    ADD_FAILURE() << "a font name with NUL was accepted";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrInvalidPropertyValue);
  }
  const std::string name("Bar\0One", 7);
  try {
    form.Place(name, "Slidewell.Glidestrip", true);
    ADD_FAILURE() << "a control name with NUL was accepted";
  } catch (const host::RuntimeError& error) {
    EXPECT_EQ(error.Number(), host::kErrInvalidCall);
  }
  EXPECT_TRUE(form.Controls().empty());
  // Not "nul.form": on Windows that names the null device.
  const fs::path file =
      folder_.Write("name_with_nul.form", R"({"format": 1, "controls": [{"name": "Bar\u0000One",
      "progId": "Slidewell.Glidestrip"}]})");
  EXPECT_EQ(ReadError(file), host::kErrBadFileFormat);
}

TEST_F(FormLimits, AFormHoldsAtMostTenThousandControls) {
  // Pinned because the message check below looks for the text "10000".
  ASSERT_EQ(host::kMaxFormControls, 10000u);
  for (size_t count : {host::kMaxFormControls, host::kMaxFormControls + 1}) {
    SCOPED_TRACE(count);
    std::string text = R"({"format": 1, "controls": [)";
    for (size_t i = 0; i < count; ++i) {
      text += (i ? "," : "") + std::string(R"({"name": "B)") + std::to_string(i) +
              R"(", "progId": "Slidewell.Glidestrip"})";
    }
    const fs::path file = folder_.Write("many.form", text + "]}");
    if (count > host::kMaxFormControls) {
      try {
        host::ReadFormFile(file);
        ADD_FAILURE() << "the file was read";
      } catch (const host::RuntimeError& error) {
        EXPECT_EQ(error.Number(), host::kErrBadFileFormat);
        EXPECT_NE(error.Description().find(file.filename().string()), std::string::npos);
        EXPECT_NE(error.Description().find("10000"), std::string::npos);
      }
      continue;
    }
    host::SavedForm saved = host::ReadFormFile(file);
    host::Form full(runtime);
    full.Load(saved, true);
    EXPECT_EQ(full.Controls().size(), count);
    // One more, placed or loaded, is refused; the form keeps what it had.
    try {
      full.Place("One", "Slidewell.Glidestrip", true);
      ADD_FAILURE() << "a control past the limit was placed";
    } catch (const host::RuntimeError& error) {
      EXPECT_EQ(error.Number(), host::kErrInvalidCall);
    }
    // Cuts the loaded data to one control. It needs a new name: B0 is already on the form, so a
    // duplicate could otherwise cause the refusal.
    saved.controls.resize(1);
    saved.controls[0].name = "Two";
    EXPECT_THROW(full.Load(saved, true), host::RuntimeError);
    EXPECT_EQ(full.Controls().size(), count);
    // A form past the limit in code is refused before any control is created.
    saved.controls.resize(count + 1);
    // saved now holds 10001 entries, the first a complete Glidestrip named Two and the rest blank;
    // not even the first may be created.
    host::Form empty(runtime);
    EXPECT_THROW(empty.Load(saved, true), host::RuntimeError);
    EXPECT_TRUE(empty.Controls().empty());
  }
}

// A picture that would take the form past what a form file holds is refused when it is set.
TEST_F(FormLimits, ThePanelRefusesAPictureNoSaveCouldHold) {
  host::FormDesigner designer(runtime, form);
  auto& list =
      dynamic_cast<songdeck::Tunelane&>(designer.Place("Songdeck.Tunelane", 0, 0).Control());
  const fs::path small = folder_ / "small.png";
  {
    auto pixel = std::make_shared<host::Picture>(1, 1, std::vector<uint32_t>(1, 0xFFFFFFFF));
    auto bytes = host::EncodePictureAsPng(*pixel);
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the panel reads it. Binary mode keeps Windows from altering newline bytes.
    std::ofstream(small, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  struct Case {
    int back_height;  // of a picture 8192 pixels wide
    int error;
  };
  // The two pictures count together: 8192 x 8191 is 67,100,672 pixels and one more still fits,
  // while with 8192 x 8192, or 67,108,864, the single pixel of small.png is refused.
  for (const Case& c : {Case{8191, 0}, Case{8192, host::kErrFileAccess}}) {
    SCOPED_TRACE(c.back_height);
    // Clears what the first pass set, or the null check below would find it after a refusal. The
    // large picture is set on the control directly, so only the small one goes through the panel.
    list.SelectPicture(nullptr);
    list.BackPicture(std::make_shared<host::Picture>(
        8192, c.back_height, std::vector<uint32_t>(size_t{8192} * c.back_height)));
    int error = 0;
    try {
      designer.SetProperty("SelectPicture", small.string());
    } catch (const host::RuntimeError& e) {
      error = e.Number();
      EXPECT_NE(e.Description().find(std::to_string(host::kMaxFormPicturePixels)),
                std::string::npos);
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(list.SelectPicture() != nullptr, c.error == 0);
    // What the panel accepted saves.
    if (c.error == 0) designer.Save(folder_ / "pictures.form");
  }
}

}  // namespace
