// The host-program API: members and events by name, typed access and typed sinks beside
// handlers by name, by-reference event arguments, errors as RuntimeError, form files, headless
// input, timers and pictures; the limits of places and sizes, and calls refused from another
// thread or after the Application is gone.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <formhost/formhost.h>

#include "controls/list/Tunelane.h"
#include "controls/scrollbar/Glidestrip.h"

namespace {

namespace fs = std::filesystem;

// The error number a call fails with; 0 when it does not fail.
template <class Call>
int32_t ErrorOf(Call call) {
  // Only RuntimeError is caught here; an exception of another type passes through and fails the
  // calling test. So 0 means the call returned normally.
  try {
    call();
  } catch (const formhost::RuntimeError& error) {
    return error.Number();
  }
  return 0;
}

// "number description" of the error a call fails with; empty when it does not fail.
template <class Call>
std::string ErrorTextOf(Call call) {
  // Number and text are joined with one space, as in "5 the Application of this form is gone;
  // ...", so a test can compare the start of the text and leave the rest open.
  try {
    call();
  } catch (const formhost::RuntimeError& error) {
    return std::to_string(error.Number()) + " " + error.Description();
  }
  return {};
}

// Each test gets its own Application, form and list. The list holds four items at indexes 0 to 3,
// with nothing selected (ListIndex -1). The Application is made without file names, so both
// control classes must be in the per-user registry for these tests to run.
class Api : public ::testing::Test {
 protected:
  Api() : list(form.Place("List1", "Songdeck.Tunelane")) {
    // The tests rely on this order and count: index 1 is the text with umlauts, index 2 the
    // Japanese one, and index 3 the last item.
    for (const char* song : {"Morning Tide", "Grüße aus Köln", "北の窓", "Slow Comet"}) {
      list.Call("AddItem", {formhost::Text(song)});
    }
  }

  fs::path TempFile(const std::string& name) const {
    // The process id keeps test programs running at the same time from sharing a file; within one
    // process the name has to differ.
    return fs::temp_directory_path() / ("formhost-api-" + std::to_string(::getpid()) + "-" + name);
  }

  // The order of these members matters. The form is built on app, and list refers to a control the
  // form owns, so each must be declared after what it needs. Destruction runs in reverse, which
  // ends the form before its Application.
  formhost::Application app;
  formhost::Form form{app};
  formhost::Control& list;
};

TEST_F(Api, MembersByNameTakeAndGiveUtf8) {
  EXPECT_EQ(formhost::Int(list.Get("ListCount")), 4);
  EXPECT_EQ(formhost::Utf8(list.Get("List", {1})), "Grüße aus Köln");
  // The index comes first and the new value last. The read that follows spells the property in
  // lower case, which checks that case does not matter.
  list.Let("List", {2}, formhost::Text("Nordfenster – 北"));
  EXPECT_EQ(formhost::Utf8(list.Get("list", {2})), "Nordfenster – 北");
  list.Let("ListIndex", 1);
  EXPECT_EQ(formhost::Utf8(list.Get("Text")), "Grüße aus Köln");
  // The container's extender members come after the control's own.
  list.Let("Left", 300.0f);
  EXPECT_EQ(list.Left(), 300);
  EXPECT_EQ(formhost::Utf8(list.Get("Name")), "List1");
}

TEST_F(Api, FailuresAreRuntimeErrorsWithTheRuntimesNumbers) {
  struct Case {
    const char* what;
    std::function<void()> call;
    int32_t number;
  };
  // Each row pairs a call with the number it must raise. The item row asks for index 9 when only 0
  // to 3 exist; the form row uses a width of 0, which raises 5, whereas a negative width raises
  // 380.
  const Case cases[] = {
      {"no such member", [&] { list.Get("Colour"); }, 438},
      {"no such event", [&] { list.On("Changed", [](formhost::Event&) {}); }, 438},
      {"text for a number", [&] { list.Let("ListIndex", formhost::Text("first")); }, 13},
      {"item out of range", [&] { list.Get("List", {9}); }, 9},
      {"another class", [&] { list.As<slidewell::Glidestrip>(); }, 13},
      {"name taken", [&] { form.Place("List1", "Songdeck.Tunelane"); }, 5},
      {"no such control", [&] { form.At("List2"); }, 5},
      {"unregistered class", [&] { form.Place("X", "Nowhere.Nothing"); }, 429},
      {"missing form file", [&] { form.Load(TempFile("missing.form").string()); }, 75},
      {"form size", [&] { form.Resize(0, 100); }, 5},
      {"negative time", [&] { form.Wait(-1); }, 5},
      {"a timer of 0 ms", [&] { form.StartTimer(0, [] {}); }, 5},
  };
  // All rows run on the same form and list, so a call that failed halfway would show in the checks
  // after the loop.
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.call), c.number) << c.what;
  // A failed call changed nothing.
  EXPECT_EQ(form.Controls().size(), 1u);
  // Still -1, no selection: the refused text "first" did not become an index.
  EXPECT_EQ(formhost::Int(list.Get("ListIndex")), -1);
}

TEST_F(Api, ErrorTextsNameWhatIsWrong) {
  try {
    list.Call("AddItems", {});
    FAIL() << "no error";
  } catch (const formhost::RuntimeError& error) {
    // The message gives the control's name, its class and the member as the caller spelled it.
    EXPECT_EQ(error.Description(), "List1 (Songdeck.Tunelane) has no member named 'AddItems'");
  }
}

TEST_F(Api, HandlersByNameChangeByReferenceArguments) {
  std::vector<std::string> seen;
  std::vector<int32_t> errors;
  // Connected in lower case, yet the event's Name is "KeyDown", as the type library spells it.
  list.On("keydown", [&](formhost::Event& e) {
    seen.push_back(std::string(e.Name()) + " " + formhost::Utf8(e.Arg("KeyCode")));
    // KeyDown has two arguments, at positions 0 and 1, so position 2 is out of range just as the
    // name KeyAscii is unknown. ErrorOf catches both errors inside the handler; otherwise the
    // first would end it before the key is changed.
    errors = {ErrorOf([&] { e.Arg("KeyAscii"); }), ErrorOf([&] { e.Arg(2); })};
    // Down becomes End: the list acts on the key as the handler left it.
    if (formhost::Int(e.Arg(0)) == formhost::kKeyDown)
      e.Arg("KeyCode") = int16_t{formhost::kKeyEnd};
  });
  // Key goes to the control with the focus, so the list must have it first.
  form.Focus(list);
  form.Key(formhost::kKeyDown);
  EXPECT_EQ(seen, std::vector<std::string>{"KeyDown 40"});
  EXPECT_EQ(errors, (std::vector<int32_t>{9, 9}));
  // End selects the last of the four items, index 3. An unchanged Down would have moved from -1 to
  // 0.
  EXPECT_EQ(formhost::Int(list.Get("ListIndex")), 3);
}

// Records the typed events it sees.
struct ListSink : songdeck::TunelaneEvents {
  // A reference to the test's own vector, which must outlive the sink. Handlers connected by name
  // write to the same vector, so it shows the order in which both kinds ran.
  std::vector<std::string>& log;
  explicit ListSink(std::vector<std::string>& into) : log(into) {}
  void Click() override { log.push_back("typed Click"); }
  void DblClick() override { log.push_back("typed DblClick"); }
  void KeyDown(int16_t& key_code, int16_t&) override {
    log.push_back("typed KeyDown " + std::to_string(key_code));
  }
};

// Every step below selects a different index (2, then 1, then 0), so the selection really changes
// each time and a missing entry means a missing handler.
TEST_F(Api, TypedSinksAndHandlersByNameRunTogetherInOrder) {
  std::vector<std::string> log;
  ListSink sink(log);
  list.On("Click", [&](formhost::Event&) { log.push_back("named Click"); });
  formhost::Connection typed = list.Connect(sink);
  list.On("Click", [&](formhost::Event&) { log.push_back("named Click again"); });

  // Set through the typed class, the index raises the same Click that the late-bound Let does.
  list.As<songdeck::Tunelane>().ListIndex(2);
  EXPECT_EQ(log, (std::vector<std::string>{"named Click", "typed Click", "named Click again"}));

  log.clear();
  // The connection number removes just the typed sink; the handlers around it keep their order.
  list.Disconnect(typed);
  list.Let("ListIndex", 1);
  EXPECT_EQ(log, (std::vector<std::string>{"named Click", "named Click again"}));

  log.clear();
  list.DisconnectAll("click");
  list.Let("ListIndex", 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(Api, AHandlersErrorGoesToTheSinkAndTheOperationGoesOn) {
  std::vector<std::string> reported;
  app.OnHandlerError([&](const formhost::RuntimeError& error, std::string_view where) {
    reported.push_back(std::string(where) + " " + std::to_string(error.Number()));
  });
  // Index 99 raises 9 inside the handler. The second handler must still run, so one failure does
  // not cut off those connected after it.
  list.On("Click", [&](formhost::Event&) { list.Get("List", {99}); });
  // A standard exception carries no runtime number and is reported as 5.
  list.On("Click", [&](formhost::Event&) { throw std::runtime_error("plain"); });
  list.Let("ListIndex", 2);
  EXPECT_EQ(reported, (std::vector<std::string>{"List1.Click 9", "List1.Click 5"}));
  EXPECT_EQ(formhost::Utf8(list.Get("Text")), "北の窓");
}

TEST_F(Api, WhateverAHandlerOrATimerThrowsGoesToTheSink) {
  std::vector<std::string> reported;
  app.OnHandlerError([&](const formhost::RuntimeError& error, std::string_view where) {
    reported.push_back(std::string(where) + ": " + std::to_string(error.Number()) + " " +
                       error.Description());
  });
  int ticks = 0;
  // An int is not derived from std::exception and has no message to pass on, so the sink gets 5
  // with a general text.
  list.On("Click", [](formhost::Event&) { throw 42; });
  form.StartTimer(100, [&] {
    // Counted before the throw, so ticks also includes the calls that fail.
    ++ticks;
    throw 42;
  });
  list.Let("ListIndex", 2);
  // With a 100 ms interval, 250 ms covers the ticks at 100 and 200. The second one shows that an
  // error does not stop the timer.
  form.Wait(250);
  EXPECT_EQ(reported, (std::vector<std::string>{"List1.Click: 5 An unknown error",
                                                "timer 1: 5 An unknown error",
                                                "timer 1: 5 An unknown error"}));
  // The click's operation and the timer went on.
  EXPECT_EQ(formhost::Utf8(list.Get("Text")), "北の窓");
  EXPECT_EQ(ticks, 2);
}

TEST_F(Api, PlacesAndSizesKeepToTheFormFilesLimits) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void()> call;
    int32_t number;
  };
  // At 15 twips to a pixel this is 300 x 200 pixels, the size each refused call below must leave
  // in place.
  form.Resize(4500, 3000);
  list.Move(300, 300, 3000, 2000);
  // The list fits its height to whole rows.
  const float height = list.Height();
  // The numbers fall into three groups: 6 for values beyond 1e8, endless or not a number; 380 for
  // a negative size; 5 for a form width of exactly 0.
  const Case refused[] = {
      {"a form far too large", [&] { form.Resize(1e30f, 1e30f); }, 6},
      {"a form just past the limit", [&] { form.Resize(1.5e8f, 100); }, 6},
      {"an endless form", [&] { form.Resize(100, kInfinity); }, 6},
      {"a form size of no number", [&] { form.Resize(kNaN, 100); }, 6},
      {"a negative form width", [&] { form.Resize(-1, 100); }, 380},
      {"a form of no width", [&] { form.Resize(0, 100); }, 5},
      {"a control far to the right", [&] { list.Move(1e30f, 0, 100, 100); }, 6},
      {"a control past the top", [&] { list.Move(0, -1.5e8f, 100, 100); }, 6},
      {"an endless control", [&] { list.Move(0, 0, kInfinity, 100); }, 6},
      {"a control place of no number", [&] { list.Move(kNaN, 0, 100, 100); }, 6},
      {"a negative control height", [&] { list.Move(0, 0, 100, -1); }, 380},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(ErrorOf(c.call), c.number) << c.what;
    // A refused size or place changed nothing.
    EXPECT_EQ(form.WidthPixels(), 300) << c.what;
    EXPECT_EQ(form.HeightPixels(), 200) << c.what;
    EXPECT_EQ(list.Left(), 300) << c.what;
    EXPECT_EQ(list.Height(), height) << c.what;
  }
  // The limits themselves are allowed.
  form.Resize(1e8f, 1e8f);
  // 1e8 has an exact float value, so comparing for equality is sound.
  EXPECT_EQ(form.Width(), 1e8f);
  // A control may have a height of 0, unlike a form, and may lie at either end of the range.
  list.Move(-1e8f, 1e8f, 1e8f, 0);
  EXPECT_EQ(list.Left(), -1e8f);
  EXPECT_EQ(list.Width(), 1e8f);
}

TEST_F(Api, PointerInputAtPixelsOfTheForm) {
  std::vector<std::string> log;
  ListSink sink(log);
  list.Connect(sink);
  list.Move(0, 0, 3225, 2640);
  // Twips become pixels, then pixels per row. For example, 2640 twips are 176 pixels; with 8 rows
  // visible, a row would be 22 pixels high.
  const int row_height =
      static_cast<int>(list.Height() / 15) / formhost::Int(list.Get("VisibleItemCount"));
  // The middle of the second row, index 1: with rows of 22 pixels, y is 22 + 11 = 33.
  form.Click(20, row_height + row_height / 2);
  EXPECT_EQ(formhost::Int(list.Get("ListIndex")), 1);
  // Longer than the 500 ms double-click time, so the next press does not pair with this click.
  form.Wait(1000);
  form.DoubleClick(20, 2 * row_height + row_height / 2);
  // One Click from the single click, then a Click and a DblClick from the double-click.
  EXPECT_EQ(log, (std::vector<std::string>{"typed Click", "typed Click", "typed DblClick"}));
  // The press gave the list the focus: keys reach it.
  form.Key(formhost::kKeyDown);
  // The double-click left index 2 selected, and Down moves one on.
  EXPECT_EQ(formhost::Int(list.Get("ListIndex")), 3);
}

TEST_F(Api, TheWheelScrollsWhatIsUnderIt) {
  std::vector<std::string> log;
  list.On("Scroll", [&](formhost::Event&) { log.push_back("Scroll"); });
  // The bar's range follows the next item operation.
  list.Let("VisibleItemCount", 2);
  list.Call("AddItem", {formhost::Text("Small Hours")});
  form.Wheel(20, 10, -1);
  EXPECT_FALSE(log.empty());
  // Scrolling moves the view and leaves the selection alone.
  EXPECT_EQ(formhost::Int(list.Get("ListIndex")), -1);
  // Nothing under the pointer: nothing happens.
  log.clear();
  // The form has its starting size of 6000 x 4500 twips, 400 x 300 pixels, so this is its last
  // pixel, (399, 299), clear of the list.
  form.Wheel(form.WidthPixels() - 1, form.HeightPixels() - 1, -1);
  EXPECT_TRUE(log.empty());
}

TEST_F(Api, TabMovesTheKeysFromControlToControl) {
  formhost::Control& bar = form.Place("Bar1", "Slidewell.Glidestrip");
  bar.Move(4000, 0, 195, 2655);
  // Gives the bar a range in which the Down key can move it.
  bar.Let("Max", 10);
  form.Focus(list);
  form.Tab();
  form.Key(formhost::kKeyDown);
  EXPECT_EQ(bar.As<slidewell::Glidestrip>().Value(), 1);
  form.Tab(true);
  form.Key(formhost::kKeyDown);
  // Still 1: the second Down did not reach the bar. The next check finds it in the list, which
  // went from -1 to 0.
  EXPECT_EQ(bar.As<slidewell::Glidestrip>().Value(), 1);
  EXPECT_EQ(formhost::Int(list.Get("ListIndex")), 0);
}

TEST_F(Api, FocusOnABarGoesToItsTrack) {
  formhost::Control& bar = form.Place("Bar1", "Slidewell.Glidestrip");
  bar.Let("Max", 10);
  // The focus is given to the control as a whole, but the key must arrive at the element inside it
  // that handles keys, or Value would not change.
  form.Focus(bar);
  form.Key(formhost::kKeyDown);
  EXPECT_EQ(bar.As<slidewell::Glidestrip>().Value(), 1);
}

TEST_F(Api, FormsSaveAndLoadWithTheirControls) {
  list.Move(300, 300, 3225, 2700);
  list.Let("VisibleItemCount", 5);
  const fs::path file = TempFile("saved.form");
  form.Save(file.string());

  // A second form on the same Application can hold its own List1, since names are taken per form.
  formhost::Form loaded(app);
  loaded.Load(file.string());
  ASSERT_EQ(loaded.Controls().size(), 1u);
  formhost::Control* again = loaded.Find("List1");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->ProgId(), "Songdeck.Tunelane");
  EXPECT_EQ(formhost::Int(again->Get("VisibleItemCount")), 5);
  // Checks the saved place, while VisibleItemCount above checks the control's own saved state.
  EXPECT_EQ(again->Top(), 300);

  // A damaged file loads nothing.
  std::ofstream(file) << "{\"format\": 1, \"controls\": [{\"name\": 3}]}";
  formhost::Form damaged(app);
  // The file now has a number where a control's name should be text. The stream that wrote it was
  // a temporary, closed at the end of its statement, so the whole text is on disk before this
  // load.
  EXPECT_EQ(ErrorOf([&] { damaged.Load(file.string()); }), 321);
  EXPECT_TRUE(damaged.Controls().empty());
  fs::remove(file);
}

TEST_F(Api, TimersFollowTheClockAndMayStopThemselves) {
  int ticks = 0;
  // Declared before the callback, which captures it by reference: the id is known only once
  // StartTimer returns, and the callback first runs later, inside Wait.
  formhost::TimerId timer = 0;
  timer = form.StartTimer(100, [&] {
    // The timer is stopped from inside its own tick, so the form must cope with losing a timer
    // while it is firing it.
    if (++ticks == 3) form.StopTimer(timer);
  });
  form.Wait(250);
  EXPECT_EQ(ticks, 2);
  // The clock goes from 250 to 1250. The tick at 300 is the third and last; a timer still running
  // would have reached 12.
  form.Wait(1000);
  EXPECT_EQ(ticks, 3);
}

TEST_F(Api, TheFormPaintsIntoAPng) {
  form.Resize(4500, 3000);
  EXPECT_EQ(form.WidthPixels(), 300);
  EXPECT_EQ(form.HeightPixels(), 200);
  const std::vector<uint8_t> png = form.RenderPng();
  // Stops the test before the next check reads bytes 1 to 3 of a picture that is too short.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  const fs::path file = TempFile("form.png");
  form.WritePng(file.string());
  EXPECT_EQ(fs::file_size(file), png.size());
  fs::remove(file);
}

// One call of each kind on a form and a control.
struct Call {
  const char* what;
  // The functions capture nothing and take the form and control as arguments, so one table serves
  // both tests below.
  std::function<void(formhost::Form&, formhost::Control&)> call;
};
// A row added here is checked both after the Application is gone and from another thread. Several
// rows would leave a mark if they got through, such as a second control or a new item.
const Call kCalls[] = {
    {"Form::Width", [](formhost::Form& f, formhost::Control&) { f.Width(); }},
    {"Form::Resize", [](formhost::Form& f, formhost::Control&) { f.Resize(300, 300); }},
    {"Form::Place",
     [](formhost::Form& f, formhost::Control&) { f.Place("B", "Songdeck.Tunelane"); }},
    {"Form::Find", [](formhost::Form& f, formhost::Control&) { f.Find("List1"); }},
    {"Form::Controls", [](formhost::Form& f, formhost::Control&) { f.Controls(); }},
    {"Form::RenderPng", [](formhost::Form& f, formhost::Control&) { f.RenderPng(); }},
    {"Form::Key", [](formhost::Form& f, formhost::Control&) { f.Key(formhost::kKeyDown); }},
    {"Form::Wait", [](formhost::Form& f, formhost::Control&) { f.Wait(500); }},
    {"Form::StartTimer", [](formhost::Form& f, formhost::Control&) { f.StartTimer(10, [] {}); }},
    {"Control::Name", [](formhost::Form&, formhost::Control& c) { c.Name(); }},
    {"Control::Get", [](formhost::Form&, formhost::Control& c) { c.Get("ListCount"); }},
    {"Control::Call", [](formhost::Form&, formhost::Control& c) { c.Call("AddItem", {1}); }},
    {"Control::Left", [](formhost::Form&, formhost::Control& c) { c.Left(); }},
    {"Control::Move", [](formhost::Form&, formhost::Control& c) { c.Move(0, 0, 900, 900); }},
    {"Control::On", [](formhost::Form&, formhost::Control& c) { c.On("Click", {}); }},
    {"Control::As",
     [](formhost::Form&, formhost::Control& c) { c.As<songdeck::Tunelane>().ListCount(); }},
};

TEST(ApiLifetime, AFormWhoseApplicationIsGoneRefusesCallsAndGoesAwayQuietly) {
  auto app = std::make_unique<formhost::Application>();
  auto form = std::make_unique<formhost::Form>(*app);
  formhost::Control& list = form->Place("List1", "Songdeck.Tunelane");
  // Left running on purpose: the form must also go away cleanly with a timer still on it.
  form->StartTimer(100, [] {});
  // The reverse of the usual order. The form and its list remain valid objects, because the form
  // shares ownership of the runtime.
  app.reset();
  for (const Call& c : kCalls) {
    // 40 is the length of the expected start, counting the space after the semicolon.
    EXPECT_EQ(ErrorTextOf([&] { c.call(*form, list); }).substr(0, 40),
              "5 the Application of this form is gone; ")
        << c.what;
  }
  // Destroying the form is the one thing still allowed, and it must not throw or crash.
  form.reset();
}

TEST(ApiThreads, CallsFromAnotherThreadAreRefused) {
  formhost::Application app;
  formhost::Form form(app);
  formhost::Control& list = form.Place("List1", "Songdeck.Tunelane");
  std::vector<std::string> errors;
  // The thread only collects texts and is joined at once, so the form, the list and errors are
  // never used by two threads at the same time.
  std::thread([&] {
    for (const Call& c : kCalls) errors.push_back(ErrorTextOf([&] { c.call(form, list); }));
    // Making a form is refused as well, which adds one entry beyond the table.
    errors.push_back(ErrorTextOf([&] { formhost::Form another(app); }));
  }).join();
  // The loop below pairs errors with table rows by position, so the counts must match first.
  ASSERT_EQ(errors.size(), std::size(kCalls) + 1);
  const std::string refused =
      "5 formhost is used from another thread than the one that made its Application; ";
  // The last index lies past the end of kCalls and stands for the attempt to make a form, hence
  // the separate label.
  for (std::size_t i = 0; i < errors.size(); ++i) {
    EXPECT_EQ(errors[i].substr(0, refused.size()), refused)
        << (i < std::size(kCalls) ? kCalls[i].what : "Form::Form");
  }
  // Nothing reached the form, which goes on on its own thread.
  EXPECT_EQ(form.Controls().size(), 1u);
  // The AddItem row was refused before it could add anything.
  EXPECT_EQ(formhost::Int(list.Get("ListCount")), 0);
}

TEST(ApiApplication, AGivenRegistryIsTheOneUsed) {
  const fs::path registry = fs::temp_directory_path() / "formhost-api-empty-registry.json";
  // Only the registry is named; the empty settings name still means the per-user store.
  formhost::Application app({.registry_file = registry.string()});
  EXPECT_EQ(app.RegistryFile(), registry.string());
  formhost::Form form(app);
  // The class that the other tests create from the per-user registry is unknown here, so the given
  // file replaces that registry rather than adding to it.
  EXPECT_EQ(ErrorOf([&] { form.Place("List1", "Songdeck.Tunelane"); }), 429);
}

}  // namespace
