#pragma once
// Glidestrip: a skinned vertical scroll bar with a Min / Max / Value range, a page and a line
// step, and Change and Scroll events. A thumb picture slides over a track picture; the top of the
// track stands for Min, the lowest thumb position for Max (track.cpp maps between the two).
//
// Private operations live in files by concern:
//   Glidestrip.cpp           the design surface, the range model, saved state and layout
//   glidestrip_pointer.cpp   thumb dragging, track paging, the arrows and their auto-repeat
//   glidestrip_keys.cpp      the navigation keys
//   glidestrip_members.cpp   the type library and the member table
//   track.cpp                value to thumb top and back
//   auto_repeat.cpp          the 400 / 50 ms repeat of a held press

#include <cstdint>
#include <string>

#include "controls/scrollbar/auto_repeat.h"
#include "controls/scrollbar/track.h"
#include "host/container.h"
#include "host/elements.h"

// The class is visible to C++ hosts of the shared library; a Windows DLL exports its entry
// points only.
#ifdef _WIN32
#define SLIDEWELL_API
#else
#define SLIDEWELL_API __attribute__((visibility("default")))
#endif

namespace slidewell {

// Member ids of the dispatch interface _Glidestrip.
enum GlidestripMember : host::DispId {
  kMemberEnabled = 0x68030000,
  kMemberValue = 0x68030001,
  kMemberSmallChange = 0x68030002,
  kMemberLargeChange = 0x68030003,
  kMemberMax = 0x68030004,
  kMemberMin = 0x68030005,
};

// Event numbers of the event interface __Glidestrip.
enum class GlidestripEvent : host::DispId {
  KeyDown = 1,
  KeyUp = 2,
  KeyPress = 3,
  Change = 4,
  Scroll = 5,
};

SLIDEWELL_API const host::TypeLibraryInfo& GlidestripTypeLibrary();

class SLIDEWELL_API Glidestrip : public host::UserControl {
 public:
  explicit Glidestrip(host::Runtime& runtime);

  int32_t Min() const { return min_; }
  void Min(int32_t value);
  int32_t Max() const { return max_; }
  void Max(int32_t value);
  int32_t LargeChange() const { return large_change_; }
  void LargeChange(int32_t value);
  int32_t SmallChange() const { return small_change_; }
  void SmallChange(int32_t value);
  int32_t Value() const { return value_; }
  void Value(int32_t value);
  bool Enabled() const { return enabled_flag_; }
  void Enabled(bool value);

  const host::InterfaceInfo& Interface() const override;
  const host::EventInterfaceInfo& Events() const override;
  float DesignWidth() const override { return 195; }
  float DesignHeight() const override { return 2655; }
  host::Variant Invoke(host::DispId id, host::InvokeKind kind,
                       std::span<host::Variant> args) override;

 protected:
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(host::PropertyBag& bag) override;
  void UserControl_WriteProperties(host::PropertyBag& bag) override;
  void UserControl_Resize() override;

 private:
  // Twips the thumb's top can travel, measured from the two elements; at least 1.
  int32_t MeasureTrackTravel() const;
  // The track as it stands now.
  Track CurrentTrack() const;
  void Fire(GlidestripEvent event);
  // Value moved by a step: a step past the 32-bit range goes as far as the range allows.
  void StepValue(int32_t step, bool up);

  // Pointer and auto-repeat (glidestrip_pointer.cpp).
  void BindPointerHandlers();
  void picCur_MouseDown(float y);
  void picCur_MouseMove(float y);
  void picCur_MouseUp();
  void picBar_MouseDown(float y);
  void picBar_DblClick();
  void picBar_MouseMove(float y);
  void PageTowardsPointer();
  void StepByArrow(RepeatMode mode);
  void tmrDelay_Timer();

  // Keys (glidestrip_keys.cpp).
  void BindKeyHandlers();
  void OnKeyDown(int16_t& key_code, int16_t& shift);
  void OnKeyUp(int16_t& key_code, int16_t& shift);
  void OnKeyPress(int16_t& key_ascii);
  void HandleNavigationKey(int16_t key_code);

  // Design surface.
  host::PictureBox picBar;
  host::PictureBox picCur;
  host::Image picArrUp;
  host::Image picArrDn;
  host::Timer tmrDelay;
  AutoRepeat repeat_{tmrDelay};

  // Range model.
  int32_t min_ = 0;
  int32_t max_ = 0;
  int32_t large_change_ = 0;
  int32_t small_change_ = 0;
  int32_t value_ = 0;
  bool enabled_flag_ = false;
  int32_t track_travel_ = 0;
  // While the thumb moved in the current grab, Value sets raise no Change.
  bool moved_while_grabbed_ = false;
  bool thumb_grabbed_ = false;
  int32_t grab_offset_ = 0;
  int32_t track_pointer_y_ = 0;
};

// Typed events for C++ hosts, on top of the numbered events.
class GlidestripEvents {
 public:
  virtual ~GlidestripEvents() = default;
  virtual void KeyDown(int16_t& /*key_code*/, int16_t& /*shift*/) {}
  virtual void KeyUp(int16_t& /*key_code*/, int16_t& /*shift*/) {}
  virtual void KeyPress(int16_t& /*key_ascii*/) {}
  virtual void Change() {}
  virtual void Scroll() {}
};

// Routes a site's numbered events to a typed sink; by-reference arguments are written back.
SLIDEWELL_API void ConnectEvents(host::ControlSite& site, GlidestripEvents& sink);

}  // namespace slidewell
