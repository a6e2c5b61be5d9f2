/*
 * Gives the drawing its owner, the shape that holds it.
 */
#include "platform/display/Shape.h"

namespace platform {

Shape::Shape() : _graphics(this) {}

}  // namespace platform
