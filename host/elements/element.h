#pragma once
// The base of every visual element: a name, a place in its container's scale, visibility, and a
// place in its container's stacking order (back to front).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Runtime;
class Element;

enum class ScaleMode : int16_t { Twips = 1, Pixels = 3 };

// Something that holds elements: a control's surface or a picture box.
class ElementHost {
 public:
  virtual ~ElementHost() = default;
  virtual const Runtime& HostRuntime() const = 0;
  // How many twips one unit of this host's scale is.
  virtual float TwipsPerUnitX() const = 0;
  virtual float TwipsPerUnitY() const = 0;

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

class Element {
 public:
  Element(ElementHost& parent, std::string name);
  Element(const Element& other);  // joins the same parent, in front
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
  void SetLeft(float value) { left_ = value; }
  void SetTop(float value) { top_ = value; }
  virtual void SetWidth(float value) { width_ = value; }
  virtual void SetHeight(float value) { height_ = value; }
  // Left and top always; width and height only where given.
  void Move(float left, float top);
  void Move(float left, float top, float width, float height);

  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  // To the front of the stacking order.
  void ZOrder();

  bool IsWindow() const { return is_window_; }

  // Expires when this element goes away (an unloaded array element, a destroyed control).
  std::weak_ptr<const int> LifeToken() const { return life_; }

 protected:
  // For elements with a window of their own: they join the window layer, in front.
  void MarkAsWindow();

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
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// Notifications of elements. Each gets the element's index in its array (-1 for a lone element),
// so that the copies an array loads from element 0 share its handlers. Pointer positions are in
// the element's own units: a picture box's scale, twips for an image.
using MouseHandler =
    std::function<void(int index, int16_t button, int16_t shift, float x, float y)>;
using KeyHandler = std::function<void(int index, int16_t& key_code, int16_t& shift)>;
using KeyPressHandler = std::function<void(int index, int16_t& key_ascii)>;
using NotifyHandler = std::function<void(int index)>;

}  // namespace host
