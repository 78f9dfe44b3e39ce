#pragma once
// The base of every visual element: a name, a place in its container's scale, visibility, a
// place in its container's stacking order (back to front), and its notifications.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/automation/dispatch.h"
#include "host/elements/element_events.h"
#include "host/elements/element_services.h"

namespace host {

class ControlSurface;
class Element;

enum class ScaleMode : int16_t { Twips = 1, Pixels = 3 };

// Something that holds elements: a control's surface, a picture box, or a form.
class ElementHost {
 public:
  virtual ~ElementHost() = default;
  virtual ElementServices& Services() const = 0;
  // How many twips one unit of this host's scale is.
  virtual float TwipsPerUnitX() const = 0;
  virtual float TwipsPerUnitY() const = 0;
  // The control surface these elements belong to: the host itself for a control, the surface
  // under a picture box; null for a form.
  virtual ControlSurface* Surface() = 0;
  // The element whose inside this host is: a picture box itself, or the place of an embedded
  // control on the control holding it; null for a surface on a form, and for a form.
  virtual const Element* InsideOf() const { return nullptr; }

  // Back to front. Elements with a window of their own (picture boxes, embedded controls) always
  // lie above the windowless ones drawn on the host (images, labels); ZOrder orders each layer.
  const std::vector<Element*>& Children() const { return children_; }
  void BringToFront(Element& element);

  // Expires when this host goes away: lets input and handlers notice a host destroyed under them.
  std::weak_ptr<const int> LifeToken() const { return life_; }

 private:
  friend class Element;
  // Adds a windowless element at the front of its layer, below every window.
  void AddWindowless(Element& element);
  std::vector<Element*> children_;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// The surface of a control as input reaches it: the elements on it, whether input may reach it
// at all, the key preview that lets the control see keys before its elements do, and the
// control's own dispatch interface.
class ControlSurface : public ElementHost {
 public:
  ControlSurface* Surface() override { return this; }
  virtual Dispatch& Object() = 0;
  // False while this control, or one it is embedded in, is disabled or hidden.
  virtual bool AcceptsInput() const = 0;
  virtual bool KeyPreview() const = 0;
  virtual void FireKeyDown(int16_t& key_code, int16_t& shift) = 0;
  virtual void FireKeyUp(int16_t& key_code, int16_t& shift) = 0;
  virtual void FireKeyPress(int16_t& key_ascii) = 0;
};

class Element {
 public:
  Element(ElementHost& parent, std::string name);
  Element(const Element& other);  // joins the same parent, in front, with the same handlers
  Element& operator=(const Element&) = delete;
  virtual ~Element();

  const std::string& Name() const { return name_; }
  // Position in an element array, -1 for a lone element.
  int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  ElementHost& Parent() const { return *parent_; }

  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetLeft(float value) {
    left_ = value;
    Damaged();
  }
  void SetTop(float value) {
    top_ = value;
    Damaged();
  }
  virtual void SetWidth(float value) {
    width_ = value;
    Damaged();
  }
  virtual void SetHeight(float value) {
    height_ = value;
    Damaged();
  }
  // Left and top always; width and height only where given.
  void Move(float left, float top);
  void Move(float left, float top, float width, float height);

  bool Visible() const { return visible_; }
  void SetVisible(bool value) {
    visible_ = value;
    Damaged();
  }
  // To the front of the stacking order.
  void ZOrder();

  bool IsWindow() const { return is_window_; }
  // 0 none, 1 fixed single; only picture boxes have a border.
  virtual int16_t BorderStyle() const { return 0; }
  // What this element holds inside its border: a picture box's own elements, an embedded
  // control's surface; null for the rest.
  virtual ElementHost* Inside() { return nullptr; }
  // Whether the pointer stops at this element (picture boxes and images) or passes through it.
  virtual bool TakesPointer() const { return false; }
  // Twips in one unit of the pointer positions it reports: twips, unless it has a scale of its
  // own (a picture box).
  virtual float PointerTwipsPerUnitX() const { return 1; }
  virtual float PointerTwipsPerUnitY() const { return 1; }

  ElementEvents& Events() { return events_; }
  const ElementEvents& Events() const { return events_; }

  // Expires when this element goes away (an unloaded array element, a destroyed control).
  std::weak_ptr<const int> LifeToken() const { return life_; }

 protected:
  // For elements with a window of their own: they join the window layer, in front.
  void MarkAsWindow();
  // What this element shows changed.
  void Damaged() const { parent_->Services().Damage(); }

 private:
  ElementHost* parent_;
  std::string name_;
  int index_ = -1;
  float left_ = 0;
  float top_ = 0;
  float width_ = 0;
  float height_ = 0;
  bool visible_ = true;
  bool is_window_ = false;
  ElementEvents events_;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// Whether the element and every element it lies inside are visible.
bool IsShown(const Element& element);

}  // namespace host
