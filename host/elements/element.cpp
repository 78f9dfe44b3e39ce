#include "host/elements/element.h"

#include <algorithm>

namespace host {

void ElementHost::BringToFront(Element& element) {
  auto found = std::find(children_.begin(), children_.end(), &element);
  if (found == children_.end()) return;
  children_.erase(found);
  children_.push_back(&element);
}

Element::Element(ElementHost& parent, std::string name) : parent_(&parent), name_(std::move(name)) {
  parent_->children_.push_back(this);
}

Element::Element(const Element& other)
    : parent_(other.parent_),
      name_(other.name_),
      index_(other.index_),
      left_(other.left_),
      top_(other.top_),
      width_(other.width_),
      height_(other.height_),
      visible_(other.visible_) {
  parent_->children_.push_back(this);
}

Element::~Element() {
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

void Element::Move(float left, float top) {
  left_ = left;
  top_ = top;
}

void Element::Move(float left, float top, float width, float height) {
  Move(left, top);
  SetWidth(width);
  SetHeight(height);
}

void Element::ZOrder() {
  parent_->BringToFront(*this);
}

}  // namespace host
