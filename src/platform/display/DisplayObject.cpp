/*
 * Holds an object's position, scale, rotation and colour, and works out from them its matrices,
 * bounds, hit tests and the stage areas to redraw. The matrix is rebuilt from the separate fields
 * on request, and walks up the parents join these matrices into one that reaches the top of the
 * tree. Bounds and hit tests go the other way, down through the children. Setters compare first,
 * then call changing(), then store, because changing() measures the area from the fields as they
 * stand. A mask and its object point at each other, and setMask keeps both links in step.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/display/ContentCache.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EnterFrameBroadcaster.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

constexpr double PI = 3.14159265358979323846;

// Exact values at multiples of 90 degrees keep unrotated objects on whole pixels.
void sinCos(double degrees, double& sn, double& cs) {
  const double quarter = degrees / 90.0;
  if (quarter == std::floor(quarter)) {
    static constexpr double sines[] = {0, 1, 0, -1};
    const int q = ((static_cast<int>(quarter) % 4) + 4) % 4;
    sn = sines[q];
    cs = sines[(q + 1) % 4];
    return;
  }
  sn = std::sin(degrees * PI / 180);
  cs = std::cos(degrees * PI / 180);
}

// fmod keeps the sign, so one correction either way is enough: 270 becomes -90 and -190 becomes
// 170. Both 180 and -180 stay as they are.
double normalizedDegrees(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r > 180) r -= 360;
  if (r < -180) r += 360;
  return r;
}

}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
  // Only the link from the mask back to this object needs clearing. When the mask dies first, its
  // expired token makes mask() return null.
  if (DisplayObject* m = mask()) m->_maskedBy = nullptr;
}

void DisplayObject::setX(double value) {
  if (value == _x) return;
  changing();
  _x = value;
}

void DisplayObject::setY(double value) {
  if (value == _y) return;
  changing();
  _y = value;
}

void DisplayObject::setScaleX(double value) {
  if (value == _scaleX) return;
  changing();
  _scaleX = value;
}

void DisplayObject::setScaleY(double value) {
  if (value == _scaleY) return;
  changing();
  _scaleY = value;
}

void DisplayObject::setRotation(double degrees) {
  // Normalising before the comparison means a full turn, such as 0 to 360, counts as no change and
  // asks for no redraw.
  const double r = normalizedDegrees(degrees);
  if (r == _rotation) return;
  changing();
  _rotation = r;
}

void DisplayObject::setAlpha(double value) {
  if (value == _colorTransform.alphaMultiplier) return;
  changing();
  _colorTransform.alphaMultiplier = value;
}

void DisplayObject::setVisible(bool value) {
  if (value == _visible) return;
  // The area counts while the object shows: before hiding, after showing.
  if (!value) changing();
  _visible = value;
  if (value) changing();
}

void DisplayObject::setColorTransform(const ColorTransform& value) {
  if (value == _colorTransform) return;
  changing();
  _colorTransform = value;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
  ColorTransform result = _colorTransform;
  for (const DisplayObject* p = _parent; p; p = p->_parent) {
    ColorTransform outer = p->_colorTransform;
    outer.concat(result);
    result = outer;
  }
  return result;
}

double DisplayObject::width() const { return subtreeBounds(matrix(), true).width; }

double DisplayObject::height() const { return subtreeBounds(matrix(), true).height; }

void DisplayObject::setWidth(double value) {
  const double current = width();
  // Scales in proportion: an unrotated object 50 wide at scale 2, set to 100, gets scale 4.
  if (current != 0) return setScaleX(_scaleX * value / current);
  // Scaled to nothing on this axis: the size at scale 1 gives the scale, so a hidden-by-scale
  // object can be sized back.
  if (_scaleX != 0) return;
  // A zero scale on the other axis is replaced by 1 too, since a rotated object draws its width
  // from both axes. If the width is still 0 there is nothing to measure and the scale stays 0.
  const double natural = subtreeBounds(matrixWith(1, _scaleY == 0 ? 1 : _scaleY), true).width;
  if (natural != 0) setScaleX(value / natural);
}

void DisplayObject::setHeight(double value) {
  const double current = height();
  if (current != 0) return setScaleY(_scaleY * value / current);
  if (_scaleY != 0) return;
  const double natural = subtreeBounds(matrixWith(_scaleX == 0 ? 1 : _scaleX, 1), true).height;
  if (natural != 0) setScaleY(value / natural);
}

DisplayObject* DisplayObject::root() const {
  if (!_stage) return nullptr;
  const DisplayObject* o = this;
  while (o->_parent && o->_parent != _stage) o = o->_parent;
  return const_cast<DisplayObject*>(o);
}

Matrix DisplayObject::matrix() const { return matrixWith(_scaleX, _scaleY); }

Matrix DisplayObject::matrixWith(double scaleX, double scaleY) const {
  double sn, cs;
  sinCos(_rotation, sn, cs);
  // Scales first, then rotates, then moves. Scales 2 and 3 turned by 90 degrees at (10, 20) give
  // {0, 2, -3, 0, 10, 20}.
  return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, _x, _y};
}

void DisplayObject::setMatrix(const Matrix& m) {
  const double sx = std::hypot(m.a, m.b);
  // sx is a length and so never negative; a mirror shows up in the sign of the determinant and
  // lands in sy. A horizontal flip (a = -1, d = 1) therefore reads back as scales 1 and -1 with
  // rotation 180.
  const double sy = sx == 0 ? std::hypot(m.c, m.d) : (m.a * m.d - m.b * m.c) / sx;
  const double rotation = sx == 0 ? 0 : std::atan2(m.b, m.a) * 180 / PI;
  changing();
  _x = m.tx;
  _y = m.ty;
  _scaleX = sx;
  _scaleY = sy;
  _rotation = normalizedDegrees(rotation);
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = matrix();
  for (const DisplayObject* p = _parent; p; p = p->_parent) m = m.then(p->matrix());
  return m;
}

DisplayObject* DisplayObject::mask() const { return _maskLife.expired() ? nullptr : _mask; }

void DisplayObject::setMask(DisplayObject* value) {
  DisplayObject* old = mask();
  if (value == old) return;
  changing();
  if (old) {
    // Unlinked before its changing() call, so that the old mask is measured as an ordinary object,
    // which it now is again.
    old->_maskedBy = nullptr;
    old->changing();
  }
  _mask = value;
  _maskLife = value ? value->scope().token() : Scope::Token();
  if (value) {
    // A mask serves one object at a time. The previous user must let go before _maskedBy is set
    // below, because its setMask(nullptr) clears that same field.
    if (value->_maskedBy) value->_maskedBy->setMask(nullptr);
    value->changing();
    value->_maskedBy = this;
  }
}

Matrix DisplayObject::toSpace(const DisplayObject* space) const {
  if (space == this) return {};
  Matrix m = concatenatedMatrix();
  if (space) m = m.then(space->concatenatedMatrix().inverted());
  return m;
}

// Each child's box is taken straight to the target space through the joined matrix. Boxing it in
// every parent on the way would make the result grow under rotation.
Rectangle DisplayObject::subtreeBounds(const Matrix& toSpace, bool withLines) const {
  Rectangle r = toSpace.transformBounds(withLines ? contentBounds() : contentRect());
  if (const DisplayObjectContainer* c = asContainer())
    for (const auto& child : c->children()) r = r.unionWith(child->subtreeBounds(child->matrix().then(toSpace), withLines));
  return r;
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const { return subtreeBounds(toSpace(space), true); }

Rectangle DisplayObject::getRect(const DisplayObject* space) const { return subtreeBounds(toSpace(space), false); }

Point DisplayObject::localToGlobal(const Point& local) const { return concatenatedMatrix().transformPoint(local); }

Point DisplayObject::globalToLocal(const Point& global) const {
  return concatenatedMatrix().inverted().transformPoint(global);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!shapeFlag) return getBounds(nullptr).contains(stageX, stageY);
  // hitsShape expects the parent's coordinates; for an object without a parent these are the top
  // coordinates themselves.
  const Point inParent = _parent ? _parent->globalToLocal({stageX, stageY}) : Point{stageX, stageY};
  return hitsShape(inParent);
}

bool DisplayObject::hitContent(double localX, double localY) const { return contentBounds().contains(localX, localY); }

// Leaves this object's own visibility and mask to the caller, which lets insideMask use a hidden
// object as a mask. Children are tested for both, and those serving as masks are skipped as they
// are not drawn.
bool DisplayObject::hitsLocal(const Point& local) const {
  if (hitContent(local.x, local.y)) return true;
  if (const DisplayObjectContainer* c = asContainer())
    for (auto it = c->children().rbegin(); it != c->children().rend(); ++it) {
      const DisplayObject& child = **it;
      if (child._visible && !child._maskedBy && child.hitsShape(local)) return true;
    }
  return false;
}

bool DisplayObject::hitsShape(const Point& inParent) const {
  // The mask is tested before the point is converted to local coordinates, since maskMatrix()
  // leads to the parent's space.
  if (mask() && !insideMask(inParent)) return false;
  return hitsLocal(matrix().inverted().transformPoint(inParent));
}

bool DisplayObject::insideMask(const Point& inParent) const {
  const DisplayObject* m = mask();
  return m && m->hitsLocal(maskMatrix().inverted().transformPoint(inParent));
}

Matrix DisplayObject::maskMatrix() const {
  const DisplayObject* m = mask();
  if (!m) return {};
  if (!m->_parent) return m->matrix();
  // Through the top of the tree when the mask hangs elsewhere in it.
  Matrix toMyParent = m->concatenatedMatrix();
  // Leaving the parent's matrix out again keeps only the path from the mask to it. For a mask that
  // is a child of this object, that is the mask's matrix followed by this object's.
  if (_parent) toMyParent = toMyParent.then(_parent->concatenatedMatrix().inverted());
  return toMyParent;
}

double DisplayObject::mouseX() const { return _stage ? globalToLocal(_stage->_pointer).x : 0; }

double DisplayObject::mouseY() const { return _stage ? globalToLocal(_stage->_pointer).y : 0; }

std::optional<double> DisplayObject::getNumber(std::string_view name) const {
  if (name == "x") return _x;
  if (name == "y") return _y;
  if (name == "scaleX") return _scaleX;
  if (name == "scaleY") return _scaleY;
  if (name == "rotation") return _rotation;
  if (name == "alpha") return alpha();
  if (name == "width") return width();
  if (name == "height") return height();
  return std::nullopt;
}

// Returns whether the name is known, not whether anything changed: setting the width of an empty
// object returns true and leaves its scale alone.
bool DisplayObject::setNumber(std::string_view name, double value) {
  if (name == "x") setX(value);
  else if (name == "y") setY(value);
  else if (name == "scaleX") setScaleX(value);
  else if (name == "scaleY") setScaleY(value);
  else if (name == "rotation") setRotation(value);
  else if (name == "alpha") setAlpha(value);
  else if (name == "width") setWidth(value);
  else if (name == "height") setHeight(value);
  else return false;
  return true;
}

void DisplayObject::addEventListener(const std::string& type, const Scope& owner, const void* key, Handler handler,
                                     bool useCapture) {
  EventDispatcher::addEventListener(type, owner, key, std::move(handler), useCapture);
  listenerAdded(type);
}

ListenerId DisplayObject::on(const std::string& type, const Scope& owner, Handler handler, bool useCapture) {
  const ListenerId id = EventDispatcher::on(type, owner, std::move(handler), useCapture);
  listenerAdded(type);
  return id;
}

void DisplayObject::listenerAdded(const std::string& type) {
  if (type == Event::ENTER_FRAME) EnterFrameBroadcaster::watch(this);
}

void DisplayObject::invalidate() {
  // Counts only changes to the own content; moving or fading the object leaves this number alone.
  ++_contentVersion;
  changing();
}

EventDispatcher* DisplayObject::eventParent() const { return _parent; }

Stage* DisplayObject::drawingStage() const {
  if (_stage) return _stage;
  // A mask can itself be masking from outside the tree, so the search follows the chain until it
  // meets an object on a stage.
  return _maskedBy ? _maskedBy->drawingStage() : nullptr;
}

Rectangle DisplayObject::drawnArea() const {
  const Stage* stage = drawingStage();
  if (!stage) return {};
  if (_maskedBy && !_stage) {
    // A mask outside the tree sits in the masked object's parent's coordinates.
    const DisplayObjectContainer* p = _maskedBy->_parent;
    return subtreeBounds(p ? matrix().then(p->concatenatedMatrix()) : matrix(), true);
  }
  // Being hidden, or having a hidden ancestor, empties the area of an ordinary object only. A mask
  // still shapes what its object shows, so its area counts regardless.
  if (!_maskedBy)
    for (const DisplayObject* o = this; o; o = o->_parent)
      if (!o->_visible) return {};
  return getBounds(stage);
}

void DisplayObject::setCacheAsBitmapMatrix(std::optional<Matrix> matrix) {
  if (matrix == _cacheAsBitmapMatrix) return;
  changing();
  _cacheAsBitmapMatrix = matrix;
  // Without a matrix the picture has no further use, so its pixels are freed at once.
  if (!matrix) _pictureCache.reset();
}

// Call this before altering a field that affects the drawing, or the old area is lost and stale
// pixels remain. Showing an object is the exception, as its area is empty until then.
void DisplayObject::changing() {
  // Starts at the parent, so an object's own move does not count as a change inside it. It runs
  // off stage as well, keeping the counts right for when the tree is shown again.
  for (DisplayObject* p = _parent; p; p = p->_parent) ++p->_subtreeVersion;
  Stage* stage = drawingStage();
  if (!stage) return;
  Runtime::instance().requestRender();
  stage->addDirty(drawnArea());
  stage->changedLater(this);
}

// Passes the stage, or null, to the object first and then to all its descendants. It only stores
// the pointer and marks nothing dirty.
void DisplayObject::setStageOfSubtree(Stage* stage) {
  _stage = stage;
  if (DisplayObjectContainer* c = asContainer())
    for (auto& child : c->children()) child->setStageOfSubtree(stage);
}

}  // namespace platform
