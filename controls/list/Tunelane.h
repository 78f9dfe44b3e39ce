#pragma once
// Tunelane: a skinnable single-selection list of text items shown in a fixed number of rows over
// a background picture, with a highlight on the selected row and an embedded scroll bar at its
// right edge. Items are plain strings; line breaks in them are flattened to spaces.
//
// Private operations live in files by concern:
//   tunelane_items.cpp       the item store and the selection (AddItem, RemoveItem, Clear, ...)
//   tunelane_rows.cpp        row geometry: row height, the height snap, building and laying
//                            out the rows, placing the bar, the resize handling
//   tunelane_viewport.cpp    the scrolling window (IsItemVisible, RefreshRows, SetTopIndex,
//                            the bar's events)
//   tunelane_highlight.cpp   the highlight over the selected row (PlaceSelection,
//                            PaintSelection)
//   tunelane_input.cpp       pointer and key input: selecting rows, double-clicks, navigation
//   tunelane_appearance.cpp  font, colours, pictures, border and the saved properties
//   tunelane_members.cpp     the type library and the member table
//   bar_link.cpp             every late-bound call to the embedded bar
//   Tunelane.cpp             the design surface and the life cycle

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/list/bar_link.h"
#include "host/container.h"
#include "host/elements.h"

// The class is visible to C++ hosts of the shared library; a Windows DLL exports its entry
// points only.
#ifdef _WIN32
#define SONGDECK_API
#else
#define SONGDECK_API __attribute__((visibility("default")))
#endif

namespace songdeck {

// Member ids of the dispatch interface _Tunelane.
enum TunelaneMember : host::DispId {
  kMemberVisibleItemCount = 0x68030000,
  kMemberBorderStyle = 0x68030001,
  kMemberSelectPicture = 0x68030002,
  kMemberBackPicture = 0x68030003,
  kMemberSelectForeColor = 0x68030004,
  kMemberForeColor = 0x68030005,
  kMemberBackColor = 0x68030006,
  kMemberText = 0x68030007,
  kMemberList = 0x68030008,
  kMemberListIndex = 0x68030009,
  kMemberListCount = 0x6803000A,
  kMemberAddItem = 0x6003000B,
  kMemberRemoveItem = 0x6003000C,
  kMemberClear = 0x6003000D,
  kMemberFont = -512,
  kMemberEnabled = -514,
};

// Event numbers of the event interface __Tunelane.
enum class TunelaneEvent : host::DispId {
  Click = 1,
  DblClick = 2,
  KeyDown = 3,
  KeyUp = 4,
  KeyPress = 5,
  Scroll = 6,
};

enum BorderStyleConst : int32_t { bsNone = 0, bsFixedSingle = 1 };

// A colour: &H00BBGGRR&, or a system colour index with the high bit set.
using OleColor = uint32_t;

SONGDECK_API const host::TypeLibraryInfo& TunelaneTypeLibrary();

class SONGDECK_API Tunelane : public host::UserControl {
 public:
  // Creates the embedded bar from the class registry; fails with the cannot-create error when
  // Slidewell is missing or not registered.
  explicit Tunelane(host::Runtime& runtime);
  ~Tunelane() override;

  int32_t ListCount() const;
  int32_t ListIndex() const { return list_index_; }
  void ListIndex(int32_t value);
  std::u16string List(int32_t index) const;
  // The same into `out`, reusing its storage.
  void ListInto(int32_t index, std::u16string& out) const;
  void List(int32_t index, std::u16string_view value);
  std::u16string Text() const;

  host::FontPtr Font();
  void Font(host::FontPtr font);
  bool Enabled() const { return enabled_flag_; }
  void Enabled(bool value);
  OleColor BackColor() const;
  void BackColor(OleColor colour);
  OleColor ForeColor() const { return fore_color_; }
  void ForeColor(OleColor colour);
  OleColor SelectForeColor() const { return select_fore_color_; }
  void SelectForeColor(OleColor colour);
  host::PicturePtr BackPicture() const;
  void BackPicture(host::PicturePtr picture);
  host::PicturePtr SelectPicture() const;
  void SelectPicture(host::PicturePtr picture);
  BorderStyleConst BorderStyle() const;
  void BorderStyle(BorderStyleConst style);
  int32_t VisibleItemCount() const { return visible_item_count_; }
  void VisibleItemCount(int32_t count);

  void AddItem(std::u16string_view item, int32_t index = -1);
  void RemoveItem(int32_t index);
  void Clear();

  // UTF-8 forms of the text members.
  void AddItem(std::string_view item, int32_t index = -1);
  std::string ListUtf8(int32_t index) const;
  std::string TextUtf8() const;

  const host::InterfaceInfo& Interface() const override;
  const host::EventInterfaceInfo& Events() const override;
  float DesignWidth() const override { return 3225; }
  float DesignHeight() const override { return 2640; }
  host::Variant Invoke(host::DispId id, host::InvokeKind kind,
                       std::span<host::Variant> args) override;
  void InvokeInto(host::DispId id, host::InvokeKind kind, std::span<host::Variant> args,
                  host::Variant& result) override;

 protected:
  void UserControl_Initialize() override;
  void UserControl_InitProperties() override;
  void UserControl_ReadProperties(host::PropertyBag& bag) override;
  void UserControl_WriteProperties(host::PropertyBag& bag) override;
  void UserControl_Resize() override;
  void UserControl_KeyDown(int16_t& key_code, int16_t& shift) override;
  void UserControl_KeyUp(int16_t& key_code, int16_t& shift) override;
  void UserControl_KeyPress(int16_t& key_ascii) override;

 private:
  // Every call to the embedded bar goes through its link (bar_link.cpp).
  BarLink Bar() const { return BarLink(*mvsScroll); }

  // Items and selection (tunelane_items.cpp).
  static std::u16string FlattenLineBreaks(std::u16string_view text);

  // Row geometry (tunelane_rows.cpp).
  int32_t MeasureItemHeight();
  // The most rows the list lays out: those of the current row height that fit a canvas
  // (host::Canvas::kMaxSide pixels) inside the border; at least 2.
  int32_t MaxRows() const;
  void ApplyHeightSnap();
  void SizeRowWidths();
  void LayoutRows();
  void RebuildRows();
  // The row width: the viewport's inner width less the bar.
  float RowWidth() const;
  int32_t TwipsFromPixelsY(int32_t pixels) const;
  int32_t PixelsFromTwipsY(int32_t twips) const;

  // The scrolling window (tunelane_viewport.cpp).
  bool IsItemVisible(int32_t index) const;
  void RefreshRows();
  void SetTopIndex(int32_t new_top, bool move_bar);

  // The highlight (tunelane_highlight.cpp).
  void PlaceSelection(int32_t index);
  void PaintSelection(int32_t row);
  void mvsScroll_Change();
  void mvsScroll_Scroll();
  void OnBarEvent(host::DispId number, std::span<host::Variant> args);

  void Fire(TunelaneEvent event);

  // Appearance (tunelane_appearance.cpp).
  void ApplyRowFont(const host::FontPtr& font);
  void ApplyRowForeColor(OleColor colour);

  // Pointer and keys (tunelane_input.cpp).
  void BindInputHandlers();
  void imgItem_MouseDown(int16_t row);
  void imgItem_MouseMove(int16_t row, float y);
  void imgItem_MouseUp();
  void picSelItem_MouseDown();
  void picSelItem_MouseMove(float y);
  void picSelItem_Click();
  // The row under the highlight.
  int16_t HighlightRow() const;
  int32_t MillisecondsSinceMidnight() const;
  void KeyDown(int16_t& key_code, int16_t& shift);
  void KeyUp(int16_t& key_code, int16_t& shift);
  void KeyPress(int16_t& key_ascii);

  // Design surface.
  host::PictureBox picViewPort;
  host::ElementArray<host::Image> imgItem;
  host::ElementArray<host::Label> lblItem;
  host::PictureBox picSelItem;
  std::unique_ptr<host::ControlSite> mvsScroll;

  // Record.
  host::TextCollection items_;
  int32_t list_index_ = -1;
  host::FontPtr font_;
  bool enabled_flag_ = true;
  OleColor fore_color_ = 0;
  OleColor select_fore_color_ = 0x00FFFFFF;
  int32_t visible_item_count_ = 8;
  int32_t item_height_ = 1;
  int32_t top_index_ = 0;
  bool row_drag_active_ = false;
  int32_t last_release_time_ = 0;
  bool click_pending_ = false;

  // What the visible items are read into, in one pass; each text read then trades places with
  // its row's caption, whose storage the next item is read into, so a refresh copies each text
  // once and scrolling allocates nothing. One string, not one per row: with a vector of strings
  // among these members, the 32-bit Windows build's unwinder lost the exception a failed
  // construction throws (see the frame-pointer note in the top CMakeLists.txt).
  std::u16string row_text_;
  // What the captions show: the items from this top, of this version of the store, in rows
  // 0 to this upper bound. A refresh at the same place, as the bar's report back into the list
  // makes, then writes no caption again. Rebuilding the rows forgets it.
  struct CaptionsShown {
    bool valid = false;
    int32_t top = 0;
    uint64_t version = 0;
    int upper = 0;
  };
  CaptionsShown captions_shown_;
};

// Typed events for C++ hosts, on top of the numbered events.
class TunelaneEvents {
 public:
  virtual ~TunelaneEvents() = default;
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void KeyDown(int16_t& /*key_code*/, int16_t& /*shift*/) {}
  virtual void KeyUp(int16_t& /*key_code*/, int16_t& /*shift*/) {}
  virtual void KeyPress(int16_t& /*key_ascii*/) {}
  virtual void Scroll() {}
};

// Routes a site's numbered events to a typed sink; by-reference arguments are written back.
SONGDECK_API void ConnectEvents(host::ControlSite& site, TunelaneEvents& sink);

}  // namespace songdeck
