#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/core/NumericProperties.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class DisplayObjectContainer;
class Stage;
struct ContentCache;

// Everything on screen. Ownership: a container owns its children through shared_ptr; parent() and
// stage() are plain pointers that the tree keeps right. Create objects with std::make_shared and
// hand them to a container with addChild, which returns the plain pointer to keep using:
//   auto* button = menu->addChild(std::make_shared<Sprite>());
// removeChild hands the shared_ptr back; dropping it destroys the object. An object can also be
// kept by its creator's own shared_ptr and added, removed and added again.
//
// Every visual change asks the runtime for a render and marks the object's old and new stage
// rectangles as dirty, so a frame redraws only what changed.
class DisplayObject : public EventDispatcher,
                      public NumericProperties,
                      public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  double x() const { return _x; }
  void setX(double value);
  double y() const { return _y; }
  void setY(double value);
  double scaleX() const { return _scaleX; }
  void setScaleX(double value);  // negative mirrors
  double scaleY() const { return _scaleY; }
  void setScaleY(double value);
  double rotation() const { return _rotation; }  // degrees, kept in -180..180
  void setRotation(double degrees);
  double alpha() const { return _colorTransform.alphaMultiplier; }
  void setAlpha(double value);
  bool visible() const { return _visible; }
  void setVisible(bool value);
  const std::string& name() const { return _name; }
  void setName(std::string value) { _name = std::move(value); }

  // The size of the transformed bounds in the parent's coordinates; 0 for an empty object.
  // Setting one changes the scale on that axis (the sign of the scale is kept).
  double width() const;
  void setWidth(double value);
  double height() const;
  void setHeight(double value);

  DisplayObjectContainer* parent() const { return _parent; }
  Stage* stage() const { return _stage; }
  // The stage's child that holds this object; the stage for the stage itself; null off stage.
  DisplayObject* root() const;

  // Position, scale and rotation as one matrix (to the parent's coordinates). Setting a matrix
  // with skew keeps only its scale and rotation.
  Matrix matrix() const;
  void setMatrix(const Matrix& m);
  // To the coordinates of the top of the tree (the stage when on stage).
  Matrix concatenatedMatrix() const;

  // While set, the object and its children are drawn as one picture, made with this matrix (local
  // coordinates to the picture's pixels), and the picture is shown under the object's own
  // transform. The picture is made again only when something in it changes, so an object that
  // only moves, scales or fades (a pop-up opening) has its texts laid out and rasterised once, not
  // at every scale it passes through.
  void setCacheAsBitmapMatrix(std::optional<Matrix> matrix);
  const std::optional<Matrix>& cacheAsBitmapMatrix() const { return _cacheAsBitmapMatrix; }

  // Setting a colour transform also sets alpha (its alpha multiplier) and the other way round.
  const ColorTransform& colorTransform() const { return _colorTransform; }
  void setColorTransform(const ColorTransform& value);
  ColorTransform concatenatedColorTransform() const;

  // Only the parts of this object inside the mask's shapes are drawn and take the mouse. The mask
  // itself is not drawn. A mask outside the tree is placed in this object's parent's coordinates.
  DisplayObject* mask() const;
  void setMask(DisplayObject* mask);

  // Bounds of the content and every child, hidden ones included, in `space`'s coordinates (null:
  // the top of the tree). getRect leaves out the width of lines.
  Rectangle getBounds(const DisplayObject* space) const;
  Rectangle getRect(const DisplayObject* space) const;
  Point localToGlobal(const Point& local) const;
  Point globalToLocal(const Point& global) const;
  // Whether the two objects' bounding rectangles in stage coordinates overlap.
  bool hitTestObject(const DisplayObject& other) const;
  // A stage point against the bounding rectangle, or against the drawn shapes with shapeFlag.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
  // The pointer's last position in this object's coordinates.
  double mouseX() const;
  double mouseY() const;

  // "x", "y", "scaleX", "scaleY", "rotation", "alpha", "width", "height".
  std::optional<double> getNumber(std::string_view name) const override;
  bool setNumber(std::string_view name, double value) override;
  std::string reportName() const override { return _name; }

  // A line of extra facts for the tree dump of tests (a text field adds its text).
  virtual std::string describe() const { return {}; }

  // The listener forms of EventDispatcher; adding an "enterFrame" listener also subscribes this
  // object to frame events, which run only while some object listens.
  template <class T, class E>
  void addEventListener(const std::string& type, T* object, void (T::*method)(E&), bool useCapture = false) {
    EventDispatcher::addEventListener(type, object, method, useCapture);
    listenerAdded(type);
  }
  void addEventListener(const std::string& type, const Scope& owner, const void* key, Handler handler,
                        bool useCapture = false);
  ListenerId on(const std::string& type, const Scope& owner, Handler handler, bool useCapture = false);
  using EventDispatcher::off;
  using EventDispatcher::removeEventListener;

 protected:
  // Own content (no children) in local coordinates, lines included.
  virtual Rectangle contentBounds() const { return {}; }
  // Own content without the width of lines.
  virtual Rectangle contentRect() const { return contentBounds(); }
  // Draws the own content; `cr` is set to local coordinates.
  virtual void drawContent(cairo_t* cr) const { (void)cr; }
  // Whether a local point is on the own content; the default is its bounds.
  virtual bool hitContent(double localX, double localY) const;
  // Own content changed: the stage redraws its area.
  void invalidate();
  // Whether the painter may keep the drawing as pixels while it does not change (every change
  // must then go through invalidate()).
  virtual bool contentCacheable() const { return false; }

  EventDispatcher* eventParent() const override;

 private:
  friend class DisplayObjectContainer;
  friend class Stage;
  friend class Painter;
  friend class Graphics;
  friend class Bitmap;
  friend class TargetFinder;

  virtual DisplayObjectContainer* asContainer() { return nullptr; }
  virtual const DisplayObjectContainer* asContainer() const { return nullptr; }

  // Marks the current stage area dirty and the area after the change as dirty at the next frame.
  void changing();
  void listenerAdded(const std::string& type);
  Rectangle subtreeBounds(const Matrix& toSpace, bool withLines) const;
  Matrix toSpace(const DisplayObject* space) const;
  // matrix() with other scales.
  Matrix matrixWith(double scaleX, double scaleY) const;
  // Whether a point is on a drawn part of this object or its shown children.
  bool hitsShape(const Point& inParent) const;
  bool hitsLocal(const Point& local) const;
  bool insideMask(const Point& inParent) const;
  Matrix maskMatrix() const;  // the mask's local coordinates to this object's parent's
  // The stage this object shows on (a mask outside the tree: its masked object's) and its area
  // there, empty while hidden.
  Stage* drawingStage() const;
  Rectangle drawnArea() const;
  void setStageOfSubtree(Stage* stage);

  double _x = 0, _y = 0, _scaleX = 1, _scaleY = 1, _rotation = 0;
  bool _visible = true;
  std::string _name;
  ColorTransform _colorTransform;
  DisplayObjectContainer* _parent = nullptr;
  Stage* _stage = nullptr;
  DisplayObject* _mask = nullptr;
  Scope::Token _maskLife;
  DisplayObject* _maskedBy = nullptr;  // set on an object used as a mask
  std::uint64_t _contentVersion = 0;
  // Counts the changes of the children and their subtrees.
  std::uint64_t _subtreeVersion = 0;
  mutable std::unique_ptr<ContentCache> _contentCache;
  std::optional<Matrix> _cacheAsBitmapMatrix;
  mutable std::unique_ptr<ContentCache> _pictureCache;
};

}  // namespace platform
