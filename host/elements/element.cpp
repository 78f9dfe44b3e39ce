#include "host/elements/element.h"

#include <algorithm>

namespace host {

void ElementHost::AddWindowless(Element& element) {
  // Windows are few and lie at the back: find where they start from there.
  auto first_window = children_.end();
  while (first_window != children_.begin() && (*std::prev(first_window))->IsWindow()) {
    --first_window;
  }
  children_.insert(first_window, &element);
}

namespace {

// Elements are found from the front (the back of the vector): the ones just added, brought
// forward or about to go are there, so that adding, ordering or removing n elements in turn
// takes time in proportion to n, not n squared.
std::vector<Element*>::iterator FindFromFront(std::vector<Element*>& children,
                                              const Element* element) {
  auto found = std::find(children.rbegin(), children.rend(), element);
  return found == children.rend() ? children.end() : std::next(found).base();
}

}  // namespace

void ElementHost::BringToFront(Element& element) {
  auto found = FindFromFront(children_, &element);
  if (found == children_.end()) return;
  children_.erase(found);
  if (element.IsWindow()) {
    children_.push_back(&element);
  } else {
    AddWindowless(element);
  }
}

Element::Element(ElementHost& parent, std::string name) : parent_(&parent), name_(std::move(name)) {
  parent_->AddWindowless(*this);
}

void Element::MarkAsWindow() {
  is_window_ = true;
  parent_->BringToFront(*this);
  Damaged();
}

Element::Element(const Element& other)
    : parent_(other.parent_),
      name_(other.name_),
      index_(other.index_),
      left_(other.left_),
      top_(other.top_),
      width_(other.width_),
      height_(other.height_),
      visible_(other.visible_),
      is_window_(other.is_window_),
      events_(other.events_) {
  if (is_window_) {
    parent_->children_.push_back(this);
  } else {
    parent_->AddWindowless(*this);
  }
}

Element::~Element() {
  auto& siblings = parent_->children_;
  auto found = FindFromFront(siblings, this);
  if (found != siblings.end()) siblings.erase(found);
}

void Element::Move(float left, float top) {
  left_ = left;
  top_ = top;
  Damaged();
}

void Element::Move(float left, float top, float width, float height) {
  Move(left, top);
  SetWidth(width);
  SetHeight(height);
}

void Element::ZOrder() {
  parent_->BringToFront(*this);
}

bool IsShown(const Element& element) {
  for (const Element* e = &element; e != nullptr; e = e->Parent().InsideOf()) {
    if (!e->Visible()) return false;
  }
  return true;
}

}  // namespace host
