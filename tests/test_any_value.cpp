// Every member of both controls takes every value of its type without crashing: each call
// either works or fails with a runtime error, and the control answers afterwards.

#include <gtest/gtest.h>

#include <climits>

#include "host/automation/runtime_error.h"
#include "host/elements/font.h"
#include "host/elements/picture.h"
#include "tests/support/form_fixture.h"

namespace {

using host::Variant;

// I2 shares the I4 list, so a 16-bit member is also handed 32768 and both 32-bit limits, which no
// int16_t can hold. A type without a case yields one Empty value, because an empty list would
// leave Exercise no combination to call.
std::vector<Variant> ValuesOf(host::VarType type) {
  switch (type) {
    case host::VarType::I2:
    case host::VarType::I4:
      return {Variant(int32_t{INT32_MIN}), Variant(int32_t{-2}),       Variant(int32_t{-1}),
              Variant(int32_t{0}),         Variant(int32_t{1}),        Variant(int32_t{2}),
              Variant(int32_t{32768}),     Variant(int32_t{INT32_MAX})};
    case host::VarType::Bool:
      return {Variant::Bool(true), Variant::Bool(false)};
    case host::VarType::BStr:
      return {Variant::Text(""), Variant::Text("\r\n"), Variant(std::u16string(1, u'\xD800')),
              Variant(std::u16string(10000, u'x'))};
    case host::VarType::Object:
      return {Variant::Nothing(), Variant(host::DispatchPtr(std::make_shared<host::Font>())),
              Variant(host::DispatchPtr(
                  std::make_shared<host::Picture>(2, 2, std::vector<uint32_t>(4, 0))))};
    default:
      return {Variant()};
  }
}

class AnyValue : public testing_support::FormFixture {
 protected:
  // One instance serves the whole run, so each member meets whatever state the calls before it
  // left behind.
  void Exercise(const char* prog_id) {
    host::Dispatch& object = form.Place("Control1", prog_id, true).Object();
    // A control that has AddItem starts with one item, so its members also run against a list that
    // is not empty.
    if (object.Interface().FindByName("AddItem") != nullptr) {
      object.Call(object.IdOfName("AddItem"), {Variant::Text("an item")});
    }
    int calls = 0;
    for (const host::MemberInfo& member : object.Interface().members) {
      // This builds each combination of parameter values. It starts from one empty set, so a
      // member without parameters is still called; two I4 parameters grow it to 8, then 64 sets.
      std::vector<std::vector<Variant>> index_sets = {{}};
      for (const host::ParamInfo& param : member.params) {
        std::vector<std::vector<Variant>> grown;
        for (const auto& set : index_sets) {
          for (const Variant& value : ValuesOf(param.type.type)) {
            grown.push_back(set);
            grown.back().push_back(value);
          }
        }
        index_sets = grown;
      }
      for (auto kind : {host::InvokeKind::Get, host::InvokeKind::Let, host::InvokeKind::Set,
                        host::InvokeKind::Method}) {
        if (!member.Supports(kind)) continue;
        bool put = kind == host::InvokeKind::Let || kind == host::InvokeKind::Set;
        for (const auto& index : index_sets) {
          // A get or method call takes no new value, so its loop runs once over a placeholder that
          // is never passed. A put passes the value last, after the index arguments.
          for (const Variant& value : put ? ValuesOf(member.type.type) : std::vector<Variant>{{}}) {
            std::vector<Variant> args = index;
            if (put) args.push_back(value);
            host::InvokeResult result = host::InvokeAtBoundary(object, member.id, kind, args);
            if (result.Failed()) {
              // A runtime error is an acceptable answer to an extreme value; only kErrInvalidCall
              // counts as a failure here.
              EXPECT_NE(result.number, host::kErrInvalidCall)
                  << member.name << ": an unexpected failure: " << result.description;
            }
            ++calls;
          }
        }
      }
      // Whatever happened, the control still answers.
      for (const host::MemberInfo& probe : object.Interface().members) {
        if (probe.Supports(host::InvokeKind::Get) && probe.params.empty()) {
          EXPECT_FALSE(host::InvokeAtBoundary(object, probe.id, host::InvokeKind::Get, {}).Failed())
              << probe.name << " after " << member.name;
        }
      }
    }
    // A supported kind makes at least one call, so a total below the member count means some
    // members were skipped.
    EXPECT_GE(calls, static_cast<int>(object.Interface().members.size()));
  }
};

TEST_F(AnyValue, ListMembers) {
  Exercise("Songdeck.Tunelane");
}
TEST_F(AnyValue, BarMembers) {
  Exercise("Slidewell.Glidestrip");
}

}  // namespace
