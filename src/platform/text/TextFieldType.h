#pragma once

namespace platform {

// DYNAMIC fields change only through code; INPUT fields also take typing while focused.
enum class TextFieldType { DYNAMIC, INPUT };

}  // namespace platform
